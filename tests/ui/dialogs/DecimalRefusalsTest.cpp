// A number field that takes decimals says why it refuses a key that is no digit, as a whole-number field
// already does: a unit typed after the number ("60W", "2м"), a minus where no number is below zero, or a letter
// in the amount of a fertiliser were dropped without a word, and the grower read the number left as the one
// typed. A dot (the decimal comma), a digit and a field that takes the key say nothing.
#include "CellEditor.h"
#include "FindChild.h"
#include "engine/engine/JournalColumns.h"
#include "platform/edits/NumberFieldRefusals.h"
#include "platform/grid/GridWidgets.h"
#include "ui/dialogs/EfficiencyCalc.h"
#include "ui/dialogs/JournalDialogs.h"
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace sprout;
using namespace sprout::journalcols;

namespace {

// What is said beside the field while the keys are typed into it, empty for nothing.
QString SaidWhileTyping(QWidget *field, const QString &typed)
{
    QToolTip::hideText();
    QApplication::processEvents();
    for (const QChar c : typed) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, char(c.unicode()));
        } else { // a letter of a Russian keyboard, which QTest cannot type by its character
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    const QString said = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return said;
}

void ShowWith(QWidget *window, QWidget *field)
{
    window->show();
    QApplication::setActiveWindow(window);
    field->setFocus();
    QApplication::processEvents();
}

const QString kNumber = QStringLiteral(u"Здесь вводится число, например 2,5.");
const QString kNotBelowZero = QStringLiteral(u"Здесь вводится число не меньше 0.");

} // namespace

TEST(DecimalRefusals, ADecimalSpinEditSaysWhyItRefusesAKeyThatIsNoDigit)
{
    ExplainRefusedNumberKeys(); // as the program does at start
    TFormDevice device;
    TFormEfficiencyCalc efficiency(nullptr);
    auto *power = sprouttest::Get<QDoubleSpinBox>(device, "cxSpinEdit1");
    struct TCase
    {
        const char *name;
        QDoubleSpinBox *field;
        QString typed;
        QString told; // empty for nothing
        double kept;  // the value afterwards
    };
    const TCase cases[] = {
        {"power with its unit", power, QStringLiteral("60W"), kNumber, 60},
        {"power below zero", power, QStringLiteral("-5"), kNotBelowZero, 5},
        {"power with a dot", power, QStringLiteral("60.4"), QString(), 60.4},
        {"power with a comma", power, QStringLiteral("60,4"), QString(), 60.4},
        {"area with its unit", efficiency.cxSpinEdit4, QStringLiteral(u"2м"), kNumber, 2},
        {"area", efficiency.cxSpinEdit4, QStringLiteral("1,5"), QString(), 1.5},
    };
    for (const TCase &c : cases) {
        ASSERT_NE(c.field, nullptr) << c.name;
        ShowWith(c.field->window(), c.field);
        c.field->selectAll();
        QTest::keyClick(c.field, Qt::Key_Delete);
        EXPECT_EQ(SaidWhileTyping(c.field, c.typed), c.told) << c.name;
        c.field->interpretText();
        EXPECT_DOUBLE_EQ(c.field->value(), c.kept) << c.name;
        c.field->window()->hide();
    }
}

// The amount of a fertiliser in "Внести раствор" is a table cell of its own, typed into the same way.
TEST(DecimalRefusals, TheAmountCellOfASolutionSaysWhyItRefusesAKeyThatIsNoDigit)
{
    ExplainRefusedNumberKeys();
    TFormStuff d;
    d.MinDate = QDate(2026, 3, 1);
    d.MaxDate = QDate(2026, 3, 31);
    d.SetSoilRows({QStringLiteral(u"Азот"), QStringLiteral(u"Калий")}, {QStringLiteral(u"мл"), QStringLiteral(u"г")});
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    struct TCase
    {
        const char *name;
        QString typed;
        QString told;
        QString kept; // the editor's text afterwards
    };
    const TCase cases[] = {
        {"with its unit", QStringLiteral(u"5 мл"), kNumber, QStringLiteral("5")},
        {"a decimal", QStringLiteral("2,5"), QString(), QStringLiteral("2,5")},
        {"a dot", QStringLiteral("2.5"), QString(), QStringLiteral("2,5")},
    };
    for (const TCase &c : cases) {
        QLineEdit *editor = sprouttest::OpenCellEditor(*d.cxGridSoilsControl, 0, kStuffAmount);
        ASSERT_NE(editor, nullptr) << c.name;
        EXPECT_EQ(SaidWhileTyping(editor, c.typed), c.told) << c.name;
        EXPECT_EQ(editor->text(), c.kept) << c.name;
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
    }
    d.hide();
}
