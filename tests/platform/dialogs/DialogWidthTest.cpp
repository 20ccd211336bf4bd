#include "platform/os/Localization.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/seams/UiRunner.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

using namespace sprout;

namespace {

// What a window manager's bar needs for a title: the text in bold and room for its icon and three buttons.
int TitleNeeds(const QString &title)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + 100;
}

// The width of the first modal window shown while run() runs; the window is closed at once.
int ShownWidth(const std::function<void()> &run)
{
    int width = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && width < 0) {
            width = modal->width();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        }
    });
    poll.start(10);
    run();
    return width;
}

} // namespace

TEST(DialogWidth, EveryKindOfDialogIsAsWideAsItsTitle)
{
    const QString caption = QStringLiteral(u"Подтверждение удаления");
    const QString longCaption = QStringLiteral(u"Сохранение нового шаблона оформления для форума");
    TWidgetUiRunner runner;
    struct TCase
    {
        const char *kind;
        QString caption;
        std::function<void()> run;
    };
    // A dialog of the fixed-size kind the windows use, with little in it.
    QDialog fixed;
    fixed.setWindowTitle(longCaption);
    auto *layout = new QVBoxLayout(&fixed);
    layout->addWidget(new QLabel(QStringLiteral(u"Имя:")));
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QString value;
    const TCase cases[] = {
        {"message", caption, [&] { runner.MessageBox(nullptr, TMsgKind::Confirmation, caption, "?", mbYes | mbNo); }},
        {"dialog", longCaption, [&] { runner.ExecDialog(fixed); }},
        {"input", longCaption, [&] { runner.InputQuery(nullptr, longCaption, QStringLiteral(u"Название: "), value); }},
        {"save", longCaption, [&] { runner.SaveFileName(nullptr, longCaption, sprouttest::TestHome(), "*.txt", ".txt"); }},
    };
    for (const TCase &c : cases)
        EXPECT_GE(ShownWidth(c.run), TitleNeeds(c.caption)) << c.kind;
    // Shown again, the dialog is as wide and no wider.
    const int again = ShownWidth([&] { runner.ExecDialog(fixed); });
    EXPECT_EQ(again, ShownWidth([&] { runner.ExecDialog(fixed); }));
}

// The file dialogs speak Russian throughout: the folder type, the sizes, in columns wide enough for them.
TEST(FileDialog, FoldersAndSizesAreInRussianInColumnsWideEnough)
{
    ASSERT_TRUE(InstallPackTranslation());
    const QString folder = sprouttest::MakeScratchDir(QStringLiteral("dialog"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(u"Томаты")));
    QFile file(folder + QStringLiteral("/photo.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(303104, 'x'));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral(u"Открыть"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    PrepareFileDialog(dialog);
    auto *files = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(files, nullptr);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(5000));
    QTest::qWait(50); // the columns follow the loaded folder
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    QAbstractItemModel *shown = tree->model();
    QString folderType, fileSize;
    for (int row = 0; row < shown->rowCount(tree->rootIndex()); ++row) {
        const QModelIndex name = shown->index(row, 0, tree->rootIndex());
        if (name.data().toString() == QStringLiteral(u"Томаты"))
            folderType = shown->index(row, 2, tree->rootIndex()).data().toString();
        if (name.data().toString() == QStringLiteral("photo.jpg")) {
            fileSize = shown->index(row, 1, tree->rootIndex()).data().toString();
            const QFontMetrics fm(tree->font());
            for (int column = 1; column < 4; ++column)
                EXPECT_GE(tree->header()->sectionSize(column),
                          fm.horizontalAdvance(shown->index(row, column, tree->rootIndex()).data().toString()))
                    << column;
        }
    }
    EXPECT_EQ(folderType, QStringLiteral(u"Папка"));
    EXPECT_EQ(fileSize, QStringLiteral(u"296,00 кБ"));
}
