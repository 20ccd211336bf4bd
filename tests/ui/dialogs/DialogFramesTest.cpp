#include "ui/dialogs/CalendarDialogs.h"
#include "ui/dialogs/ChartDialogs.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/dialogs/NotebookDialogs.h"
#include "ui/main/UpdateCheck.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

using namespace sprout;

// The journal's fixed-size dialogs are framed as the system's fixed dialog border: a title and a close
// button, no minimise or maximise button (window managers such as openbox draw both on a dialog whose flags
// do not leave them out), and a size the user cannot change.
TEST(DialogFrames, FixedSizeDialogsOfferNeitherMinimiseNorMaximise)
{
    const struct
    {
        const char *Name;
        std::function<std::unique_ptr<QDialog>()> Make;
    } dialogs[] = {
        {"FormRemind", [] { return std::make_unique<TFormRemind>(); }},
        {"FormRemDelete", [] { return std::make_unique<TFormRemDelete>(); }},
        {"FormSchedulerEvent", [] { return std::make_unique<TFormSchedulerEvent>(); }},
        {"FormChartName", [] { return std::make_unique<TFormChartName>(); }},
        {"FormSerie", [] { return std::make_unique<TFormSerie>(); }},
        {"FormPlant", [] { return std::make_unique<TFormPlant>(); }},
        {"FormAlbumName", [] { return std::make_unique<TFormAlbumName>(); }},
        {"FormDaysCheck", [] { return std::make_unique<TFormDaysCheck>(); }},
        {"FormNoteBookPage", [] { return std::make_unique<TFormNoteBookPage>(); }},
        {"FormUpdateCheck", [] { return std::make_unique<TFormUpdateCheck>(); }},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.Name);
        const std::unique_ptr<QDialog> dialog = d.Make();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const Qt::WindowFlags flags = dialog->windowHandle()->flags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint); // only the buttons named below
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        dialog->close();
    }
}
