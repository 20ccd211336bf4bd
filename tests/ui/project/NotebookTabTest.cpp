#include "ui/project/FormProjectView.h"
#include "engine/engine/JournalColumns.h"
#include "ui/dialogs/NotebookDialogs.h"
#include "ui/main/Skin.h"
#include "../../platform/diagram/DiagramTestData.h"
#include "BarReach.h"
#include "ChildRun.h"
#include "FixedClock.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"
#include "TypeText.h"

#include "engine/engine/SproutholdEngine.h"
#include "platform/files/SafeFile.h"
#include "platform/grid/GridWidgets.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"
#include "platform/richtext/RichRuler.h"
#include "platform/seams/Clock.h"
#include "platform/seams/UiRunner.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QTabWidget>
#include <QToolBar>
#include <QPalette>
#include <QImage>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <QTest>
#include <QToolButton>

using namespace sprout;
using namespace sprout::journalcols;

namespace {

const char16_t kAsk[] = u"Сохранить страницу?";

struct NotebookTab : ::testing::Test
{
    void SetUp() override
    {
        static int counter = 0;
        w.MioVerdello->ProjectName = QStringLiteral(u"Блокнот %1 %2").arg(QCoreApplication::applicationPid()).arg(++counter);
        ASSERT_TRUE(w.NewProject(46082, 30));
        projectPath = w.MioVerdello->ProjectPath;
        projectFile = w.MioVerdello->ProjectFilePath;
        notebook = w.MioVerdello->ProjectNotebookPath + QLatin1Char('/');
        w.FormShow();
    }
    void TearDown() override
    {
        QDir(projectPath).removeRecursively();
        QFile::remove(projectFile);
    }
    // "Новый лист" with the given name typed into the page-name dialog.
    void NewPage(const QString &name, int answer = mbNo)
    {
        pendingAnswers.push_back(answer);
        runner.DialogHandlers.push_back([name](QDialog &d) {
            auto &form = dynamic_cast<TFormNoteBookPage &>(d);
            EXPECT_EQ(form.windowTitle(), QStringLiteral(u"Новый лист"));
            form.cxTextEdit1->setText(name);
            return int(QDialog::Accepted);
        });
        runner.MessageAnswers.push_back(answer);
        w.Notebook().dxBarButton176->trigger();
        runner.MessageAnswers.clear();
    }
    void Type(const QString &text)
    {
        QTextCursor cursor = w.Notebook().RichViewEdit1->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }
    int Asked() const
    {
        int n = 0;
        for (const auto &m : runner.Messages)
            if (m.Text == QString::fromUtf16(kAsk)) {
                EXPECT_EQ(m.Caption, QStringLiteral(u"Текущая страница не сохранена"));
                ++n;
            }
        return n;
    }
    TGridDataController *Pages() { return w.cxGridTableView3->DataController(); }
    // The row of the page list that shows the file, -1 when none does.
    int RowOf(const QString &file)
    {
        for (int r = 0; r < Pages()->RecordCount(); ++r)
            if (Pages()->Value(r, kPageName).toString() == file)
                return r;
        return -1;
    }
    void Focus(int row) { w.cxGridTableView3->FocusRecord(Pages(), row); }
    // The window shown on the notebook tab, and active, so that the keyboard reaches it.
    void ShowNotebookTab(int width, int height)
    {
        w.resize(width, height);
        w.show();
        w.cxPageControl1->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("cxTabSheet4")));
        QApplication::setActiveWindow(&w);
    }
    QString Text() { return w.Notebook().RichViewEdit1->toPlainText(); }
    QString PageText(const QString &file) const
    {
        TRichDocument page;
        EXPECT_TRUE(page.LoadFromFile(notebook + file).Ok()) << file.toStdString();
        return page.Document()->toPlainText();
    }

    TFixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9))};
    TScopedClock clockScope{clock};
    TScriptedUiRunner runner;
    TScopedUiRunner runnerScope{runner};
    QString projectPath, projectFile, notebook;
    QList<int> pendingAnswers;
    TFormProjectView w;
};

} // namespace

TEST_F(NotebookTab, WithNoPageTheCommandsAreOff)
{
    ASSERT_EQ(w.Notebook().NotebookButtons.size(), 19);
    auto check = [this](bool on) {
        for (const auto &b : w.Notebook().NotebookButtons) {
            EXPECT_EQ(b.Button->isEnabled(), on) << b.Button->objectName().toStdString();
            EXPECT_EQ(b.Button->defaultAction() == b.Action, on) << b.Button->objectName().toStdString();
        }
        for (QMenu *menu : w.Notebook().NotebookMenus)
            EXPECT_EQ(menu->menuAction()->isEnabled(), on) << menu->title().toStdString();
        for (QAction *a : {w.Notebook().dxBarButton36, w.Notebook().dxBarButton51, w.Notebook().dxBarButton191, w.Notebook().dxBarButton177, w.Notebook().dxBarButton178,
                           w.Notebook().dxBarButton180, w.Notebook().dxBarButton181})
            EXPECT_EQ(a->isEnabled(), on) << a->objectName().toStdString();
        EXPECT_EQ(w.Notebook().RichViewEdit1->isEnabled(), on);
        EXPECT_EQ(w.Notebook().cmbFont->isEnabled(), on);
        EXPECT_EQ(w.Notebook().cmbFontSize->isEnabled(), on);
        EXPECT_TRUE(w.Notebook().dxBarButton176->isEnabled());
        EXPECT_TRUE(w.Notebook().dxBarButton182->isEnabled());
    };
    check(false);
    // A click on an unbound button reaches nothing.
    w.Notebook().NotebookButtons[2].Button->click(); // bold
    EXPECT_FALSE(w.Notebook().RichViewEdit1Actions->Bold->isChecked());
    EXPECT_EQ(w.Notebook().NotebookMenus.size(), 7);
    EXPECT_EQ(w.Notebook().NotebookMenus[0]->title(), QStringLiteral(u"Действия"));

    NewPage(QStringLiteral(u"Лист"));
    check(true);
    EXPECT_EQ(w.Notebook().NotebookButtons[0].Button->objectName(), QStringLiteral("dxBarButton49"));
    EXPECT_FALSE(w.Notebook().NotebookButtons[0].Button->icon().isNull());
    EXPECT_EQ(w.Notebook().RVRuler2->Hints().HintIndentHanging, QStringLiteral(u"Выступ"));
    EXPECT_EQ(w.Notebook().RVRuler2->Hints().MenuTabCenter, QStringLiteral(u"По центру"));
}

TEST_F(NotebookTab, ChangedFlagAsAStateMachine)
{
    NewPage(QStringLiteral(u"Лист"));
    EXPECT_EQ(Pages()->FocusedRecordIndex(), 0);
    EXPECT_FALSE(w.NotebookEdited());
    EXPECT_EQ(Asked(), 0);
    Type(QStringLiteral(u"рассада"));
    EXPECT_TRUE(w.NotebookEdited());

    // "Новый лист" asks once; the new page then opens without a question.
    NewPage(QStringLiteral(u"План"), mbNo);
    EXPECT_EQ(Asked(), 1);
    EXPECT_FALSE(w.NotebookEdited());
    EXPECT_EQ(Pages()->RecordCount(), 2);
    EXPECT_EQ(Pages()->FocusedRecordIndex(), 1);
    EXPECT_EQ(Text(), QString());
    EXPECT_EQ(PageText(QStringLiteral(u"Лист.rvf")), QString()); // No: the typing was not saved

    // Choosing another page with changes asks; No discards them and loads the other page.
    Type(QStringLiteral(u"полив"));
    runner.MessageAnswers.push_back(mbNo);
    Focus(0);
    EXPECT_EQ(Asked(), 2);
    EXPECT_EQ(Text(), QString());
    EXPECT_FALSE(w.NotebookEdited());
    EXPECT_EQ(PageText(QStringLiteral(u"План.rvf")), QString());

    // Yes saves into the page left.
    Type(QStringLiteral(u"подкормка"));
    runner.MessageAnswers.push_back(mbYes);
    Focus(1);
    EXPECT_EQ(Asked(), 3);
    EXPECT_EQ(PageText(QStringLiteral(u"Лист.rvf")), QStringLiteral(u"подкормка"));

    // The date stamp sets the flag, "Очистить все" does not, saving clears it.
    w.Notebook().dxBarButton191->trigger();
    EXPECT_TRUE(w.NotebookEdited());
    EXPECT_TRUE(Text().endsWith(QStringLiteral(u"[10.03.2026 14:05:09]")));
    w.Notebook().dxBarButton36->trigger();
    EXPECT_FALSE(w.NotebookEdited());
    EXPECT_TRUE(PageText(QStringLiteral(u"План.rvf")).endsWith(QStringLiteral(u"[10.03.2026 14:05:09]")));
    w.Notebook().dxBarButton175->trigger();
    EXPECT_EQ(Text(), QString());
    EXPECT_FALSE(w.NotebookEdited());

    // Reloading the list with changes asks before the page is loaded again.
    Type(QStringLiteral("x"));
    runner.MessageAnswers.push_back(mbNo);
    w.Notebook().dxBarButton182->trigger();
    EXPECT_EQ(Asked(), 4);
    EXPECT_EQ(Pages()->FocusedRecordIndex(), 1);
    EXPECT_FALSE(w.NotebookEdited());

    // Closing the window with a changed page asks too.
    Type(QStringLiteral(u"итог"));
    runner.MessageAnswers.push_back(mbYes);
    w.FormClose();
    EXPECT_EQ(Asked(), 5);
    EXPECT_TRUE(PageText(QStringLiteral(u"План.rvf")).endsWith(QStringLiteral(u"итог")));
}

TEST_F(NotebookTab, RenameOffersTheNameAndSavesUnderTheNewOne)
{
    NewPage(QStringLiteral(u"Лист"));
    QString offered, caption;
    runner.DialogHandlers.push_back([&](QDialog &d) {
        auto &form = dynamic_cast<TFormNoteBookPage &>(d);
        offered = form.cxTextEdit1->text();
        caption = form.windowTitle();
        form.cxTextEdit1->setText(QStringLiteral(u"План"));
        return int(QDialog::Accepted);
    });
    w.Notebook().dxBarButton178->trigger();
    EXPECT_EQ(offered, QStringLiteral(u"Лист"));
    EXPECT_EQ(caption, QStringLiteral(u"Новое название"));
    EXPECT_TRUE(QFile::exists(notebook + QStringLiteral(u"План.rvf")));
    EXPECT_FALSE(QFile::exists(notebook + QStringLiteral(u"Лист.rvf")));
    EXPECT_EQ(Pages()->Value(0, kPageName).toString(), QStringLiteral(u"План.rvf"));
    EXPECT_EQ(w.MioVerdello->LstNotebookFile, notebook + QStringLiteral(u"План.rvf"));
    Type(QStringLiteral(u"семена"));
    w.Notebook().dxBarButton36->trigger();
    EXPECT_EQ(PageText(QStringLiteral(u"План.rvf")), QStringLiteral(u"семена"));
    EXPECT_FALSE(QFile::exists(notebook + QStringLiteral(u"Лист.rvf")));

    // The page-name dialog keeps the text of its last use.
    runner.DialogHandlers.push_back([&](QDialog &d) {
        offered = dynamic_cast<TFormNoteBookPage &>(d).cxTextEdit1->text();
        return int(QDialog::Rejected);
    });
    w.Notebook().dxBarButton176->trigger();
    EXPECT_EQ(offered, QStringLiteral(u"План"));
}

TEST_F(NotebookTab, RenameOntoAnotherPageLeavesThatPageAlone)
{
    NewPage(QStringLiteral("B"));
    Type(QStringLiteral(u"страница Б"));
    w.Notebook().dxBarButton36->trigger();
    NewPage(QStringLiteral("A"));
    QByteArray before;
    ASSERT_TRUE(ReadWholeFile(notebook + QStringLiteral("B.rvf"), before));
    runner.DialogHandlers.push_back([](QDialog &d) {
        dynamic_cast<TFormNoteBookPage &>(d).cxTextEdit1->setText(QStringLiteral("B"));
        return int(QDialog::Accepted);
    });
    w.Notebook().dxBarButton180->trigger();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    EXPECT_EQ(Pages()->Value(1, kPageName).toString(), QStringLiteral("A.rvf"));
    EXPECT_EQ(w.MioVerdello->LstNotebookFile, notebook + QStringLiteral("A.rvf"));
    Type(QStringLiteral(u"страница А"));
    w.Notebook().dxBarButton36->trigger();
    QByteArray after;
    ASSERT_TRUE(ReadWholeFile(notebook + QStringLiteral("B.rvf"), after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(PageText(QStringLiteral("A.rvf")), QStringLiteral(u"страница А"));

    // Characters a file name may not hold are cleaned as for new pages; a blank name is refused.
    runner.DialogHandlers.push_back([](QDialog &d) {
        dynamic_cast<TFormNoteBookPage &>(d).cxTextEdit1->setText(QStringLiteral("a/b:c"));
        return int(QDialog::Accepted);
    });
    w.Notebook().dxBarButton178->trigger();
    EXPECT_EQ(Pages()->Value(1, kPageName).toString(), QStringLiteral("a.b.c.rvf"));
    EXPECT_TRUE(QFile::exists(notebook + QStringLiteral("a.b.c.rvf")));
    runner.DialogHandlers.push_back([](QDialog &d) {
        dynamic_cast<TFormNoteBookPage &>(d).cxTextEdit1->setText(QStringLiteral("  "));
        return int(QDialog::Accepted);
    });
    w.Notebook().dxBarButton178->trigger();
    EXPECT_EQ(runner.Messages.size(), 2);
    EXPECT_EQ(Pages()->Value(1, kPageName).toString(), QStringLiteral("a.b.c.rvf"));
}

// A page that does not load (here the notebook of an older version) is not in the editor: the editor is
// empty, takes no typing and says why, and nothing can be saved into that page or the page shown before.
// Its file can still be given a new name.
TEST_F(NotebookTab, APageThatDidNotLoadLeavesTheEditorEmptyAndEveryFileAlone)
{
    NewPage(QStringLiteral("A"));
    Type(QStringLiteral(u"страница А"));
    w.Notebook().dxBarButton36->trigger();
    QByteArray pageA;
    ASSERT_TRUE(ReadWholeFile(notebook + QStringLiteral("A.rvf"), pageA));
    const QByteArray old("-8 1 0\r\nold notebook bytes");
    ASSERT_TRUE(WriteFileAtomically(notebook + QStringLiteral("notepad.rvf"), old));
    w.Notebook().dxBarButton182->trigger();
    const int row = RowOf(QStringLiteral("notepad.rvf"));
    ASSERT_GE(row, 0);
    Focus(row);
    ASSERT_EQ(runner.Messages.size(), 1); // the page does not load, and says so
    EXPECT_EQ(runner.Messages.last().Kind, TMsgKind::Error);
    TRichEdit *editor = w.Notebook().RichViewEdit1;
    EXPECT_EQ(Text(), QString());
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_TRUE(editor->placeholderText().startsWith(runner.Messages.last().Text));
    EXPECT_FALSE(w.Notebook().dxBarButton36->isEnabled());
    EXPECT_FALSE(w.Notebook().dxBarButton191->isEnabled());
    for (const auto &b : w.Notebook().NotebookButtons)
        EXPECT_FALSE(b.Button->isEnabled()) << b.Button->objectName().toStdString();

    // Typing reaches nothing; a save asked for anyway writes nothing.
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    EXPECT_EQ(Text(), QString());
    EXPECT_FALSE(w.NotebookEdited());
    w.Notebook().dxBarButton36->trigger();

    runner.DialogHandlers.push_back([](QDialog &d) {
        dynamic_cast<TFormNoteBookPage &>(d).cxTextEdit1->setText(QStringLiteral(u"Старый"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(w.Notebook().dxBarButton178->isEnabled());
    w.Notebook().dxBarButton178->trigger();
    EXPECT_EQ(Pages()->Value(row, kPageName).toString(), QStringLiteral(u"Старый.rvf"));
    QByteArray after;
    ASSERT_TRUE(ReadWholeFile(notebook + QStringLiteral(u"Старый.rvf"), after));
    EXPECT_EQ(after, old);
    ASSERT_TRUE(ReadWholeFile(notebook + QStringLiteral("A.rvf"), after));
    EXPECT_EQ(after, pageA);

    // Back on a page that loads, the editor is itself again.
    Focus(RowOf(QStringLiteral("A.rvf")));
    EXPECT_EQ(Text(), QStringLiteral(u"страница А"));
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_TRUE(editor->placeholderText().isEmpty());
    EXPECT_TRUE(w.Notebook().dxBarButton36->isEnabled());
}

// Closing the window with a changed page that cannot be written keeps the window and the edits; asked
// again, the user may let them go.
TEST_F(NotebookTab, AFailedSaveOnClosingKeepsTheWindowOpen)
{
    NewPage(QStringLiteral("A"));
    Type(QStringLiteral(u"важное"));
    ASSERT_TRUE(QDir(notebook).removeRecursively());
    runner.MessageAnswers.push_back(mbYes);
    EXPECT_FALSE(w.FormClose());
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(runner.Messages.last().Kind, TMsgKind::Error);
    EXPECT_FALSE(w.ClosePending());
    EXPECT_EQ(Text(), QStringLiteral(u"важное"));
    EXPECT_TRUE(w.NotebookEdited());

    runner.MessageAnswers.push_back(mbNo);
    EXPECT_TRUE(w.FormClose());
    EXPECT_EQ(Asked(), 2);
    EXPECT_TRUE(w.ClosePending());
}

// "Сохранить страницу?" offers Да, Нет and Отмена; Escape and Enter (its default) are "Отмена", which stays on
// the page with its changes, as "Отмена" does before "Новый лист".
TEST_F(NotebookTab, EscapeOrEnterInTheSaveQuestionStaysOnTheChangedPage)
{
    NewPage(QStringLiteral("A"));
    NewPage(QStringLiteral("B"));
    Type(QStringLiteral(u"полив"));
    TWidgetUiRunner real;
    SetUiRunner(&real);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(int(key));
        QMessageBox::StandardButtons offered;
        QString asked;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !asked.isEmpty())
                return;
            asked = box->text();
            offered = box->standardButtons();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
        });
        poll.start(10);
        Focus(0);
        EXPECT_EQ(asked, QString::fromUtf16(kAsk));
        EXPECT_EQ(offered, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(Pages()->FocusedRecordIndex(), 1);
        EXPECT_EQ(Text(), QStringLiteral(u"полив"));
        EXPECT_TRUE(w.NotebookEdited());
    }
    SetUiRunner(&runner);
    EXPECT_EQ(PageText(QStringLiteral("B.rvf")), QString());

    const qsizetype dialogs = runner.DialogsShown.size();
    runner.MessageAnswers.push_back(mbCancel);
    w.Notebook().dxBarButton176->trigger();
    EXPECT_EQ(runner.Messages.last().Buttons, mbYes | mbNo | mbCancel);
    EXPECT_EQ(runner.DialogsShown.size(), dialogs); // no page-name dialog
    EXPECT_EQ(Pages()->RecordCount(), 2);
    EXPECT_EQ(Text(), QStringLiteral(u"полив"));
    EXPECT_TRUE(w.NotebookEdited());
}

// A click on another page answered with "Отмена" leaves the page list showing the page still in the editor.
TEST_F(NotebookTab, AClickOnAnotherPageAnsweredWithCancelKeepsThePageHighlighted)
{
    NewPage(QStringLiteral("A"));
    NewPage(QStringLiteral("B"));
    ShowNotebookTab(1200, 800);
    QCoreApplication::processEvents();
    Type(QStringLiteral(u"полив"));
    ASSERT_TRUE(w.NotebookEdited());
    TGridTable *table = w.GridOf(w.cxGridTableView3)->MasterTable();
    const QModelIndex first = table->model()->index(0, 1, table->rootIndex());
    ASSERT_TRUE(first.isValid());
    runner.MessageAnswers.push_back(mbCancel);
    // The press asks; its release goes to the question's window, which has the mouse by then.
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, table->visualRect(first).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(Pages()->FocusedRecordIndex(), 1);
    EXPECT_EQ(Text(), QStringLiteral(u"полив"));
    EXPECT_EQ(table->currentIndex().row(), 1);
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), 1);
}

// Ctrl+S saves the page wherever the focus is in the notebook tab, in the editor or in the page list.
TEST_F(NotebookTab, CtrlSSavesThePage)
{
    NewPage(QStringLiteral("A"));
    ShowNotebookTab(1200, 800);
    const QList<QWidget *> focus = {w.Notebook().RichViewEdit1, w.GridOf(w.cxGridTableView3)};
    int n = 0;
    for (QWidget *target : focus) {
        SCOPED_TRACE(n);
        const QString text = QStringLiteral(u"полив %1").arg(++n);
        Type(text);
        ASSERT_TRUE(w.NotebookEdited());
        target->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key_S,
                        Qt::ControlModifier);
        EXPECT_FALSE(w.NotebookEdited());
        EXPECT_TRUE(PageText(QStringLiteral("A.rvf")).endsWith(text));
    }
    EXPECT_EQ(Asked(), 0);
}

TEST_F(NotebookTab, DeletingAPageAsksAndLoadsTheNeighbour)
{
    NewPage(QStringLiteral("A"));
    Type(QStringLiteral(u"первая"));
    w.Notebook().dxBarButton36->trigger();
    NewPage(QStringLiteral("B"));
    Type(QStringLiteral(u"вторая"));
    runner.MessageAnswers.push_back(mbNo);
    w.Notebook().dxBarButton177->trigger();
    EXPECT_EQ(runner.Messages.last().Text, QStringLiteral(u"Удалить страницу?"));
    EXPECT_EQ(runner.Messages.last().Caption, QStringLiteral(u"Подтверждение удаления"));
    EXPECT_TRUE(QFile::exists(notebook + QStringLiteral("B.rvf")));
    runner.MessageAnswers.push_back(mbYes);
    w.Notebook().dxBarButton181->trigger();
    EXPECT_FALSE(QFile::exists(notebook + QStringLiteral("B.rvf")));
    ASSERT_EQ(Pages()->RecordCount(), 1);
    EXPECT_EQ(Pages()->FocusedRecordIndex(), 0);
    EXPECT_EQ(Text(), QStringLiteral(u"первая")); // the neighbour, loaded without a question
    EXPECT_EQ(w.MioVerdello->LstNotebookFile, notebook + QStringLiteral("A.rvf"));
    EXPECT_FALSE(w.NotebookEdited());
    EXPECT_EQ(Asked(), 0);
}

// A page that cannot be deleted (here a folder of a page's name, which does not load either) stays as it
// was, and so does the editor, holding no page: a later save cannot put an empty page over the page shown
// before.
TEST_F(NotebookTab, APageThatCannotBeDeletedLeavesTheEditorAsItWas)
{
    NewPage(QStringLiteral("A"));
    Type(QStringLiteral(u"страница А"));
    w.Notebook().dxBarButton36->trigger();
    ASSERT_TRUE(QDir().mkpath(notebook + QStringLiteral("folder.rvf/inside")));
    w.Notebook().dxBarButton182->trigger();
    const int row = RowOf(QStringLiteral("folder.rvf"));
    ASSERT_GE(row, 0);
    Focus(row);
    ASSERT_EQ(runner.Messages.size(), 1); // it does not load, and says so
    EXPECT_EQ(Text(), QString());

    runner.MessageAnswers.push_back(mbYes);
    w.Notebook().dxBarButton177->trigger();
    ASSERT_EQ(runner.Messages.size(), 3);
    EXPECT_EQ(runner.Messages.last().Kind, TMsgKind::Error);
    EXPECT_TRUE(QFileInfo(notebook + QStringLiteral("folder.rvf")).isDir());
    EXPECT_EQ(Pages()->RecordCount(), 2);
    EXPECT_TRUE(w.Notebook().RichViewEdit1->isReadOnly());

    w.Notebook().dxBarButton36->trigger();
    EXPECT_EQ(PageText(QStringLiteral("A.rvf")), QStringLiteral(u"страница А"));
}

TEST_F(NotebookTab, UnitsBoxConvertsTheDocumentAndSetsTheFlag)
{
    NewPage(QStringLiteral(u"Лист"));
    const QStringList units{QStringLiteral(u"дюймы"), QStringLiteral(u"см"), QStringLiteral(u"мм"),
                            QStringLiteral(u"пики"), QStringLiteral(u"пиксели"), QStringLiteral(u"пункты")};
    QStringList items;
    for (int i = 0; i < w.Notebook().dxBarCombo1->count(); ++i)
        items.append(w.Notebook().dxBarCombo1->itemText(i));
    EXPECT_EQ(items, units);
    EXPECT_EQ(w.Notebook().dxBarCombo1->currentIndex(), 4);

    auto choose = [this](int index) {
        w.Notebook().dxBarCombo1->setCurrentIndex(index);
        emit w.Notebook().dxBarCombo1->activated(index);
    };
    // A twips page: "пиксели" converts it and sets the flag.
    choose(1);
    ASSERT_EQ(w.RichViewEdit1Document->DocumentUnit(), TRichDocumentUnit::Twips);
    w.Notebook().dxBarButton36->trigger();
    EXPECT_FALSE(w.NotebookEdited());
    choose(4);
    EXPECT_EQ(w.RichViewEdit1Document->DocumentUnit(), TRichDocumentUnit::Pixels);
    EXPECT_TRUE(w.NotebookEdited());
    EXPECT_EQ(w.Notebook().RVRuler2->Unit(), TRichUnit::Pixels);
    EXPECT_EQ(w.Notebook().RichViewEdit1Actions->MarginUnit(), QPageLayout::Millimeter);
    w.Notebook().dxBarButton36->trigger();
    // "см" converts it back to twips; "мм" after it changes nothing of the page.
    choose(1);
    EXPECT_EQ(w.RichViewEdit1Document->DocumentUnit(), TRichDocumentUnit::Twips);
    EXPECT_TRUE(w.NotebookEdited());
    EXPECT_EQ(w.Notebook().RichViewEdit1Actions->DisplayUnit(), TRichUnit::Centimeters);
    w.Notebook().dxBarButton36->trigger();
    choose(2);
    EXPECT_FALSE(w.NotebookEdited());
    choose(5);
    EXPECT_EQ(w.Notebook().RichViewEdit1Actions->MarginUnit(), QPageLayout::Inch);
    EXPECT_FALSE(w.NotebookEdited());
}

TEST_F(NotebookTab, OpenFileReplacesTheDocumentOnlyWhenItReads)
{
    NewPage(QStringLiteral(u"Лист"));
    Type(QStringLiteral(u"мой текст"));
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("nbopen"));
    ASSERT_TRUE(WriteFileAtomically(dir + QStringLiteral("/notepad.dat"), QByteArray("not a page at all")));
    runner.FileAnswers.push_back({dir + QStringLiteral("/notepad.dat")});
    w.Notebook().dxBarButton142->trigger();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    EXPECT_EQ(Text(), QStringLiteral(u"мой текст"));

    TRichDocument other;
    other.AppendParagraph(QStringLiteral(u"из файла"));
    ASSERT_TRUE(other.SaveToFile(dir + QStringLiteral("/other.dat")).Ok());
    runner.FileAnswers.push_back({dir + QStringLiteral("/other.dat")});
    w.Notebook().dxBarButton142->trigger();
    EXPECT_TRUE(Text().endsWith(QStringLiteral(u"из файла")));
    EXPECT_EQ(w.MioVerdello->LstNotebookFile, notebook + QStringLiteral(u"Лист.rvf"));
    EXPECT_TRUE(w.NotebookEdited()); // as it was
}

// A font name typed into the font box stays in the box until Enter: the box completes it at every letter,
// and taking each completion sent the rest of the name into the page, over the selected text.
TEST_F(NotebookTab, AFontNameTypedIntoTheFontBoxGoesToTheBoxAndEnterTakesIt)
{
    NewPage(QStringLiteral(u"Лист"));
    ShowNotebookTab(1500, 900);
    QApplication::processEvents();
    TRichEdit *editor = w.Notebook().RichViewEdit1;
    Type(QStringLiteral(u"мой текст"));
    editor->selectAll();
    QFontComboBox *box = w.Notebook().cmbFont;
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    // Another family than the page's, with a name of several letters: each letter typed is a completion.
    QString family;
    for (int i = box->count() - 1; i >= 0 && family.isEmpty(); --i)
        if (box->itemText(i) != QFontInfo(editor->currentFont()).family() && box->itemText(i).size() > 4)
            family = box->itemText(i);
    ASSERT_FALSE(family.isEmpty());
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), family);
    QApplication::processEvents();
    EXPECT_EQ(Text(), QStringLiteral(u"мой текст"));
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Text(), QStringLiteral(u"мой текст"));
    EXPECT_TRUE(editor->hasFocus());
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(3);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0), family);
}

// The notebook's file dialogs open where a grower keeps files, whatever folder the journal was started from:
// "Открыть файл" in Documents, then where the last file was chosen; "Вставить рисунок" in Pictures, then where
// the last picture came from.
TEST_F(NotebookTab, FileDialogsOpenInDocumentsAndPicturesThenWhereTheLastFileWasChosen)
{
    if (!sprouttest::InChildRun()) { // a process of its own: nothing chosen before in it
        QString output;
        EXPECT_TRUE(sprouttest::RunAgainInChild({}, &output)) << output.toStdString();
        return;
    }
    NewPage(QStringLiteral(u"Лист"));
    const QString started = sprouttest::MakeScratchDir(QStringLiteral("nbstart"));
    ASSERT_TRUE(QDir::setCurrent(started));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QString papers = sprouttest::MakeScratchDir(QStringLiteral("nbpapers"));
    TRichDocument page;
    page.AppendParagraph(QStringLiteral(u"из файла"));
    ASSERT_TRUE(page.SaveToFile(papers + QStringLiteral("/old.dat")).Ok());
    const QString photos = sprouttest::MakeScratchDir(QStringLiteral("nbphotos"));
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(photos + QStringLiteral("/leaf.png")));

    TWidgetUiRunner real;
    TScopedUiRunner realScope{real};
    QStringList opened;
    QString choose; // empty: "Отмена"
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!files)
            return;
        opened << QDir(files->directory()).absolutePath();
        if (choose.isEmpty()) {
            files->reject();
            return;
        }
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(choose);
        QMetaObject::invokeMethod(files, "accept");
    });
    answer.start(20);
    choose = papers + QStringLiteral("/old.dat");
    w.Notebook().dxBarButton142->trigger();
    choose.clear();
    w.Notebook().dxBarButton142->trigger();
    choose = photos + QStringLiteral("/leaf.png");
    w.Notebook().RichViewEdit1Actions->InsertPicture->trigger();
    choose.clear();
    w.Notebook().RichViewEdit1Actions->InsertPicture->trigger();
    w.Notebook().dxBarButton142->trigger(); // the picture does not move the papers' folder
    answer.stop();
    EXPECT_EQ(opened, (QStringList{QDir(documents).absolutePath(), QDir(papers).absolutePath(),
                                   QDir(pictures).absolutePath(), QDir(photos).absolutePath(),
                                   QDir(papers).absolutePath()}));
    EXPECT_TRUE(Text().contains(QStringLiteral(u"из файла")));
}

TEST_F(NotebookTab, APageThatCannotBeWrittenIsNotLeft)
{
    NewPage(QStringLiteral("A"));
    NewPage(QStringLiteral("B"));
    Focus(0);
    Type(QStringLiteral(u"важное"));
    ASSERT_TRUE(QDir(notebook).removeRecursively()); // the folder is gone: saving fails
    runner.MessageAnswers.push_back(mbYes);
    Focus(1);
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(runner.Messages.last().Kind, TMsgKind::Error);
    EXPECT_EQ(Pages()->FocusedRecordIndex(), 0);
    EXPECT_EQ(Text(), QStringLiteral(u"важное"));
    EXPECT_TRUE(w.NotebookEdited());
    EXPECT_TRUE(w.Notebook().RichViewEdit1->isEnabled());
    // "Новый лист" does not leave it either.
    const int dialogs = int(runner.DialogsShown.size());
    runner.MessageAnswers.push_back(mbYes);
    w.Notebook().dxBarButton176->trigger();
    EXPECT_EQ(int(runner.DialogsShown.size()), dialogs);
    EXPECT_TRUE(w.NotebookEdited());
}

namespace {

// Notes, for each message shown, whether the wait cursor was over the program then.
class TCursorNotingRunner : public TScriptedUiRunner
{
public:
    int MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text, int buttons) override
    {
        BusyAtMessage.append(QGuiApplication::overrideCursor() != nullptr);
        return TScriptedUiRunner::MessageBox(parent, kind, caption, text, buttons);
    }
    QList<bool> BusyAtMessage;
};

} // namespace

TEST_F(NotebookTab, ASaveThatFailsIsToldWithTheOrdinaryCursor)
{
    NewPage(QStringLiteral("A"));
    NewPage(QStringLiteral("B"));
    Focus(0);
    Type(QStringLiteral(u"важное"));
    w.Notebook().dxBarButton36->trigger(); // a save that works leaves no wait cursor behind
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Type(QStringLiteral(u" ещё"));
    ASSERT_TRUE(QDir(notebook).removeRecursively());
    TCursorNotingRunner noting;
    {
        const TScopedUiRunner scope(noting);
        noting.MessageAnswers.push_back(mbYes);
        Focus(1);
    }
    SetUiRunner(&runner);
    ASSERT_EQ(noting.Messages.size(), 2);
    EXPECT_EQ(noting.Messages.last().Kind, TMsgKind::Error);
    EXPECT_EQ(noting.BusyAtMessage, QList<bool>({false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// On the program's dark bars the formatting pictures stand out as the bars' texts do; the page itself is
// edited as it prints, dark text on a light page.
TEST(NotebookLook, PicturesStandOutOnTheDarkBarsAndThePageIsLight)
{
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkGreyPalette());
    {
        TFormProjectView w;
        TFormProjectView::TNotebookWidgets &n = w.Notebook();
        ASSERT_EQ(n.NotebookButtons.size(), 19);
        for (const auto &b : n.NotebookButtons) {
            const int bar = qGray(b.Button->palette().color(QPalette::Button).rgb());
            const QImage picture = b.Button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            int contrast = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) > 128)
                        contrast = std::max(contrast, std::abs(qGray(picture.pixel(x, y)) - bar));
            EXPECT_GT(contrast, 120) << b.Button->objectName().toStdString();
        }
        const QPalette page = n.RichViewEdit1->viewport()->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_GT(page.color(group, QPalette::Base).lightness(), 230);
            EXPECT_LT(page.color(group, QPalette::Text).lightness(), 40);
        }
    }
    QApplication::setPalette(before);
}


// A picture, then a caption pasted as plain text with Ctrl+V: the page saves, later saves and changes of
// page work, and the page opens again with both.
TEST_F(NotebookTab, TextPastedAfterAPictureIsSavedWithIt)
{
    NewPage(QStringLiteral(u"Снимки"));
    TRichEdit *editor = w.Notebook().RichViewEdit1;
    auto paste = [editor](QMimeData *data) {
        QApplication::clipboard()->setMimeData(data);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    };
    auto *picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), diagramtest::PngBytes(Qt::darkGreen));
    paste(picture);
    auto *caption = new QMimeData;
    caption->setText(QStringLiteral(u"Рассада на 10-й день\nпосле пикировки"));
    paste(caption);
    ASSERT_EQ(Text(), QStringLiteral(u"\uFFFCРассада на 10-й день\nпосле пикировки"));
    ASSERT_TRUE(w.NotebookEdited());

    w.Notebook().dxBarButton36->trigger();
    for (const auto &m : runner.Messages)
        ADD_FAILURE() << m.Text.toStdString();
    EXPECT_FALSE(w.NotebookEdited());
    EXPECT_EQ(PageText(QStringLiteral(u"Снимки.rvf")), Text());

    // More typing after the caption, then another page: saved on Yes without a word.
    sprouttest::TypeText(editor, QStringLiteral(u" (томаты)"));
    NewPage(QStringLiteral(u"Другой"), mbYes);
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(PageText(QStringLiteral(u"Снимки.rvf")),
              QStringLiteral(u"\uFFFCРассада на 10-й день\nпосле пикировки (томаты)"));

    // Opened again: the picture is a picture and the caption plain text.
    Focus(RowOf(QStringLiteral(u"Снимки.rvf")));
    QTextCursor cursor(editor->document());
    cursor.setPosition(1);
    EXPECT_TRUE(cursor.charFormat().isImageFormat());
    cursor.setPosition(2);
    EXPECT_FALSE(cursor.charFormat().isImageFormat());
    EXPECT_FALSE(cursor.charFormat().hasProperty(QTextFormat::ImageName));
}

// Ctrl+Y redoes, as Ctrl+Shift+Z does.
TEST_F(NotebookTab, CtrlYAndCtrlShiftZRedo)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.cxPageControl1->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("cxTabSheet4")));
    NewPage(QStringLiteral(u"Лист"));
    TRichEdit *editor = w.Notebook().RichViewEdit1;
    editor->setFocus();
    QApplication::processEvents();
    for (const QKeyCombination key :
         {QKeyCombination(Qt::ControlModifier, Qt::Key_Y), QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)}) {
        sprouttest::TypeText(editor, QStringLiteral(u"полив"));
        const QString typed = Text();
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_NE(Text(), typed);
        QTest::keyClick(editor, key.key(), key.keyboardModifiers());
        EXPECT_EQ(Text(), typed) << QKeySequence(key).toString().toStdString();
        // Whatever the desktop's own key: the menu item "Повторить" takes both.
        EXPECT_TRUE(w.Notebook().RichViewEdit1Actions->Redo->shortcuts().contains(QKeySequence(key)))
            << QKeySequence(key).toString().toStdString();
    }
}

// A changed page shows "*" after the notebook tab's caption until it is saved or left.
TEST_F(NotebookTab, AChangedPageIsMarkedInTheTabCaption)
{
    QTabWidget *tabs = w.cxPageControl1;
    const int at = tabs->indexOf(w.findChild<QWidget *>(QStringLiteral("cxTabSheet4")));
    const QString caption = QStringLiteral(u"•  Блокнот");
    EXPECT_EQ(tabs->tabText(at), caption);
    NewPage(QStringLiteral(u"Лист"));
    EXPECT_EQ(tabs->tabText(at), caption);
    sprouttest::TypeText(w.Notebook().RichViewEdit1, QStringLiteral(u"подкормка"));
    EXPECT_EQ(tabs->tabText(at), caption + QLatin1Char('*'));
    w.Notebook().dxBarButton36->trigger();
    EXPECT_EQ(tabs->tabText(at), caption);
    w.Notebook().dxBarButton191->trigger(); // the date stamp
    EXPECT_EQ(tabs->tabText(at), caption + QLatin1Char('*'));
    NewPage(QStringLiteral(u"План"), mbNo);
    EXPECT_EQ(tabs->tabText(at), caption);
}

// At the window's smallest size and at 1600 x 1000 every button and box of the notebook's bars can be
// reached: shown in the window, or shown once the bar's extension is opened.
TEST_F(NotebookTab, EveryToolbarItemIsReachableAtTheSmallestAndALargeSize)
{
    w.show();
    w.cxPageControl1->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("cxTabSheet4")));
    NewPage(QStringLiteral(u"Лист"));
    for (const QSize size : {QSize(1, 1), QSize(1600, 1000)}) {
        w.resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(std::to_string(w.width()) + "x" + std::to_string(w.height()));
        auto *bar = w.findChild<QToolBar *>(QStringLiteral("dxBarNotebook"));
        ASSERT_NE(bar, nullptr);
        sprouttest::ExpectEveryBarItemReachable(w, *bar);
    }
}

// A page made, opened again or cleared is laid out at the editor's width: its long lines wrap, with no
// scrolling sideways, and a table inserted from the bar's picker spans the page.
TEST_F(NotebookTab, PagesWrapAtTheEditorsWidth)
{
    ShowNotebookTab(1000, 700);
    QCoreApplication::processEvents();
    NewPage(QStringLiteral("A"));
    NewPage(QStringLiteral("B"));
    TRichEdit *editor = w.Notebook().RichViewEdit1;
    auto expectWrapped = [&](const char *when) {
        SCOPED_TRACE(when);
        QCoreApplication::processEvents();
        EXPECT_EQ(editor->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(editor->document()->textWidth(), editor->viewport()->width());
    };
    expectWrapped("a new page");
    const QString line = QStringLiteral("tomatoes peppers cucumbers ").repeated(12);
    editor->setFocus();
    QTest::keyClicks(editor, line);
    expectWrapped("typed");
    EXPECT_GT(editor->document()->firstBlock().layout()->lineCount(), 1);

    // The bar's table button, and a click on the picker's second square of the second row.
    auto *bar = w.findChild<QToolBar *>(QStringLiteral("dxBarNotebook"));
    ASSERT_NE(bar, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::mouseClick(bar->widgetForAction(w.Notebook().dxBarButton51), Qt::LeftButton);
    QWidget *picker = QApplication::activePopupWidget();
    ASSERT_NE(picker, nullptr);
    QTest::mouseMove(picker, QPoint(27, 27));
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(27, 27));
    QTextTable *table = editor->textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    QCoreApplication::processEvents();
    const double width = editor->document()->documentLayout()->frameBoundingRect(table).width();
    EXPECT_GT(width, editor->viewport()->width() * 0.9);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(w.NotebookEdited());

    Focus(0);
    expectWrapped("another page opened");
    Focus(1);
    expectWrapped("the page opened again");
    EXPECT_GT(editor->document()->firstBlock().layout()->lineCount(), 1);
    const QList<QTextFrame *> frames = editor->document()->rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    table = qobject_cast<QTextTable *>(frames.first());
    ASSERT_NE(table, nullptr);
    EXPECT_GT(editor->document()->documentLayout()->frameBoundingRect(table).width(), editor->viewport()->width() * 0.9);

    w.Notebook().dxBarButton175->trigger(); // "Очистить все"
    QTest::keyClicks(editor, line);
    expectWrapped("cleared and typed");
}

// What is typed after "Новый лист" goes into the new page, wherever the keyboard was before: from the page
// list it went to the list, whose search opened another page by the first letter typed.
TEST_F(NotebookTab, TypingAfterANewPageGoesIntoIt)
{
    NewPage(QStringLiteral("A"));
    NewPage(QStringLiteral("B"));
    ShowNotebookTab(1200, 800);
    QCoreApplication::processEvents();
    TGridTable *list = w.GridOf(w.cxGridTableView3)->MasterTable();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 1, list->rootIndex())).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(Pages()->FocusedRecordIndex(), 0);

    runner.DialogHandlers.push_back([](QDialog &d) {
        dynamic_cast<TFormNoteBookPage &>(d).cxTextEdit1->setText(QStringLiteral("Diary"));
        return int(QDialog::Accepted);
    });
    auto *bar = w.findChild<QToolBar *>(QStringLiteral("dxBarNotebookPages"));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->widgetForAction(w.Notebook().dxBarButton176), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bought 20 pots"));
    EXPECT_EQ(Pages()->FocusedRecordIndex(), RowOf(QStringLiteral("Diary.rvf")));
    EXPECT_EQ(Text(), QStringLiteral("Bought 20 pots"));
    EXPECT_TRUE(w.NotebookEdited());
    EXPECT_EQ(PageText(QStringLiteral("B.rvf")), QString());
}
