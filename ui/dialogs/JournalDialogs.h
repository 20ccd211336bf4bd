#pragma once
// The small modal dialogs of the journal: plant, fertiliser, device, feeding solution, reading, timetable
// change, range of positions and album name. Each is created once with the main window and reused: the
// caller fills the fields, runs Execute() and on Ok reads Values() for its engine operation.

#include "engine/types/Types.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <memory>

class QButtonGroup;
class QDateEdit;

namespace Ui {
class TFormPlant;
class TFormSoil;
class TFormDevice;
class TFormStuff;
class TFormWeightEdit;
class TFormTimetable;
class TFormDaysCheck;
class TFormAlbumName;
} // namespace Ui

namespace sprout {

class TGridControl;
class TGridTableView;
struct TSproutholdProject;

// The journal's first and last day. False for a journal without days: dialogs that take a journal date
// are not opened then.
bool JournalDateRange(const TSproutholdProject *project, QDate &first, QDate &last);
// A date outside [min, max] moves to the nearer limit; an unset limit does not limit.
QDate NearestAllowedDate(const QDate &date, const QDate &min, const QDate &max);
// The date editor keeps its date inside the journal: Qt moves a date set outside the range to the nearer
// end, and the editor refuses typed dates outside it. An unset limit does not limit.
void LimitDateEdit(QDateEdit *edit, const QDate &min, const QDate &max);
double DateToDayCount(const QDate &date);
QDate DayCountToDate(double days);

class TFormPlant : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPlant(QWidget *parent = nullptr);
    ~TFormPlant() override;
    Ui::TFormPlant *ui() const { return fUi.get(); }

    QDate MaxDate;
    QDate MinDate;

    struct TValues
    {
        QString PlantName, RootsName;
        double Birthday = 0, EndDay = 0;
        QString GrowStage;
        uint16_t PlantGender = 0;
    };
    TValues Values() const;

    int Execute();
    void FormShow();
    void updateDaysLeft();

private:
    void ApplyDateLimits();
    std::unique_ptr<Ui::TFormPlant> fUi;
};

class TFormSoil : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSoil(QWidget *parent = nullptr);
    ~TFormSoil() override;
    Ui::TFormSoil *ui() const { return fUi.get(); }

    struct TValues
    {
        QString SoilName, SoilMeasure;
    };
    TValues Values() const;
    int Execute();
    // "Ok" is enabled exactly while the name, trimmed, is not empty.
    void cxTextEdit1PropertiesChange();

private:
    std::unique_ptr<Ui::TFormSoil> fUi;
};

class TFormDevice : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDevice(QWidget *parent = nullptr);
    ~TFormDevice() override;
    Ui::TFormDevice *ui() const { return fUi.get(); }

    QDate MaxDate;
    QDate MinDate;

    struct TValues
    {
        QString DeviceName;
        uint32_t DevicePower = 0; // rounded to whole watts
        bool AtOnly = false;      // for the @-marked days instead of ToDate
        double ToDate = 0;
        uint32_t MinutesOn = 0;   // minutes + 60 x hours, at most 1440
        bool DeviceOn = false;
    };
    TValues Values() const;
    // The running time of a day into the hours and minutes fields (1440 shows as 24:00).
    void SetDayMinutesOn(uint32_t minutes);

    int Execute();
    void FormShow();
    void cxSpinEdit3PropertiesEditValueChanged(); // hours
    void cxSpinEdit2PropertiesEditValueChanged(); // minutes
    void cxCheckBox1PropertiesChange();

private:
    void ApplyDateLimits();
    std::unique_ptr<Ui::TFormDevice> fUi;
    bool fCorrecting = false;
};

class TFormStuff : public QDialog
{
    Q_OBJECT
public:
    explicit TFormStuff(QWidget *parent = nullptr);
    ~TFormStuff() override;
    Ui::TFormStuff *ui() const { return fUi.get(); }

    QDate MaxDate;
    QDate MinDate;
    TReportSoilItems XXStuff;            // the amounts chosen, set on Ok and by "Сохранить как ..."
    TReportPlantItems TemplateStuffItems; // the dialog's working copy of the project's recipes

    TGridTableView *cxGridSoils = nullptr; // "Вода" and one row per fertiliser
    TGridControl *cxGridSoilsControl = nullptr;

    // The amounts list: "Вода" first, then the fertilisers with their units, all amounts 0.
    void SetSoilRows(const QStringList &names, const QStringList &measures);
    // The recipe list from the recipes (a copy is kept in TemplateStuffItems); nothing selected.
    void SetRecipes(const TReportPlantItems &recipes);

    struct TValues
    {
        int32_t PlantIndex = -1;  // -1: the @-marked plants
        bool AtDaysOnly = false;  // the @-marked feeding rows instead of Date
        double Date = 0;
        TReportSoilItems SComponents;
        QString PH, EC, T;
        bool Sum = false;
    };
    TValues Values() const;

    int Execute();
    void FormShow();
    void FormClose();
    void AddTemplateStuff(const QString &Name, const TReportSoilItems &SComponents, const QString &PH,
                          const QString &EC, const QString &T);
    void UpdateOkButtonState();
    bool IsInputComplete() const;
    void cxComboBox2PropertiesChange(); // a recipe chosen
    void cxButton3Click();              // save the chosen recipe
    void cxButton4Click();              // save as a new recipe
    void cxButton5Click();              // delete the chosen recipe
    void btnOkClick();

private:
    TReportSoilItems RowAmounts() const;
    bool UpdateRecipeButtons(); // "Сохранить" and "Удалить" only for a chosen recipe; true when one is
    void ApplyDateLimits();
    std::unique_ptr<Ui::TFormStuff> fUi;
    bool fRecipeRuleOn = false;
};

class TFormWeightEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TFormWeightEdit(QWidget *parent = nullptr);
    ~TFormWeightEdit() override;
    Ui::TFormWeightEdit *ui() const { return fUi.get(); }

    QDate MaxDate;
    QDate MinDate;

    struct TValues
    {
        QString Text;
        bool AtOnly = false;
    };
    TValues Values() const;
    int Execute();
    void FormShow();

private:
    void ApplyDateLimits();
    std::unique_ptr<Ui::TFormWeightEdit> fUi;
};

class TFormTimetable : public QDialog
{
    Q_OBJECT
public:
    explicit TFormTimetable(QWidget *parent = nullptr);
    ~TFormTimetable() override;
    Ui::TFormTimetable *ui() const { return fUi.get(); }

    struct TValues
    {
        int32_t Action = -1; // 0..5, -1 when none is chosen
        uint32_t DaysCount = 1;
    };
    TValues Values() const;
    int Execute();
    void FormShow();
    void cxSpinEdit1PropertiesChange();
    QButtonGroup *Actions() const { return fActions; }

private:
    std::unique_ptr<Ui::TFormTimetable> fUi;
    QButtonGroup *fActions = nullptr;
};

class TFormDaysCheck : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDaysCheck(QWidget *parent = nullptr);
    ~TFormDaysCheck() override;
    Ui::TFormDaysCheck *ui() const { return fUi.get(); }
    int From() const;
    int To() const;
    int Execute();

private:
    std::unique_ptr<Ui::TFormDaysCheck> fUi;
};

class TFormAlbumName : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAlbumName(QWidget *parent = nullptr);
    ~TFormAlbumName() override;
    Ui::TFormAlbumName *ui() const { return fUi.get(); }
    QString AlbumName() const;
    int Execute();

private:
    std::unique_ptr<Ui::TFormAlbumName> fUi;
};

// The dialogs made once at program start, reachable under their forms' names. Null until made.
inline QPointer<TFormPlant> FormPlant;
inline QPointer<TFormSoil> FormSoil;
inline QPointer<TFormDevice> FormDevice;
inline QPointer<TFormStuff> FormStuff;
inline QPointer<TFormWeightEdit> FormWeightEdit;
inline QPointer<TFormTimetable> FormTimetable;
inline QPointer<TFormAlbumName> FormAlbumName;
inline QPointer<TFormDaysCheck> FormDaysCheck;

} // namespace sprout
