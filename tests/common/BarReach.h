#pragma once
// Whether every button and box of a tool bar can be reached in its window: shown in it, or shown once the
// bar's extension is opened (an extension that is a menu shows commands only, never the boxes).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include <string>

namespace sprouttest {

inline void ExpectEveryBarItemReachable(QWidget &window, QToolBar &bar)
{
    const std::string name = bar.objectName().toStdString();
    auto *extension = bar.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    const bool overflows = extension && extension->isVisible();
    if (overflows) {
        if (extension->menu()) {
            ADD_FAILURE() << name << ": the overflow is a menu of commands only";
            return;
        }
        extension->click();
        QApplication::processEvents();
    }
    for (QAction *action : bar.actions()) {
        if (action->isSeparator())
            continue;
        QWidget *item = bar.widgetForAction(action);
        ASSERT_NE(item, nullptr) << name;
        const QRect where(item->mapTo(&window, QPoint()), item->size());
        EXPECT_TRUE(item->isVisible() && window.rect().contains(where))
            << name << " " << (item->objectName().isEmpty() ? action->text() : item->objectName()).toStdString();
    }
    if (overflows) {
        extension->click();
        QApplication::processEvents();
    }
}

} // namespace sprouttest
