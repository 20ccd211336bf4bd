/*
 * Tests of the chart dialogs: the chart name, a single point's coordinates, a new series, a series
 * edit and several points at once. Each test builds a dialog and fills its series list from
 * TwoSeries. It then drives the dialog by setters or by simulated keys and clicks, and checks the
 * fields, whether Ok is enabled and the dialog's result. Where a test installs TScriptedUiRunner
 * through TScopedUiRunner, warnings land in runner.Messages and nested dialogs are answered by
 * queued handlers rather than shown modally. Many tests call hidePopup after setCurrentIndex,
 * because the dialogs act on a list choice when the list closes.
 */
#include "ui/dialogs/ChartDialogs.h"
#include "engine/engine/JournalColumns.h"
#include "ui/dialogs/ColorComboBox.h"
#include "ui/dialogs/DialogFocus.h"
#include "ui/main/Skin.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"
#include "platform/seams/UiRunner.h"

#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

#include <limits>

using namespace sprout;
using namespace sprout::journalcols;

namespace {

// Builds a series with no points and a series with two points; colours are Windows values, as in
// the colour box tests. The second number of each point is its X: the last is 7, so the dialogs
// propose X 8 for "Ширина" and X 1 for the empty "Высота".
TChartSerieItems TwoSeries()
{
    TChartSerieItem empty;
    empty.Name = QStringLiteral(u"Высота");
    empty.Color = 0x000000FF;
    TChartSerieItem filled;
    filled.Name = QStringLiteral(u"Ширина");
    filled.Color = 0x00FF0000;
    filled.PointItems = {{1.5L, 2}, {2.5L, 7}};
    return {empty, filled};
}

} // namespace

// Enter in a chart dialog's first field presses its "Ok" once it is enabled, as in any desktop dialog.
TEST(ChartDialogs, EnterPressesOk)
{
    // Installed for the whole test, so any message box or dialog that a press of Ok opens is taken
    // by the runner and the loop never waits on a modal window.
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    TFormChartName name;
    TFormChartCoordinates coordinates;
    TFormSerie serie;
    TFormSerieEdit serieEdit;
    TFormChartPoints points;
    const std::pair<QDialog *, QPushButton *> dialogs[] = {{&name, name.cxButton2},
                                                           {&coordinates, coordinates.cxButton2},
                                                           {&serie, serie.cxButton2},
                                                           {&serieEdit, serieEdit.cxButton2},
                                                           {&points, points.cxButton2}};
    for (const auto &[dialog, ok] : dialogs) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        QApplication::setActiveWindow(dialog);
        // Ok is enabled by hand, because several of these dialogs start with it disabled until a
        // series, name or colour is chosen, and Enter can only press an enabled button.
        ok->setEnabled(true);
        QWidget *first = FirstDialogField(*dialog);
        ASSERT_TRUE(first);
        first->setFocus();
        // The spy counts clicks on Ok itself; exactly one is expected, so Enter must neither miss
        // Ok nor press it twice.
        QSignalSpy pressed(ok, &QPushButton::clicked);
        ASSERT_TRUE(QApplication::focusWidget());
        // The key goes to whatever widget holds focus, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 1);
        dialog->hide();
    }
}

TEST(FormChartCoordinates, ChoosingASeriesProposesTheXAfterItsLastPoint)
{
    TFormChartCoordinates f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(u"Координаты"));
    EXPECT_FALSE(f.cxButton2->isEnabled());
    f.ChartSerieItems = TwoSeries();
    // FillSerieList puts one entry per series into the list, in the series' order, so entry 1 is
    // "Ширина".
    FillSerieList(*f.cxColorComboBox1, f.ChartSerieItems);
    ASSERT_EQ(f.cxColorComboBox1->count(), 2);
    EXPECT_EQ(f.cxColorComboBox1->itemText(1), QStringLiteral(u"Ширина"));
    EXPECT_EQ(f.cxColorComboBox1->placeholderText(), QStringLiteral(u"Выберите серию ..."));
    // Nothing chosen: nothing happens.
    f.cxSpinEdit1->setValue(40);
    // With no entry chosen, UpdateSerieCombo must leave the typed X of 40 alone and Ok disabled.
    f.UpdateSerieCombo();
    EXPECT_EQ(f.cxSpinEdit1->value(), 40);
    EXPECT_FALSE(f.cxButton2->isEnabled());
    f.cxColorComboBox1->setCurrentIndex(1);
    // Closing the list stands in for the user's pick: "Ширина" ends at X 7, so X 8 is proposed and
    // Ok is enabled.
    f.cxColorComboBox1->hidePopup(); // the list closes
    EXPECT_EQ(f.cxSpinEdit1->value(), 8);
    EXPECT_TRUE(f.cxButton2->isEnabled());
    f.cxColorComboBox1->setCurrentIndex(0);
    // Entry 0 is the empty series, so the proposed X falls to 1.
    f.UpdateSerieCombo();
    EXPECT_EQ(f.cxSpinEdit1->value(), 1);
}

TEST(FormSerie, OkNeedsANameAndAColour)
{
    TFormSerie f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(u"Серия"));
    EXPECT_EQ(f.cxColorComboBox1->itemText(0), QStringLiteral(u"Выберите цвет"));
    EXPECT_FALSE(f.cxButton2->isEnabled());
    struct TCase
    {
        QString Name;
        bool ColourChosen;
        bool Ok;
    };
    // A name of spaces only counts as no name, while " Рост " with spaces around it passes, so the
    // name is trimmed before the check; entry 15 is a named colour and entry 0 is "Выберите цвет",
    // which means no colour.
    const TCase cases[] = {{QString(), true, false},
                           {QStringLiteral("   "), true, false},
                           {QStringLiteral(u"Рост"), false, false},
                           {QStringLiteral(u" Рост "), true, true}};
    for (const TCase &c : cases) {
        f.cxColorComboBox1->setCurrentIndex(c.ColourChosen ? 15 : 0);
        f.cxColorComboBox1->hidePopup();
        f.cxComboBox1->setEditText(c.Name);
        EXPECT_EQ(f.cxButton2->isEnabled(), c.Ok) << c.Name.toStdString() << c.ColourChosen;
    }
}

TEST(FormSerieEdit, ChoosingASeriesFillsNameAndColour)
{
    TFormSerieEdit f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(u"Редактирование серии"));
    f.ChartSerieItems = TwoSeries();
    FillSerieList(*f.cxColorComboBox2, f.ChartSerieItems);
    // Nothing is chosen yet, so UpdateX fills nothing and Ok stays disabled.
    f.UpdateX();
    EXPECT_FALSE(f.cxButton2->isEnabled());
    f.cxColorComboBox2->setCurrentIndex(1);
    f.cxColorComboBox2->hidePopup();
    EXPECT_EQ(f.cxTextEdit1->text(), QStringLiteral(u"Ширина"));
    EXPECT_EQ(f.cxColorComboBox1->ColorValue(), 0x00FF0000u);
    EXPECT_TRUE(f.cxButton2->isEnabled());
    // A colour that is not one of the named ones is listed as it is.
    f.ChartSerieItems[0].Color = 0x00123456;
    // The first series now holds a colour outside the named list; UpdateX must still show it, and
    // ColorValue gives it back unchanged.
    f.cxColorComboBox2->setCurrentIndex(0);
    f.UpdateX();
    EXPECT_EQ(f.cxColorComboBox1->ColorValue(), 0x00123456u);
}

TEST(FormChartPoints, ProposesTheNextXAndTakesOnlyTickedRows)
{
    TFormChartPoints f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(u"Координаты точек"));
    // SetSeries makes one ticked row per series, with Y 0 and the X after the series' last point:
    // 1 for "Высота" and 8 for "Ширина".
    f.SetSeries(TwoSeries());
    TGridDataController *rows = f.cxGrid6TableView1->DataController();
    ASSERT_EQ(rows->RecordCount(), 2);
    EXPECT_EQ(rows->Value(0, kNewPointX).toInt(), 1);
    EXPECT_EQ(rows->Value(1, kNewPointX).toInt(), 8);
    EXPECT_EQ(rows->Value(0, kNewPointY).toDouble(), 0.0);
    EXPECT_TRUE(rows->Value(0, kNewPointShown).toBool());
    EXPECT_EQ(rows->Value(1, kNewPointSerie).toString(), QStringLiteral(u"Ширина"));

    // With row 0 unticked, Ok takes only row 1, and its SerieIndex stays 1, the series' position,
    // not its place among the taken points.
    rows->SetValue(0, kNewPointShown, false);
    rows->SetValue(1, kNewPointY, 3.25);
    f.show();
    f.cxButton2->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(f.VarChartSerieItems.size(), 1);
    EXPECT_EQ(f.VarChartSerieItems[0].SerieIndex, 1u);
    EXPECT_EQ(f.VarChartSerieItems[0].X, 8);
    EXPECT_EQ(f.VarChartSerieItems[0].Y, 3.25L);

    // Empty cells count as 0.
    rows->SetValue(0, kNewPointShown, true);
    // Empty X and Y cells are read as 0; GetVarSerieItems is called directly here, without Ok.
    rows->SetValue(0, kNewPointX, QVariant());
    rows->SetValue(0, kNewPointY, QVariant());
    f.GetVarSerieItems();
    ASSERT_EQ(f.VarChartSerieItems.size(), 2);
    EXPECT_EQ(f.VarChartSerieItems[0].X, 0);
    EXPECT_EQ(f.VarChartSerieItems[0].Y, 0.0L);
    // A new filling empties the table first.
    f.SetSeries(TwoSeries().mid(0, 1));
    EXPECT_EQ(rows->RecordCount(), 1);
}

TEST(FormChartName, NameField)
{
    TFormChartName f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(u"График"));
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    // The handler plays the user: it types "Рост" and accepts, and DialogsShown records the dialog
    // by its object name.
    runner.DialogHandlers.push_back([](QDialog &d) {
        static_cast<TFormChartName &>(d).cxTextEdit1->setText(QStringLiteral(u"Рост"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(f.Execute(), int(QDialog::Accepted));
    EXPECT_EQ(f.cxTextEdit1->text(), QStringLiteral(u"Рост"));
    EXPECT_EQ(runner.DialogsShown, QStringList{QStringLiteral("FormChartName")});
}

TEST(FormChartPoints, AnXBeyondTheWholeNumberRangeIsRefusedNotWrapped)
{
    // The X cell takes up to 18 digits; a point's X is a 32-bit whole number.
    TFormChartPoints f;
    f.SetSeries(TwoSeries());
    TGridDataController *rows = f.cxGrid6TableView1->DataController();
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    // Each value lies just outside qint32: far above it, one below its minimum and one above its
    // maximum, so none may wrap into a valid X.
    const qlonglong cases[] = {5000000000LL, -2147483649LL, 2147483648LL};
    for (const qlonglong x : cases) {
        runner.Messages.clear();
        rows->SetValue(1, kNewPointX, x);
        // The result is reset each round, so an Accepted left over from an earlier round cannot
        // satisfy the check below.
        f.setResult(QDialog::Rejected);
        f.show();
        f.cxButton2->click();
        EXPECT_TRUE(f.isVisible()) << x; // stays open for the value to be mended
        EXPECT_NE(f.result(), int(QDialog::Accepted)) << x;
        ASSERT_EQ(runner.Messages.size(), 1) << x;
        EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Warning);
        // The warning names both the refused value and the series of its row, so the user can find
        // the cell.
        EXPECT_TRUE(runner.Messages[0].Text.contains(QString::number(x))) << runner.Messages[0].Text.toStdString();
        EXPECT_TRUE(runner.Messages[0].Text.contains(QStringLiteral(u"Ширина")));
    }
    // An unticked row's X is not taken and not looked at.
    rows->SetValue(1, kNewPointShown, false);
    runner.Messages.clear();
    // Row 1 is unticked now, so its out-of-range X is never read and only row 0 (series 0) is
    // taken.
    f.cxButton2->click();
    EXPECT_TRUE(runner.Messages.isEmpty());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(f.VarChartSerieItems.size(), 1);
    EXPECT_EQ(f.VarChartSerieItems[0].SerieIndex, 0u);

    // The limits themselves are points like any other.
    rows->SetValue(1, kNewPointShown, true);
    // Exactly qint32's minimum and maximum must pass unchanged.
    rows->SetValue(0, kNewPointX, qlonglong(-2147483648LL));
    rows->SetValue(1, kNewPointX, 2147483647);
    f.show();
    f.cxButton2->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_EQ(f.VarChartSerieItems.size(), 2);
    EXPECT_EQ(f.VarChartSerieItems[0].X, std::numeric_limits<qint32>::min());
    EXPECT_EQ(f.VarChartSerieItems[1].X, std::numeric_limits<qint32>::max());
}

// The series lists of the point and series-edit dialogs fill fields when the user closes them; the lists
// are hidden with their dialog on Ok, which is no choice of the user's and must not refill the fields.
TEST(FormChartCoordinates, OkKeepsTheTypedX)
{
    TFormChartCoordinates f;
    f.ChartSerieItems = TwoSeries();
    FillSerieList(*f.cxColorComboBox1, f.ChartSerieItems);
    f.show();
    f.cxColorComboBox1->setCurrentIndex(1);
    // Picking "Ширина" proposes X 8; the typed X of 20 and Y of 4.5 must then survive the list
    // being hidden along with the dialog on Ok.
    f.cxColorComboBox1->hidePopup(); // the user picks a series: X 8 is proposed
    ASSERT_EQ(f.cxSpinEdit1->value(), 8);
    f.cxSpinEdit1->setValue(20);
    f.cxSpinEdit2->setValue(4.5);
    f.cxButton2->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.cxSpinEdit1->value(), 20);
    EXPECT_EQ(f.cxSpinEdit2->value(), 4.5);
    EXPECT_EQ(f.cxColorComboBox1->currentIndex(), 1);
}

// A dot typed into the Y value (the number pad's key) is the decimal comma: "2.5" is 2,5, never 25.
TEST(FormChartCoordinates, ADotTypedIntoYIsTheDecimalComma)
{
    for (const char *typed : {"2.5", "2,5"}) {
        TFormChartCoordinates f;
        f.show();
        f.cxSpinEdit2->setFocus();
        // The old value is cleared first, so the typed text alone makes the value.
        f.cxSpinEdit2->selectAll();
        QTest::keyClick(f.cxSpinEdit2, Qt::Key_Delete);
        QTest::keyClicks(f.cxSpinEdit2, QString::fromLatin1(typed));
        // interpretText turns the typed text into the value without the focus leaving the field.
        f.cxSpinEdit2->interpretText();
        EXPECT_EQ(f.cxSpinEdit2->value(), 2.5) << typed;
    }
}

TEST(FormSerieEdit, OkKeepsTheTypedNameAndColour)
{
    TFormSerieEdit f;
    f.ChartSerieItems = TwoSeries();
    FillSerieList(*f.cxColorComboBox2, f.ChartSerieItems);
    f.cxColorComboBox2->setCurrentIndex(1);
    f.UpdateX();
    f.show();
    // The name and colour are changed after "Ширина" has filled them; Ok must not put them back
    // from the series.
    f.cxTextEdit1->setText(QStringLiteral(u"Ширина куста"));
    f.cxColorComboBox1->SetColorValue(0x0000FF00);
    f.cxButton2->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.cxTextEdit1->text(), QStringLiteral(u"Ширина куста"));
    EXPECT_EQ(f.cxColorComboBox1->ColorValue(), 0x0000FF00u);
}

// The several-points table under the program's skin: a click on "X" sorts by it with the arrow drawn, a
// value typed into that column leaves its row in place while the table is edited, and the X cell refuses a
// decimal comma beside the cell.
TEST(FormChartPoints, SortedByXItShowsTheArrowAndKeepsTheRowsWhileTyped)
{
    // The skin is applied only to the header, so the drawn sort arrow is the only change the two
    // grabs of the X section can show.
    TSkinStyle skin;
    TFormChartPoints f;
    TChartSerieItems series = TwoSeries();
    TChartSerieItem third;
    third.Name = QStringLiteral(u"Объём");
    series.append(third);
    // The third series has no points, so its proposed X is 1, like "Высота".
    f.SetSeries(series); // X proposed: 1, 8, 1
    f.show();
    QApplication::setActiveWindow(&f);
    TGridTable *table = f.cxGrid6->MasterTable();
    QHeaderView *header = table->horizontalHeader();
    header->setStyle(&skin);
    QApplication::processEvents();
    // The X column's header section in viewport coordinates; it is grabbed before the click to
    // compare against the sorted look.
    const QRect section(header->sectionViewportPosition(kNewPointX), 0, header->sectionSize(kNewPointX), header->height());
    const QImage unsorted = header->viewport()->grab(section).toImage();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section.center());
    QApplication::processEvents();
    ASSERT_EQ(f.cxGrid6TableView1->SortColumn(), kNewPointX);
    EXPECT_NE(header->viewport()->grab(section).toImage(), unsorted);

    // Rows by X: Высота 1, Объём 1, Ширина 8. Высота gets 30, the next row (Объём) 25.
    const QAbstractItemModel *model = table->model();
    ASSERT_EQ(model->index(0, kNewPointSerie).data().toString(), QStringLiteral(u"Высота"));
    table->setFocus();
    table->setCurrentIndex(model->index(0, kNewPointX));
    // F2 opens the cell's editor, which takes the focus, so the editor is found as the focused
    // widget.
    QTest::keyClick(table, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("30"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // After "Высота" takes 30, Down must reach "Объём"; if the rows were sorted again at once, a
    // different row would follow.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_F2);
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2,5"));
    // The comma is refused in the X cell, so "2,5" arrives as 25, and a tooltip tells that a whole
    // number is wanted.
    EXPECT_EQ(editor->text(), QStringLiteral("25"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral(u"целое число")));
    QToolTip::hideText();
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    const TGridDataController *rows = f.cxGrid6TableView1->DataController();
    // The controller keeps rows in filling order (Высота, Ширина, Объём), whatever order the
    // sorted view shows.
    EXPECT_EQ(rows->Value(0, kNewPointX).toInt(), 30);
    EXPECT_EQ(rows->Value(2, kNewPointX).toInt(), 25);
    EXPECT_EQ(rows->Value(1, kNewPointX).toInt(), 8);
    f.hide();
}

// A series or colour picked from the open list (the list closes before it takes the pick) or stepped to with
// the keys in the closed list is what the dialog works on at once.
TEST(ChartDialogs, APickFromTheListOrByKeysIsTakenAtOnce)
{
    // Opens the list, steps down for a positive count or up for a negative one, and confirms with
    // Return; the asserts make sure the popup really opened and closed.
    auto pickFromList = [](TColorComboBox *list, int steps) {
        list->showPopup();
        QApplication::processEvents();
        QAbstractItemView *popup = list->view();
        ASSERT_TRUE(popup->isVisible());
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(popup, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_FALSE(popup->isVisible());
    };

    TFormSerieEdit edit;
    edit.ChartSerieItems = TwoSeries();
    FillSerieList(*edit.cxColorComboBox2, edit.ChartSerieItems);
    // The edit starts on series 0, so a pick of series 1 must visibly replace the name and colour.
    edit.cxColorComboBox2->setCurrentIndex(0);
    edit.UpdateX();
    edit.show();
    QApplication::setActiveWindow(&edit);
    pickFromList(edit.cxColorComboBox2, 1);
    ASSERT_EQ(edit.cxColorComboBox2->currentIndex(), 1);
    // Ok would otherwise give the second series the first one's name and colour.
    EXPECT_EQ(edit.cxTextEdit1->text(), QStringLiteral(u"Ширина"));
    EXPECT_EQ(edit.cxColorComboBox1->ColorValue(), 0x00FF0000u);
    edit.cxColorComboBox2->setFocus();
    // Up on the closed list changes the entry without any popup, and the name and colour must
    // follow at once.
    QTest::keyClick(edit.cxColorComboBox2, Qt::Key_Up);
    ASSERT_EQ(edit.cxColorComboBox2->currentIndex(), 0);
    EXPECT_EQ(edit.cxTextEdit1->text(), QStringLiteral(u"Высота"));
    EXPECT_EQ(edit.cxColorComboBox1->ColorValue(), 0x000000FFu);
    edit.hide();

    TFormChartCoordinates point;
    point.ChartSerieItems = TwoSeries();
    FillSerieList(*point.cxColorComboBox1, point.ChartSerieItems);
    point.show();
    QApplication::setActiveWindow(&point);
    point.cxColorComboBox1->setFocus();
    // With no entry chosen, Down selects the first series, which proposes X 1 and enables Ok.
    QTest::keyClick(point.cxColorComboBox1, Qt::Key_Down); // nothing chosen: the first series
    ASSERT_EQ(point.cxColorComboBox1->currentIndex(), 0);
    EXPECT_EQ(point.cxSpinEdit1->value(), 1);
    EXPECT_TRUE(point.cxButton2->isEnabled());
    pickFromList(point.cxColorComboBox1, 1);
    ASSERT_EQ(point.cxColorComboBox1->currentIndex(), 1);
    EXPECT_EQ(point.cxSpinEdit1->value(), 8);
    point.hide();

    TFormSerie serie;
    serie.cxComboBox1->setEditText(QStringLiteral(u"Рост"));
    serie.cxColorComboBox1->setCurrentIndex(1);
    serie.cxColorComboBox1->hidePopup();
    serie.show();
    QApplication::setActiveWindow(&serie);
    ASSERT_TRUE(serie.cxButton2->isEnabled());
    // One step up from colour entry 1 reaches the no-colour entry, which must disable Ok even
    // though a name is typed.
    pickFromList(serie.cxColorComboBox1, -1); // "Выберите цвет": no colour
    ASSERT_EQ(serie.cxColorComboBox1->currentIndex(), 0);
    EXPECT_FALSE(serie.cxButton2->isEnabled());
    serie.cxColorComboBox1->setFocus();
    // Down from the no-colour entry picks a colour again, so Ok is enabled once more.
    QTest::keyClick(serie.cxColorComboBox1, Qt::Key_Down);
    EXPECT_TRUE(serie.cxButton2->isEnabled());
    serie.hide();
}
