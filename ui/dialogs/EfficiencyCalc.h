#pragma once
// The efficiency calculator: harvest against light power, growing days and area. Nothing is stored; the
// window is made once with the program, so it keeps its entries between openings.

#include <QDialog>
#include <QPointer>
#include <QString>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace sprout {

// a / b, or 0 when a or b is 0.
long double RatioOrZero(long double a, long double b);

struct TEfficiencyTexts
{
    QString Light; // harvest per watt, in percent
    QString Area;  // harvest per area, in percent
    QString Score; // the three ratios added up, in points
};

// Harvest H in grams, light W in watts, days D, area S in square metres.
TEfficiencyTexts ComputeEfficiency(quint32 H, quint32 W, quint32 D, long double S);

class TFormEfficiencyCalc : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEfficiencyCalc(QWidget *parent = nullptr);

    QSpinBox *cxSpinEdit3 = nullptr;       // harvest, g
    QSpinBox *cxSpinEdit1 = nullptr;       // light, W
    QSpinBox *cxSpinEdit2 = nullptr;       // days
    QDoubleSpinBox *cxSpinEdit4 = nullptr; // area, m²
    QLineEdit *cxTextEdit1 = nullptr;      // light figure
    QLineEdit *cxTextEdit3 = nullptr;      // area figure
    QLineEdit *cxTextEdit2 = nullptr;      // score
    QPushButton *cxButton2 = nullptr;      // "Подсчитать"
    QPushButton *cxButton1 = nullptr;      // "Закрыть"

    void cxButton2Click();
};

inline QPointer<TFormEfficiencyCalc> FormEfficiencyCalc;

} // namespace sprout
