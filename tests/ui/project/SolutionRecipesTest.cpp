// The recipe commands of "Внести раствор" are offered only while a recipe is chosen, from one showing to the
// next: a recipe chosen when the dialog was last closed left "Сохранить" and "Удалить" enabled at the next
// showing, with no recipe chosen, and clicking them did nothing.
#include "ProjectTabFixture.h"

#include "ui/dialogs/JournalDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace sprout;
using namespace tabtest;

namespace {

QComboBox *Recipes(TFormStuff &f) { return f.findChild<QComboBox *>(QStringLiteral("cxComboBox2")); }
QPushButton *Button(TFormStuff &f, const char *name) { return f.findChild<QPushButton *>(QString::fromLatin1(name)); }

// "Сохранить" and "Удалить" of the recipe group.
void ExpectRecipeCommands(TFormStuff &f, bool enabled)
{
    EXPECT_EQ(Button(f, "cxButton3")->isEnabled(), enabled);
    EXPECT_EQ(Button(f, "cxButton5")->isEnabled(), enabled);
}

} // namespace

TEST_F(ProjectTab, TheRecipeCommandsFollowTheChosenRecipeFromShowingToShowing)
{
    Create(10);
    ASSERT_TRUE(w.MioVerdello->NewPlant(QStringLiteral(u"Томат"), QString(), Days(kStart), Days(kStart.addDays(9)),
                                        QStringLiteral(u"Вегитация"), 0));
    ASSERT_TRUE(w.MioVerdello->NewSoil(QStringLiteral(u"Гумат"), QStringLiteral(u"миллилитры")));

    // The grower saves the solution as "Вега", which is then the chosen recipe, and cancels.
    runner.InputAnswers.push_back(QStringLiteral(u"Вега"));
    Answer<TFormStuff>(
        [](TFormStuff &f) {
            ExpectRecipeCommands(f, false);
            QTest::mouseClick(Button(f, "cxButton4"), Qt::LeftButton);
            EXPECT_EQ(Recipes(f)->currentText(), QStringLiteral(u"Вега"));
            ExpectRecipeCommands(f, true);
        },
        QDialog::Rejected);
    w.dxBarButtonPlantStuff->trigger();
    ASSERT_EQ(Stored().TemplateStuffItems.size(), 1);

    // Shown again: no recipe is chosen, nothing to save or delete until the grower picks one.
    Answer<TFormStuff>(
        [](TFormStuff &f) {
            EXPECT_EQ(Recipes(f)->currentIndex(), -1);
            ExpectRecipeCommands(f, false);
            QTest::keyClick(Recipes(f), Qt::Key_Down);
            EXPECT_EQ(Recipes(f)->currentText(), QStringLiteral(u"Вега"));
            ExpectRecipeCommands(f, true);
        },
        QDialog::Rejected);
    w.dxBarButtonPlantStuff->trigger();
    EXPECT_EQ(runner.DialogHandlers.size(), 0u);
}
