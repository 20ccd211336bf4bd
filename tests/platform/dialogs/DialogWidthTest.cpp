#include "platform/os/Localization.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/seams/UiRunner.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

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

namespace {

// Until the folder has been read and nothing more has come in for a while.
void WaitForFolder(QSignalSpy &loaded)
{
    if (loaded.isEmpty())
        loaded.wait(5000);
    do
        loaded.clear();
    while (loaded.wait(300));
}

// Qt's own file dialog in its detail view, readied as the programs ready theirs, shown on a folder once read.
struct TShownFileDialog
{
    explicit TShownFileDialog(const QString &folder, const QString &filter = QString())
        : Dialog(nullptr, QStringLiteral(u"Открыть"), folder, filter)
    {
        Dialog.setOption(QFileDialog::DontUseNativeDialog);
        Dialog.setViewMode(QFileDialog::Detail);
        PrepareFileDialog(Dialog);
        Files = Dialog.findChild<QFileSystemModel *>();
        Tree = Dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!Files || !Tree)
            return;
        Loaded = std::make_unique<QSignalSpy>(Files, &QFileSystemModel::directoryLoaded);
        Dialog.show();
        WaitForFolder(*Loaded);
    }

    QFileDialog Dialog;
    QFileSystemModel *Files = nullptr;
    QTreeView *Tree = nullptr;
    std::unique_ptr<QSignalSpy> Loaded;
};

} // namespace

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
    // Below a kilobyte the unit agrees with the number.
    const QList<QPair<int, QString>> small = {{1, QStringLiteral(u"1 байт")}, {3, QStringLiteral(u"3 байта")},
                                              {12, QStringLiteral(u"12 байт")}, {21, QStringLiteral(u"21 байт")},
                                              {1023, QStringLiteral(u"1\u00A0023 байта")}};
    for (const auto &[bytes, text] : small) {
        QFile note(folder + QStringLiteral("/note%1.txt").arg(bytes));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(QByteArray(bytes, 'x'));
    }

    TShownFileDialog opened(folder);
    QTreeView *tree = opened.Tree;
    ASSERT_NE(tree, nullptr);
    QAbstractItemModel *shown = tree->model();
    QString folderType, fileSize;
    QStringList smallSizes;
    for (int row = 0; row < shown->rowCount(tree->rootIndex()); ++row) {
        const QModelIndex name = shown->index(row, 0, tree->rootIndex());
        if (name.data().toString().startsWith(QStringLiteral("note")))
            smallSizes << name.data().toString() + QLatin1Char('=') +
                              shown->index(row, 1, tree->rootIndex()).data().toString();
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
    QStringList expected;
    for (const auto &[bytes, text] : small)
        expected << QStringLiteral("note%1.txt=").arg(bytes) + text;
    smallSizes.sort();
    expected.sort();
    EXPECT_EQ(smallSizes, expected);
}

namespace {

// Every detail column is wide enough for each entry it shows, with the cell's margins.
void ExpectEntriesFit(QTreeView *tree, const char *step)
{
    QAbstractItemModel *shown = tree->model();
    const QFontMetrics fm(tree->font());
    int rows = 0;
    for (int row = 0; row < shown->rowCount(tree->rootIndex()); ++row) {
        if (tree->isRowHidden(row, tree->rootIndex()))
            continue;
        ++rows;
        for (int column = 1; column < 4; ++column) {
            const QModelIndex cell = shown->index(row, column, tree->rootIndex());
            EXPECT_GE(tree->header()->sectionSize(column), fm.horizontalAdvance(cell.data().toString()) + 6)
                << step << ": " << cell.data().toString().toStdString();
        }
    }
    EXPECT_GT(rows, 0) << step;
}

} // namespace

// The columns are first sized for the entries of the first folder under the first filter. A photo that only
// another filter or another folder shows has a longer type ("Изображение JPEG"), which is shown whole too.
TEST(FileDialog, TheTypeColumnFitsWhatAnotherFilterOrFolderShows)
{
    ASSERT_TRUE(InstallPackTranslation());
    const QString folder = sprouttest::MakeScratchDir(QStringLiteral("types"));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral(u"Фото/Май")));
    for (const QString &name : {QStringLiteral("cover.jpg"), QStringLiteral(u"Фото/Май/day2.png")}) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    TShownFileDialog opened(folder, QStringLiteral(u"Проекты (*.spproject);;Все файлы (*)"));
    QFileDialog &dialog = opened.Dialog;
    QTreeView *tree = opened.Tree;
    ASSERT_NE(tree, nullptr);
    ExpectEntriesFit(tree, "projects"); // the photo folder alone
    // The user picks "Все файлы" in the type box: the photo shows beside the folder.
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QTest::qWait(200);
    ASSERT_EQ(types->currentIndex(), 1);
    ExpectEntriesFit(tree, "all files");
    // ...then goes into the photo folder and its month, typed into the name field.
    for (const QString &step : {QStringLiteral(u"Фото"), QStringLiteral(u"Май")}) {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->setText(step);
        QTest::keyClick(name, Qt::Key_Return);
        WaitForFolder(*opened.Loaded);
    }
    EXPECT_TRUE(dialog.directory().absolutePath().endsWith(QStringLiteral(u"/Фото/Май")));
    ExpectEntriesFit(tree, "photo folder");
}
