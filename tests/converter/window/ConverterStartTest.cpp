// The converter as it starts: its application set up as the program's own start does, in a child process of
// its own (the skin and the texts are the whole application's), on a system whose locale is English.
#include "converter/window/ConversionMain.h"
#include "converter/window/ConverterStart.h"
#include "ChildRun.h"

#include "platform/edits/NumberEdits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>

namespace vykset {
namespace {

// The texts of the context menu a right click into the field opens, the menu closed again with Escape.
QStringList ContextMenuOf(QWidget *field)
{
    const QPoint at = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {QStringLiteral("(no menu)")};
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    QTest::keyClick(menu, Qt::Key_Escape);
    return texts;
}

// The value fields' context menus were in English among the window's Russian texts: the converter loaded no
// Russian texts for Qt's own widgets.
TEST(ConverterStart, TheValueFieldsContextMenusAreInRussian)
{
    if (!sprouttest::InChildRun()) {
        QString output;
        EXPECT_TRUE(sprouttest::RunAgainInChild(sprouttest::EnglishSystemLocale(), &output)) << output.toStdString();
        return;
    }
    PrepareApplication(*qApp);
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QStringList from = ContextMenuOf(form.FromValue);
    EXPECT_TRUE(from.contains(QStringLiteral(u"Копировать"))) << from.join(u'|').toStdString();
    EXPECT_TRUE(from.contains(QStringLiteral(u"Вставить"))) << from.join(u'|').toStdString();
    EXPECT_FALSE(from.contains(QStringLiteral("Copy"))) << from.join(u'|').toStdString();
    const QStringList to = ContextMenuOf(form.ToValue);
    EXPECT_TRUE(to.contains(QStringLiteral(u"Копировать"))) << to.join(u'|').toStdString();
    EXPECT_FALSE(to.contains(QStringLiteral("Select All"))) << to.join(u'|').toStdString();
}

} // namespace
} // namespace vykset
