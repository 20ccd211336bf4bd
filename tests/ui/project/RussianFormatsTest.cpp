// The journal on a system whose locale is English: it still writes numbers and dates the Russian way
// (decimal comma, dd.mm.yyyy, Russian day and month names) and reads "1,5" as one and a half. The test
// runs again in a child process whose environment sets the English locale, and sets up the program's
// formats there as the program's start does.
#include "ui/main/FormMain.h"
#include "ui/main/MainDialogs.h"
#include "ui/project/FormProjectView.h"
#include "ChildRun.h"
#include "EngineResultMessage.h"
#include "FixedClock.h"
#include "ScriptedUiRunner.h"

#include "engine/engine/JournalColumns.h"
#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/DateTimeText.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"
#include "platform/os/ProgramFormats.h"
#include "platform/scheduler/DateNavigator.h"
#include "platform/scheduler/SchedulerView.h"
#include "platform/seams/Clock.h"
#include "platform/base/DayCount.h"
#include "platform/seams/UiRunner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>

using namespace sprout;

namespace {

// A paint device that keeps the texts drawn on it, to read what a widget paints.
class TTextRecorder : public QPaintDevice
{
public:
    explicit TTextRecorder(QSize size) : fSize(size), fEngine(this) {}
    QPaintEngine *paintEngine() const override { return &fEngine; }
    QStringList Texts;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return fSize.width();
        case PdmHeight: return fSize.height();
        case PdmWidthMM: return fSize.width() / 4;
        case PdmHeightMM: return fSize.height() / 4;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        explicit TEngine(TTextRecorder *owner) : QPaintEngine(AllFeatures), fOwner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { fOwner->Texts << item.text(); }
        Type type() const override { return User; }

    private:
        TTextRecorder *fOwner;
    };
    QSize fSize;
    mutable TEngine fEngine;
};

QStringList PaintedTexts(QWidget *widget, QSize size)
{
    widget->resize(size);
    TTextRecorder recorder(size);
    widget->render(&recorder);
    return recorder.Texts;
}

double Days(const QDate &d) { return daycount::FromDateTime(QDateTime(d, QTime(0, 0))); }

// The child's start as the program's: the system's locale is in effect (English here), then the
// program's own formats are set up.
void StartAsTheProgramDoes()
{
    QLocale::setDefault(QLocale::system());
    ASSERT_EQ(QLocale().language(), QLocale::English) << "the child did not get the English locale";
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    UseProgramFormats();
}

} // namespace

TEST(RussianFormats, TheJournalUnderAnEnglishSystemLocale)
{
    if (!sprouttest::InChildRun()) {
        QString output;
        EXPECT_TRUE(sprouttest::RunAgainInChild(sprouttest::EnglishSystemLocale(), &output)) << output.toStdString();
        return;
    }
    StartAsTheProgramDoes();

    TFixedClock clock(QDateTime(QDate(2014, 6, 3), QTime(12, 0)));
    TScopedClock clockScope(clock);
    TScriptedUiRunner runner;
    TScopedUiRunner runnerScope(runner);
    TFormMain main;
    main.MakeDialogs();
    TFormProjectView w;
    w.MioVerdello->ProjectName = QStringLiteral(u"Формат %1").arg(QCoreApplication::applicationPid());
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(w.NewProject(Days(QDate(2014, 6, 1)), 5), error)) << error.toStdString();

    // Numbers: a lamp of 600 W on for 18 hours on the second day.
    ASSERT_TRUE(w.MioVerdello->NewDevice(QStringLiteral(u"Лампа"), 600));
    ASSERT_TRUE(w.MioVerdello->SetDeviceTimetable(0, Days(QDate(2014, 6, 2)), 1080, true));
    TGridDataController *days = w.cxGridTimetable->DataController();
    EXPECT_EQ(days->Value(1, journalcols::kDayPower).toString().toStdString(), "10,8 кВат/день");
    EXPECT_EQ(FormatGridFloat(2.25).toStdString(), "2,25");

    // Dates: dd.mm.yyyy and Russian names.
    EXPECT_EQ(DateToStr(Days(QDate(2014, 6, 1))).toStdString(), "01.06.2014");
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd, d mmmm yyyy"), Days(QDate(2014, 6, 1))).toStdString(),
              "Воскресенье, 1 Июнь 2014");
    EXPECT_EQ(FormatGridDate(QDate(2014, 6, 2), QString()).toStdString(), "Пн. 02.06.2014");
    auto *dateEdit = main.FormNewProject->findChild<QDateEdit *>(QStringLiteral("cxDateEdit1"));
    ASSERT_NE(dateEdit, nullptr);
    dateEdit->setDate(QDate(2014, 6, 1));
    EXPECT_EQ(dateEdit->text().toStdString(), "01.06.2014");

    // The moon tab of the first day.
    days->SetFocusedRecordIndex(1);
    days->SetFocusedRecordIndex(0);
    auto *moonDays = w.findChild<QLabel *>(QStringLiteral("cxLabel7"));
    ASSERT_NE(moonDays, nullptr);
    EXPECT_EQ(moonDays->text().toStdString(), "01.06.2014  -  02.06.2014  /  3,22  -  4,22  лунный день");

    // The calendar: the month view's day names and the navigator's month titles.
    w.cxScheduler1->SetActiveView(TSchedulerViewKind::Month);
    w.cxScheduler1->GoToDate(QDate(2014, 6, 10));
    const QStringList month = PaintedTexts(w.cxScheduler1, QSize(900, 600));
    EXPECT_TRUE(month.contains(QStringLiteral(u"понедельник"))) << month.join(u'|').toStdString();
    EXPECT_TRUE(month.contains(QStringLiteral(u"воскресенье"))) << month.join(u'|').toStdString();
    const QStringList navigator = PaintedTexts(w.cxDateNavigator1, QSize(220, 500));
    EXPECT_TRUE(navigator.contains(QStringLiteral(u"июнь 2014"))) << navigator.join(u'|').toStdString();
    EXPECT_TRUE(navigator.contains(QStringLiteral(u"пн"))) << navigator.join(u'|').toStdString();
    for (const QString &text : month + navigator) {
        for (const char *english : {"June", "Monday", "Sunday", "Mon", "Sun", "Jun"})
            EXPECT_FALSE(text.contains(QLatin1String(english))) << text.toStdString();
    }

    // Numbers typed into a grid cell: "1,5" is one and a half; a text that is not one number is refused.
    TGridColumn column;
    column.Kind = TGridColumnKind::Float;
    QLineEdit editor;
    const struct
    {
        const char *Text;
        QVariant Value;
    } typed[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {"1,5,0", QVariant()}, {"1.000,5", QVariant()}, {"1,000.5", QVariant()},
    };
    for (const auto &t : typed) {
        SCOPED_TRACE(t.Text);
        editor.setText(QString::fromLatin1(t.Text));
        EXPECT_EQ(TGridItemDelegate::EditorValue(column, &editor), t.Value);
    }
}
