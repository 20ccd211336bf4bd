#include "ProjectTabFixture.h"

#include "engine/store/ChartMemory.h"
#include "engine/engine/JournalColumns.h"
#include "platform/chart/ChartModel.h"
#include "platform/grid/GridWidgets.h"
#include "platform/pages/PageChangeGuard.h"
#include "ui/dialogs/ChartDialogs.h"
#include "ui/dialogs/ColorComboBox.h"
#include "ui/dialogs/DialogFocus.h"
#include "platform/edits/NumberFieldRefusals.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace sprout;
using namespace sprout::journalcols;
using namespace tabtest;

namespace {

struct ChartsTab : ProjectTab
{
    TSproutholdCharts StoredCharts() const
    {
        TSproutholdChartMemory memory;
        EXPECT_TRUE(memory.LoadFromFile(File("charts.dat")));
        return memory.Charts;
    }
    TGridDataController *Charts() { return w.cxGrid7TableView1->DataController(); }
    TGridDataController *Series() { return w.cxGrid6TableView1->DataController(); }
    void NewChart(const QString &name)
    {
        Answer<TFormChartName>([name](TFormChartName &f) { f.cxTextEdit1->setText(name); });
        w.dxBarButton140->trigger();
    }
    void NewSerie(const QString &name, quint32 color)
    {
        Answer<TFormSerie>([=](TFormSerie &f) {
            f.cxComboBox1->setEditText(name);
            f.cxColorComboBox1->SetColorValue(color);
        });
        w.dxBarButton147->trigger();
    }
    void AddPoint(int serie, int x, double y)
    {
        Answer<TFormChartCoordinates>([=](TFormChartCoordinates &f) {
            f.cxColorComboBox1->setCurrentIndex(serie);
            f.cxSpinEdit1->setValue(x);
            f.cxSpinEdit2->setValue(y);
        });
        w.dxBarButton139->trigger();
    }
    // The enabled states in the order of the enable table.
    std::vector<bool> Enabled()
    {
        return {w.cxGrid7NavigatorButtons[1]->isEnabled(), w.cxGrid7NavigatorButtons[2]->isEnabled(),
                w.cxGrid6NavigatorButtons[0]->isEnabled(), w.cxGrid6NavigatorButtons[1]->isEnabled(),
                w.cxGrid6NavigatorButtons[2]->isEnabled(), w.dxBarButton147->isEnabled(),
                w.dxBarButton149->isEnabled(),             w.dxBarButton148->isEnabled(),
                w.dxBarButton146->isEnabled(),             w.dxBarButton139->isEnabled(),
                w.dxBarButton150->isEnabled(),             w.dxBarButton151->isEnabled(),
                w.dxBarButton152->isEnabled(),             w.dxBarButton157->isEnabled()};
    }
};

std::vector<bool> Expected(bool c, bool s, bool f, bool p)
{
    return {c, c, c, c && s, c && f, c, c, c, c, c && s, c && s, c && s, c && f, f && p};
}

} // namespace

TEST_F(ChartsTab, UpdateChartButtonsFollowsTheFocus)
{
    Create();
    w.UpdateChartButtons();
    EXPECT_EQ(Enabled(), Expected(false, false, false, false)) << "no chart";
    EXPECT_TRUE(w.dxBarButton140->isEnabled());
    EXPECT_TRUE(w.dxBarButton141->isEnabled());
    NewChart(QStringLiteral(u"Рост"));
    EXPECT_EQ(Enabled(), Expected(true, false, false, false)) << "chart without series";
    NewSerie(QStringLiteral(u"Высота"), 0x000000FF);
    Series()->SetFocusedRecordIndex(-1);
    w.UpdateChartButtons();
    EXPECT_EQ(Enabled(), Expected(true, true, false, false)) << "series, none focused";
    w.cxGrid6TableView1->FocusRecord(Series(), 0);
    w.UpdateChartButtons();
    EXPECT_EQ(Enabled(), Expected(true, true, true, false)) << "series focused";
    AddPoint(0, 3, 1.5);
    w.cxGrid6TableView1->FocusRecord(Series(), 0);
    w.cxGrid6TableView2->FocusRecord(Series()->DetailDataController(0), 0);
    w.UpdateChartButtons();
    EXPECT_EQ(Enabled(), Expected(true, true, true, true)) << "point focused";
    // The menus ask for the update when they open.
    // Without a focused chart only the point command can stay, for the series list still shown.
    Charts()->SetFocusedRecordIndex(-1);
    emit w.dxBarPopupMenu2->aboutToShow();
    EXPECT_EQ(Enabled(), Expected(false, true, true, true));
}

TEST_F(ChartsTab, ANewChartTakesTheAxisFieldsAndShowingOneNeverStoresIt)
{
    Create();
    EXPECT_EQ(w.cxBarEditItemYaxis->value(), 250.0);
    EXPECT_EQ(w.cxBarEditItemXaxis->value(), 30);
    NewChart(QStringLiteral(u"Первый"));
    TSproutholdCharts charts = StoredCharts();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0].ChartName, QStringLiteral(u"Первый"));
    EXPECT_EQ(charts[0].YAxisMaxView, 250.0L);
    EXPECT_EQ(charts[0].XAxisMaxView, 30u);

    // Typing in an axis field stores the focused chart's maxima at once.
    w.cxBarEditItemXaxis->setValue(45);
    w.cxBarEditItemYaxis->setValue(120);
    charts = StoredCharts();
    EXPECT_EQ(charts[0].XAxisMaxView, 45u);
    EXPECT_EQ(charts[0].YAxisMaxView, 120.0L);
    NewChart(QStringLiteral(u"Второй"));
    ASSERT_EQ(Charts()->FocusedRecordIndex(), 1);
    w.cxBarEditItemXaxis->setValue(30);
    w.cxBarEditItemYaxis->setValue(250);
    EXPECT_EQ(StoredCharts()[1].XAxisMaxView, 30u);

    // A dot typed into the Y field is the decimal comma: "120.5" is stored as 120,5, never 1205.
    w.cxBarEditItemYaxis->setFocus();
    w.cxBarEditItemYaxis->selectAll();
    QTest::keyClick(w.cxBarEditItemYaxis, Qt::Key_Delete);
    QTest::keyClicks(w.cxBarEditItemYaxis, QStringLiteral("120.5"));
    EXPECT_EQ(StoredCharts()[1].YAxisMaxView, 120.5L);
    w.cxBarEditItemYaxis->setValue(250);

    // Focusing the first chart loads its maxima and writes nothing.
    ASSERT_TRUE(QFile::remove(File("charts.dat")));
    w.cxGrid7TableView1->FocusRecord(Charts(), 0);
    EXPECT_EQ(w.cxBarEditItemXaxis->value(), 45);
    EXPECT_EQ(w.cxBarEditItemYaxis->value(), 120.0);
    w.cxGrid7TableView1->FocusRecord(Charts(), 1);
    EXPECT_EQ(w.cxBarEditItemXaxis->value(), 30);
    EXPECT_EQ(w.cxBarEditItemYaxis->value(), 250.0);
    EXPECT_FALSE(QFileInfo::exists(File("charts.dat")));
    ASSERT_EQ(w.ChartView->PaneCount(), 1);
}

TEST_F(ChartsTab, ChartCommandsReadBackFromTheFile)
{
    Create();
    NewChart(QStringLiteral(u"Рост"));
    NewChart(QStringLiteral(u"Влажность"));
    // Rename keeps the maxima shown in the axis fields.
    w.cxBarEditItemXaxis->setValue(60);
    Answer<TFormChartName>([](TFormChartName &f) {
        EXPECT_EQ(f.cxTextEdit1->text(), QStringLiteral(u"Влажность"));
        f.cxTextEdit1->setText(QStringLiteral(u"Полив"));
    });
    w.dxBarButton148->trigger();
    TSproutholdCharts charts = StoredCharts();
    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(charts[1].ChartName, QStringLiteral(u"Полив"));
    EXPECT_EQ(charts[1].XAxisMaxView, 60u);
    EXPECT_EQ(Charts()->Value(1, kChartName).toString(), QStringLiteral(u"Полив"));

    // Delete asks; No keeps the chart, Yes deletes it.
    runner.MessageAnswers = {mbNo, mbYes};
    w.dxBarButton146->trigger();
    EXPECT_EQ(StoredCharts().size(), 2);
    w.cxGrid7NavigatorButtons[2]->click();
    charts = StoredCharts();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0].ChartName, QStringLiteral(u"Рост"));
    ASSERT_EQ(runner.Messages.size(), 2);
    EXPECT_EQ(runner.Messages[0].Caption, QStringLiteral(u"Подтверждение удаления"));
    EXPECT_EQ(runner.Messages[0].Text, QStringLiteral(u"Удалить выбранный график?"));
}

TEST_F(ChartsTab, SeriesAndPointCommandsReadBackFromTheFile)
{
    Create();
    NewChart(QStringLiteral(u"Рост"));
    // The series dialog starts with entry 15 of its colours and an empty name.
    Answer<TFormSerie>([](TFormSerie &f) {
        EXPECT_EQ(f.cxColorComboBox1->currentIndex(), 15);
        EXPECT_TRUE(f.cxComboBox1->currentText().isEmpty());
        f.cxComboBox1->setEditText(QStringLiteral(u"Высота"));
        f.cxColorComboBox1->SetColorValue(0x000000FF);
    });
    w.dxBarButton147->trigger();
    NewSerie(QStringLiteral(u"Ширина"), 0x00FF0000);
    TSproutholdCharts charts = StoredCharts();
    ASSERT_EQ(charts[0].SerieItems.size(), 2);
    EXPECT_EQ(charts[0].SerieItems[1].Name, QStringLiteral(u"Ширина"));
    EXPECT_EQ(charts[0].SerieItems[1].Color, 0x00FF0000);

    // One point: the dialog proposes the X after the focused series' last point.
    w.cxGrid6TableView1->FocusRecord(Series(), 1);
    Answer<TFormChartCoordinates>([](TFormChartCoordinates &f) {
        EXPECT_EQ(f.cxColorComboBox1->currentIndex(), 1);
        EXPECT_EQ(f.cxSpinEdit1->value(), 1);
        EXPECT_TRUE(f.cxButton2->isEnabled());
        f.cxSpinEdit2->setValue(4.5);
    });
    w.dxBarButton139->trigger();
    charts = StoredCharts();
    ASSERT_EQ(charts[0].SerieItems[1].PointItems.size(), 1);
    EXPECT_EQ(charts[0].SerieItems[1].PointItems[0].XValue, 1);
    EXPECT_EQ(charts[0].SerieItems[1].PointItems[0].YValue, 4.5L);

    // Several points: X after the last point and Y 0 proposed; the unticked row adds nothing.
    Answer<TFormChartPoints>([](TFormChartPoints &f) {
        TGridDataController *rows = f.cxGrid6TableView1->DataController();
        EXPECT_EQ(rows->RecordCount(), 2);
        EXPECT_EQ(rows->Value(0, kNewPointX).toInt(), 1);
        EXPECT_EQ(rows->Value(1, kNewPointX).toInt(), 2);
        EXPECT_EQ(rows->Value(1, kNewPointY).toDouble(), 0.0);
        rows->SetValue(0, kNewPointShown, false);
        rows->SetValue(1, kNewPointY, 7.0);
        f.GetVarSerieItems();
    });
    w.dxBarButton150->trigger();
    charts = StoredCharts();
    EXPECT_TRUE(charts[0].SerieItems[0].PointItems.isEmpty());
    ASSERT_EQ(charts[0].SerieItems[1].PointItems.size(), 2);
    EXPECT_EQ(charts[0].SerieItems[1].PointItems[1].XValue, 2);
    EXPECT_EQ(charts[0].SerieItems[1].PointItems[1].YValue, 7.0L);

    // Edit series: the focused one chosen, its name and colour shown.
    w.cxGrid6TableView1->FocusRecord(Series(), 1);
    Answer<TFormSerieEdit>([](TFormSerieEdit &f) {
        EXPECT_EQ(f.cxColorComboBox2->currentIndex(), 1);
        EXPECT_EQ(f.cxTextEdit1->text(), QStringLiteral(u"Ширина"));
        EXPECT_EQ(f.cxColorComboBox1->ColorValue(), 0x00FF0000u);
        f.cxTextEdit1->setText(QStringLiteral(u"Объём"));
        f.cxColorComboBox1->SetColorValue(0x0000FF00);
    });
    w.dxBarButton151->trigger();
    charts = StoredCharts();
    EXPECT_EQ(charts[0].SerieItems[1].Name, QStringLiteral(u"Объём"));
    EXPECT_EQ(charts[0].SerieItems[1].Color, 0x0000FF00);

    // Delete point, then series; each asks first.
    w.cxGrid6TableView1->FocusRecord(Series(), 1);
    w.cxGrid6TableView2->FocusRecord(Series()->DetailDataController(1), 0);
    runner.MessageAnswers = {mbYes, mbNo, mbYes};
    w.dxBarButton157->trigger();
    charts = StoredCharts();
    ASSERT_EQ(charts[0].SerieItems[1].PointItems.size(), 1);
    EXPECT_EQ(charts[0].SerieItems[1].PointItems[0].XValue, 2);
    w.cxGrid6TableView1->FocusRecord(Series(), 0);
    w.dxBarButton152->trigger();
    EXPECT_EQ(StoredCharts()[0].SerieItems.size(), 2);
    w.dxBarButton152->trigger();
    charts = StoredCharts();
    ASSERT_EQ(charts[0].SerieItems.size(), 1);
    EXPECT_EQ(charts[0].SerieItems[0].Name, QStringLiteral(u"Объём"));
    QStringList texts;
    for (const auto &m : runner.Messages)
        texts << m.Text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral(u"Удалить выбранную точку?"), QStringLiteral(u"Удалить выбранную серию?"),
                                  QStringLiteral(u"Удалить выбранную серию?")}));
}

TEST_F(ChartsTab, OptionButtonsAndTheShownBoxChangeTheDrawing)
{
    Create();
    NewChart(QStringLiteral(u"Рост"));
    NewSerie(QStringLiteral(u"Высота"), 0x000000FF);
    ASSERT_EQ(w.ChartView->PaneCount(), 1);
    EXPECT_TRUE(w.ChartView->Pane(0)->XGrid.Visible);
    w.dxBarButton145->trigger(); // "Сетка X" up
    EXPECT_FALSE(w.MioVerdello->ChartXGridVisible);
    EXPECT_FALSE(w.ChartView->Pane(0)->XGrid.Visible);
    w.dxBarButton185->trigger(); // "Значения" down
    EXPECT_TRUE(w.ChartView->Pane(0)->Series[0].ShowValues);
    // The shown box hides the drawn series only.
    w.cxGrid6TableView1->PostEditValue(Series(), 0, kSerieVisible, false);
    EXPECT_FALSE(w.ChartView->Pane(0)->Series[0].Visible);
}

// Feeding chart ---------------------------------------------------------------------------------------------

TEST_F(ChartsTab, FeedingChartPageAndOptions)
{
    Create();
    ASSERT_TRUE(w.MioVerdello->NewSoil(QStringLiteral(u"Азот"), QStringLiteral(u"мл")));
    ASSERT_TRUE(w.MioVerdello->NewPlant(QStringLiteral(u"Томат"), QStringLiteral(u"Корень"), Days(kStart),
                                        Days(kStart.addDays(29)), QStringLiteral(u"Вегитация"), 2));
    TGridDataController *plants = w.cxGridTableView4->DataController();
    plants->SetFocusedRecordIndex(-1);
    plants->DeleteAllRecords();
    // Turning to the page with no plant focused rebuilds the lists; the chart stays empty.
    ASSERT_TRUE(w.cxPageControl3Guard->RequestPage(1));
    EXPECT_EQ(w.cxPageControl3->currentIndex(), 1);
    ASSERT_EQ(plants->RecordCount(), 1);
    EXPECT_EQ(plants->Value(0, kWateringPlantName).toString(), QStringLiteral(u"Томат"));
    EXPECT_EQ(w.WateringChartView->PaneCount(), 0);

    // "Прицел" changes the drawing only while a plant is focused; it is recorded either way.
    w.MioVerdello->LoadWateringChart(0);
    ASSERT_EQ(w.WateringChartView->PaneCount(), 1);
    w.dxBarButton186->trigger();
    EXPECT_TRUE(w.MioVerdello->WateringChartCrossVisible);
    EXPECT_FALSE(w.WateringChartView->Pane(0)->Crosshair.Visible);
    w.cxGridTableView4->FocusRecord(plants, 0);
    EXPECT_TRUE(w.WateringChartView->Pane(0)->Crosshair.Visible);
    w.dxBarButton186->trigger();
    EXPECT_FALSE(w.WateringChartView->Pane(0)->Crosshair.Visible);

    // "Сетка X" shows the X grid at once and in every later drawing.
    w.dxBarButton188->trigger();
    EXPECT_TRUE(w.WateringChartView->Pane(0)->XGrid.Visible);
    w.cxGridTableView4->ClickCell(plants, 0, kWateringPlantRoots);
    EXPECT_TRUE(w.WateringChartView->Pane(0)->XGrid.Visible);
    w.cxBarEditItem3->setValue(40);
    EXPECT_EQ(w.WateringChartView->Pane(0)->XRange.Maximum, 40.0);
    w.cxBarEditItem1->setValue(55);
    EXPECT_EQ(w.WateringChartView->Pane(0)->Series[0].YMaximum, 55.0);
    w.dxBarButton189->trigger();
    EXPECT_TRUE(w.WateringChartView->Pane(0)->Series[0].ShowValues);
    // The "Показ" box hides that fertiliser's line.
    w.cxGrid11TableView1->PostEditValue(plants->DetailDataController(0), 0, kWateringSerieVisible, false);
    EXPECT_FALSE(w.WateringChartView->Pane(0)->Series[0].Visible);

    // Changing "Ось X" with no chart drawn records only the value for the next drawing.
    plants->SetFocusedRecordIndex(-1);
    EXPECT_EQ(w.WateringChartView->PaneCount(), 0);
    w.cxBarEditItem3->setValue(20);
    EXPECT_EQ(w.MioVerdello->WateringChartXVal, 20);
}

// A click on a plant of the list draws that plant's chart once: the press focuses the plant and draws it, the
// release adds nothing; a click on the plant already shown draws it again.
TEST_F(ChartsTab, AClickOnAPlantDrawsItsFeedingChartOnce)
{
    Create();
    ASSERT_TRUE(w.MioVerdello->NewSoil(QStringLiteral(u"Азот"), QStringLiteral(u"мл")));
    for (const QString &name : {QStringLiteral(u"Томат"), QStringLiteral(u"Перец")})
        ASSERT_TRUE(w.MioVerdello->NewPlant(name, QStringLiteral(u"Корень"), Days(kStart), Days(kStart.addDays(29)),
                                            QStringLiteral(u"Вегитация"), 2));
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.cxPageControl3Guard->RequestPage(1));
    QCoreApplication::processEvents();
    TGridControl *grid = w.GridOf(w.cxGridTableView4);
    TGridTable *table = grid->MasterTable();
    ASSERT_EQ(w.cxGridTableView4->DataController()->RecordCount(), 2);
    int drawn = 0;
    QObject::connect(w.WateringChartView, &TChartView::Changed, &w, [&] { ++drawn; });
    const auto click = [&](int plant) {
        drawn = 0;
        const QRect row = table->visualRect(grid->Model()->IndexOfRecord(-1, plant, kWateringPlantName));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
        QCoreApplication::processEvents();
        return drawn;
    };
    const auto title = [&] {
        return w.WateringChartView->PaneCount() > 0 ? w.WateringChartView->Pane(0)->Title.Text : QString();
    };
    EXPECT_EQ(click(1), 1);
    EXPECT_EQ(w.cxGridTableView4->DataController()->FocusedRecordIndex(), 1);
    EXPECT_EQ(title(), QStringLiteral(u"Перец"));
    EXPECT_EQ(click(1), 1); // the plant shown: drawn again
    EXPECT_EQ(click(0), 1);
    EXPECT_EQ(title(), QStringLiteral(u"Томат"));
    // A click from the program (no press of the mouse) that moves the focus draws once as well.
    drawn = 0;
    w.cxGridTableView4->ClickCell(w.cxGridTableView4->DataController(), 1, kWateringPlantRoots);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(title(), QStringLiteral(u"Перец"));
}

TEST_F(ChartsTab, DeletingAChartShowsTheMaximaOfTheChartNowShown)
{
    Create();
    NewChart(QStringLiteral(u"Рост")); // 250 and 30
    NewChart(QStringLiteral(u"Полив"));
    w.cxBarEditItemYaxis->setValue(100); // stored for "Полив"
    w.cxBarEditItemXaxis->setValue(10);
    w.cxGrid7TableView1->FocusRecord(Charts(), 0);
    ASSERT_EQ(w.cxBarEditItemYaxis->value(), 250.0);

    runner.MessageAnswers = {mbYes};
    w.dxBarButton146->trigger();
    ASSERT_EQ(StoredCharts().size(), 1);
    ASSERT_EQ(Charts()->FocusedRecordIndex(), 0);
    ASSERT_EQ(w.ChartView->PaneCount(), 1);
    // The fields show the maxima of the chart that took the focus, and storing nothing by it.
    EXPECT_EQ(w.cxBarEditItemYaxis->value(), 100.0);
    EXPECT_EQ(w.cxBarEditItemXaxis->value(), 10);
    EXPECT_EQ(StoredCharts()[0].YAxisMaxView, 100.0L);
    // A change of one field keeps that chart's other maximum.
    w.cxBarEditItemXaxis->setValue(12);
    const TSproutholdCharts charts = StoredCharts();
    EXPECT_EQ(charts[0].ChartName, QStringLiteral(u"Полив"));
    EXPECT_EQ(charts[0].XAxisMaxView, 12u);
    EXPECT_EQ(charts[0].YAxisMaxView, 100.0L);
}

// Point after point through "Точка": the series the last point went to stays chosen, so "Ok" stays enabled,
// and the dialog opens on the X to type, which takes no decimal comma without saying why.
TEST_F(ChartsTab, ThePointDialogKeepsItsSeriesAndOpensOnTheX)
{
    InstallDialogFocus();
    ExplainRefusedNumberKeys(); // as the program does at start
    Create();
    NewChart(QStringLiteral(u"Рост"));
    NewSerie(QStringLiteral(u"Высота"), 0x000000FF);
    NewSerie(QStringLiteral(u"Ширина"), 0x00FF0000);
    w.cxGrid6TableView1->FocusRecord(Series(), 1);
    for (int point = 1; point <= 3; ++point) {
        SCOPED_TRACE(point);
        Answer<TFormChartCoordinates>([point](TFormChartCoordinates &f) {
            EXPECT_EQ(f.cxColorComboBox1->currentIndex(), 1);
            EXPECT_TRUE(f.cxButton2->isEnabled());
            EXPECT_EQ(f.cxSpinEdit1->value(), point);
            f.show();
            QApplication::setActiveWindow(&f);
            QApplication::processEvents();
            EXPECT_TRUE(f.cxSpinEdit1->hasFocus());
            QTest::keyClicks(f.cxSpinEdit2, QString::number(point * 10));
            f.hide();
        });
        w.dxBarButton139->trigger();
    }
    const TSproutholdCharts charts = StoredCharts();
    ASSERT_EQ(charts[0].SerieItems[1].PointItems.size(), 3);
    EXPECT_TRUE(charts[0].SerieItems[0].PointItems.isEmpty());

    Answer<TFormChartCoordinates>([](TFormChartCoordinates &f) {
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        QTest::keyClicks(f.cxSpinEdit1, QStringLiteral("3,"));
        EXPECT_EQ(f.cxSpinEdit1->value(), 3);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral(u"целое число"))) << QToolTip::text().toStdString();
        QToolTip::hideText();
        f.hide();
    }, QDialog::Rejected);
    w.dxBarButton139->trigger();
}

// The series list is filled anew after a series is changed or a point deleted: the series the grower worked
// on stays focused (with the point after the deleted one), so the next "Точка" or "Удалить точку" goes to it
// and not to the first series.
TEST_F(ChartsTab, TheSeriesWorkedOnStaysFocusedAfterItsChangeOrAPointDeleted)
{
    Create();
    NewChart(QStringLiteral(u"Рост"));
    NewSerie(QStringLiteral(u"Высота"), 0x000000FF);
    NewSerie(QStringLiteral(u"Ширина"), 0x00FF0000);
    w.cxGrid6TableView1->FocusRecord(Series(), 1);
    for (int x = 1; x <= 3; ++x)
        AddPoint(1, x, x * 1.5);
    ASSERT_EQ(StoredCharts()[0].SerieItems[1].PointItems.size(), 3);

    w.cxGrid6TableView1->FocusRecord(Series(), 1);
    Answer<TFormSerieEdit>([](TFormSerieEdit &f) {
        f.show();
        QApplication::setActiveWindow(&f);
        f.cxTextEdit1->setFocus();
        f.cxTextEdit1->selectAll();
        QTest::keyClicks(f.cxTextEdit1, QStringLiteral("Volume"));
        f.hide();
    });
    QTest::mouseClick(w.cxGrid6NavigatorButtons[1], Qt::LeftButton);
    ASSERT_EQ(StoredCharts()[0].SerieItems[1].Name, QStringLiteral("Volume"));
    EXPECT_EQ(Series()->FocusedRecordIndex(), 1);
    int chosen = -1;
    Answer<TFormChartCoordinates>([&chosen](TFormChartCoordinates &f) { chosen = f.cxColorComboBox1->currentIndex(); },
                                  QDialog::Rejected);
    w.dxBarButton139->trigger();
    EXPECT_EQ(chosen, 1);

    w.cxGrid6TableView2->FocusRecord(Series()->DetailDataController(1), 0);
    runner.MessageAnswers = {mbYes, mbYes};
    w.dxBarButton157->trigger();
    ASSERT_EQ(StoredCharts()[0].SerieItems[1].PointItems.size(), 2);
    EXPECT_EQ(Series()->FocusedRecordIndex(), 1);
    EXPECT_EQ(Series()->DetailDataController(1)->FocusedRecordIndex(), 0);
    EXPECT_TRUE(w.dxBarButton157->isEnabled());
    w.dxBarButton157->trigger();
    const TSproutholdCharts charts = StoredCharts();
    ASSERT_EQ(charts[0].SerieItems[1].PointItems.size(), 1);
    EXPECT_EQ(charts[0].SerieItems[1].PointItems[0].XValue, 3);
}
