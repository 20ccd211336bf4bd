#pragma once
// The dialogs of the charts tab: a chart's name, one point, a new series, a series to change and one
// point per series at once. Each is created once with the main window and keeps its controls between
// showings; the caller fills them, runs Execute() and on Ok reads them for its engine operation.

#include "engine/types/Types.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace sprout {

class TColorComboBox;
class TGridControl;
class TGridTableView;

class TFormChartName : public QDialog
{
    Q_OBJECT
public:
    explicit TFormChartName(QWidget *parent = nullptr);
    QLineEdit *cxTextEdit1 = nullptr; // "Название графика"
    QPushButton *cxButton2 = nullptr;
    QPushButton *cxButton1 = nullptr;
    int Execute();
};

// Fills a series list: one entry per series (its colour, its name), nothing chosen.
void FillSerieList(TColorComboBox &list, const TChartSerieItems &series);

class TFormChartCoordinates : public QDialog
{
    Q_OBJECT
public:
    explicit TFormChartCoordinates(QWidget *parent = nullptr);
    TChartSerieItems ChartSerieItems; // a copy of the chart's series, set by the caller

    TColorComboBox *cxColorComboBox1 = nullptr; // "Серия"
    QSpinBox *cxSpinEdit1 = nullptr;            // "ось X"
    QDoubleSpinBox *cxSpinEdit2 = nullptr;      // "ось Y"
    QPushButton *cxButton2 = nullptr;           // "Ok"
    QPushButton *cxButton1 = nullptr;

    // With a series chosen: "ось X" := the X after its last point (1 without points); "Ok" enabled.
    void UpdateSerieCombo();
    void cxColorComboBox1PropertiesCloseUp();
    int Execute();

protected:
    void showEvent(QShowEvent *event) override;
};

class TFormSerie : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSerie(QWidget *parent = nullptr);
    QComboBox *cxComboBox1 = nullptr;           // "Серия": the name
    TColorComboBox *cxColorComboBox1 = nullptr; // "Цвет серии"
    QPushButton *cxButton2 = nullptr;
    QPushButton *cxButton1 = nullptr;

    // "Ok" exactly while the trimmed name is not empty and a colour is chosen.
    void Verify();
    int Execute();
};

class TFormSerieEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSerieEdit(QWidget *parent = nullptr);
    TChartSerieItems ChartSerieItems;

    TColorComboBox *cxColorComboBox2 = nullptr; // the series
    QLineEdit *cxTextEdit1 = nullptr;           // "Новое название"
    TColorComboBox *cxColorComboBox1 = nullptr; // "Новый цвет"
    QPushButton *cxButton2 = nullptr;
    QPushButton *cxButton1 = nullptr;

    // With a series chosen: its name and colour into the fields and "Ok" enabled; else "Ok" disabled.
    void UpdateX();
    void cxColorComboBox2PropertiesCloseUp();
    int Execute();
};

class TFormChartPoints : public QDialog
{
    Q_OBJECT
public:
    explicit TFormChartPoints(QWidget *parent = nullptr);
    ~TFormChartPoints() override;
    TVarChartSerieItems VarChartSerieItems;

    // One row per series: take box, colour, name, X, Y.
    TGridTableView *cxGrid6TableView1 = nullptr;
    TGridControl *cxGrid6 = nullptr;
    QPushButton *cxButton2 = nullptr; // "Ok"
    QPushButton *cxButton1 = nullptr;

    // Empties the table and adds one row per series with the X after its last point and Y 0, ticked.
    void SetSeries(const TChartSerieItems &series);
    // The ticked rows in table order; an empty X or Y counts as 0.
    void GetVarSerieItems();
    void cxButton2Click();
    int Execute();
};

inline QPointer<TFormChartName> FormChartName;
inline QPointer<TFormChartCoordinates> FormChartCoordinates;
inline QPointer<TFormSerie> FormSerie;
inline QPointer<TFormSerieEdit> FormSerieEdit;
inline QPointer<TFormChartPoints> FormChartPoints;

} // namespace sprout
