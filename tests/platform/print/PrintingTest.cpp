// Printing through the print library: the printer and its dialogs come from it, the diagram and the
// notebook print, preview and set up pages with them, and without it they say why.
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramView.h"
#include "platform/os/OwnLibrary.h"
#include "platform/print/Printing.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"
#include "platform/seams/UiRunner.h"

#include "ScopedSeams.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextCursor>

using namespace sprout;

namespace {

// Scoped is declared after Runner, so it is built from a runner that already exists and is
// destroyed before that runner.
struct PrintingFixture : ::testing::Test
{
    TScriptedUiRunner Runner;
    TScopedUiRunner Scoped{Runner};

    // Each call appends one handler to Runner.DialogHandlers. The handler checks that the dialog
    // is a TDialog, lets fill change it, and returns result as the dialog's outcome, which is
    // Accepted unless another is given.
    template <class TDialog>
    void Answer(std::function<void(TDialog &)> fill, int result = QDialog::Accepted)
    {
        Runner.DialogHandlers.push_back([fill, result](QDialog &dialog) {
            auto *typed = dynamic_cast<TDialog *>(&dialog);
            // A dialog of the wrong type fails the test with its class name, and fill is then
            // skipped so that it never gets a null reference.
            EXPECT_NE(typed, nullptr) << dialog.metaObject()->className();
            if (typed)
                fill(*typed);
            return result;
        });
    }
};

// The exact error text expected when the print library's file is missing from folder, with the
// folder put in for %1.
QString NoPrintLibrary(const QString &folder)
{
    return QStringLiteral(u"Печать недоступна: не удалось открыть библиотеку печати.\n"
                          u"Файл %1/libsprouthold-print.so не найден.").arg(folder);
}

} // namespace

TEST_F(PrintingFixture, ThePrinterAndItsDialogsComeFromThePrintLibrary)
{
    const std::unique_ptr<TPrinter> printer = NewPrinter(nullptr);
    ASSERT_NE(printer, nullptr);
    // No message here means the library was found and loaded.
    EXPECT_TRUE(Runner.Messages.isEmpty());
    auto *qt = dynamic_cast<QPrinter *>(&printer->Device());
    ASSERT_NE(qt, nullptr);
    // The device's resolution must equal that of a QPrinter made in HighResolution mode.
    EXPECT_EQ(qt->resolution(), QPrinter(QPrinter::HighResolution).resolution());

    // Each dialog works on this printer.
    const auto print = printer->NewPrintDialog(nullptr);
    ASSERT_NE(dynamic_cast<QPrintDialog *>(print.get()), nullptr);
    // This relies on the ASSERT above. The dialog must work on this very QPrinter object, not on
    // another one.
    EXPECT_EQ(static_cast<QPrintDialog *>(print.get())->printer(), qt);
    const auto setup = printer->NewPageSetupDialog(nullptr);
    ASSERT_NE(dynamic_cast<QPageSetupDialog *>(setup.get()), nullptr);
    EXPECT_EQ(static_cast<QPageSetupDialog *>(setup.get())->printer(), qt);
    int painted = 0;
    // The callback counts how often the preview paints and checks that it is always given the
    // QPrinter.
    const auto preview = printer->NewPreviewDialog(nullptr, [&](QPagedPaintDevice &device) {
        EXPECT_NE(dynamic_cast<QPrinter *>(&device), nullptr);
        ++painted;
    });
    ASSERT_NE(dynamic_cast<QPrintPreviewDialog *>(preview.get()), nullptr);
    EXPECT_EQ(static_cast<QPrintPreviewDialog *>(preview.get())->printer(), qt);
    preview->show();
    // Pending events are processed so that the shown preview lays itself out and calls the paint
    // callback at least once.
    QApplication::processEvents();
    EXPECT_GE(painted, 1);
}

// The notebook's preview lays its pages out through the library, on the page set-up the commands share.
TEST_F(PrintingFixture, TheNotebooksPreviewAndPageSetupShareOnePrinter)
{
    TRichDocument page;
    TRichEdit edit(page);
    TRichEditActions actions(edit);
    QTextCursor cursor(edit.document());
    // 150 lines are enough to fill several pages, so the page count below depends on the paper
    // size.
    for (int i = 0; i < 150; ++i)
        cursor.insertText(QStringLiteral(u"Строка %1 дневника\n").arg(i));

    QPrinter *shared = nullptr;
    // The set-up handler records the printer it was given and changes the paper from A4 to A5. The
    // preview must later use that same printer.
    Answer<QPageSetupDialog>([&](QPageSetupDialog &dialog) {
        shared = dialog.printer();
        EXPECT_EQ(dialog.printer()->pageLayout().pageSize().id(), QPageSize::A4);
        dialog.printer()->setPageSize(QPageSize(QPageSize::A5));
    });
    actions.PageSetup->trigger();
    int pages = 0;
    Answer<QPrintPreviewDialog>([&](QPrintPreviewDialog &dialog) {
        EXPECT_EQ(dialog.printer(), shared);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"Предварительный просмотр"));
        dialog.show();
        QApplication::processEvents();
        auto *view = dialog.findChild<QPrintPreviewWidget *>();
        ASSERT_NE(view, nullptr);
        pages = view->pageCount();
    }, QDialog::Rejected);
    actions.PrintPreview->trigger();
    // The two dialogs must be the only ones shown, in this order.
    EXPECT_EQ(Runner.DialogsShown, QStringList({QStringLiteral("RichPageSetupDialog"),
                                                 QStringLiteral("RichPrintPreviewDialog")}));
    // 150 lines take more A5 pages than A4 ones would.
    EXPECT_GE(pages, 3);
    EXPECT_TRUE(Runner.Messages.isEmpty());
}

// The diagram's page set-up goes through the library's dialog and sets the drawing's page size.
TEST_F(PrintingFixture, TheDiagramsPageSetupSetsItsPageSize)
{
    TDiagram diagram;
    TDiagramView view;
    view.SetDiagram(&diagram);
    // The handler chooses A5 landscape with no margins. The diagram's page size must then be that
    // page in 96-dpi pixels, about 794 by 559.
    Answer<QPageSetupDialog>([](QPageSetupDialog &dialog) {
        dialog.printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
    });
    view.PageSetup();
    EXPECT_EQ(diagram.PageSize(), QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF())
                                      .fullRectPixels(96)
                                      .size());
}

// Without the print library every print command says why, once, and changes nothing.
TEST_F(PrintingFixture, WithoutThePrintLibraryEveryCommandSaysWhy)
{
    // Library lookup is pointed at an empty scratch folder for this scope, so the expected message
    // names that folder.
    const QString folder = sprouttest::MakeScratchDir(QStringLiteral("noprint"));
    TScopedOwnLibraryFolder scoped(folder);

    TDiagram diagram;
    TDiagramView view;
    view.SetDiagram(&diagram);
    const QSizeF pageSize = diagram.PageSize();
    TRichDocument page;
    TRichEdit edit(page);
    TRichEditActions actions(edit);
    // There is no printer without the library. Any message produced while the actions were being
    // built is cleared, so that only the commands are counted.
    EXPECT_EQ(actions.Printer(), nullptr);
    Runner.Messages.clear();

    const std::function<void()> commands[] = {
        [&] { view.Print(); },
        [&] { view.PrintPreview(); },
        [&] { view.PageSetup(); },
        [&] { actions.Print->trigger(); },
        [&] { actions.PrintPreview->trigger(); },
        [&] { actions.PageSetup->trigger(); },
    };
    for (const auto &command : commands) {
        // Messages are cleared before each command, so every command must give exactly one error
        // of its own.
        Runner.Messages.clear();
        command();
        ASSERT_EQ(Runner.Messages.size(), 1);
        EXPECT_EQ(Runner.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(Runner.Messages[0].Caption, QStringLiteral(u"Ошибка"));
        EXPECT_EQ(Runner.Messages[0].Text, NoPrintLibrary(folder));
    }
    // No dialog may have opened, and the diagram's page size must not have changed.
    EXPECT_TRUE(Runner.DialogsShown.isEmpty());
    EXPECT_EQ(diagram.PageSize(), pageSize);
    // The margin unit is still kept for when printing comes back.
    actions.SetMarginUnit(QPageLayout::Inch);
    EXPECT_EQ(actions.MarginUnit(), QPageLayout::Inch);
}
