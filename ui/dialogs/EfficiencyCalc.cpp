/*
 * Computes three efficiency figures from a harvest, its daily light power, its growing days and
 * its area, and shows them in a fixed-size dialog. "Подсчитать" reads the four editors and passes
 * them to ComputeEfficiency. The texts it returns go into the three read-only boxes. Any later
 * change to an editor empties those boxes again. Every ratio goes through RatioOrZero, so a zero
 * entry gives a zero part instead of a division by zero.
 */
#include "ui/dialogs/EfficiencyCalc.h"

#include "engine/helpers/TextHelpers.h"
#include "platform/dialogs/FixedSize.h"
#include "platform/edits/DecimalPoint.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace sprout {

long double RatioOrZero(long double a, long double b)
{
    // Zero light, days or area gives 0 for that part instead of an infinite or undefined quotient;
    // a zero harvest gives 0 as well.
    if (a == 0 || b == 0)
        return 0;
    return a / b;
}

TEfficiencyTexts ComputeEfficiency(quint32 H, quint32 W, quint32 D, long double S)
{
    const long double h = H;
    TEfficiencyTexts texts;
    // Harvest per watt as a percentage: H 500 and W 250 give 500 / 250 × 100 = 200%.
    texts.Light = FloatToFixedText(RatioOrZero(h, W) * 100) + QLatin1Char('%');
    // The area is scaled by 1000 before the division: H 90 and S 0,36 give 90 / 360 × 100 = 25%.
    texts.Area = FloatToFixedText(RatioOrZero(h, S * 1000) * 100) + QLatin1Char('%');
    // The score adds harvest per watt, harvest per day and harvest per hundredth of the area: H
    // 500, W 250, D 100 and S 1 give 2 + 5 + 5 = 12.
    long double score = RatioOrZero(h, W);
    score += RatioOrZero(h, D);
    score += RatioOrZero(h, S * 100);
    // Always two decimals here, also for a zero score.
    const QString scoreText = score == 0 ? QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("00")
                                         : FloatToFixedText(score);
    texts.Score = scoreText + QStringLiteral(u" пункт.");
    return texts;
}

namespace {

QSpinBox *WholeEdit(QWidget *parent, const char *name, const QString &suffix)
{
    // Holding an arrow speeds the stepping up, because the harvest and light values can run into
    // the thousands.
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Negative entries would wrap round when read as unsigned numbers.
    edit->setRange(0, std::numeric_limits<int>::max());
    edit->setSuffix(suffix);
    edit->setAccelerated(true);
    return edit;
}

QLineEdit *ResultBox(QWidget *parent, const char *name)
{
    // The boxes are read-only, so FirstDialogField passes over them and the focus opens in the
    // first entry instead.
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: silver; color: black; }"));
    return box;
}

} // namespace

TFormEfficiencyCalc::TFormEfficiencyCalc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEfficiencyCalc"));
    setWindowTitle(QStringLiteral(u"Калькулятор эффективности"));
    setModal(true);

    auto *results = new QGroupBox(QStringLiteral(u"Результат эффективности"), this);
    results->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *resultForm = new QFormLayout(results);
    cxTextEdit1 = ResultBox(results, "cxTextEdit1");
    cxTextEdit3 = ResultBox(results, "cxTextEdit3");
    cxTextEdit2 = ResultBox(results, "cxTextEdit2");
    resultForm->addRow(QStringLiteral(u"Свет"), cxTextEdit1);
    resultForm->addRow(QStringLiteral(u"Площадь"), cxTextEdit3);
    resultForm->addRow(QStringLiteral(u"Оценка"), cxTextEdit2);

    // All three whole-number entries share the same range and behaviour and differ only in name
    // and unit suffix.
    cxSpinEdit3 = WholeEdit(this, "cxSpinEdit3", QStringLiteral(u" г"));
    cxSpinEdit1 = WholeEdit(this, "cxSpinEdit1", QStringLiteral(u" ватт"));
    cxSpinEdit2 = WholeEdit(this, "cxSpinEdit2", QStringLiteral(u" д"));
    // Shown with one decimal but computed as typed: a tent of 0,36 m² is 0,36, not the 0,4 it shows.
    auto *area = new TDecimalSpinBox(this);
    area->SetShownDecimals(1);
    cxSpinEdit4 = area;
    cxSpinEdit4->setObjectName(QStringLiteral("cxSpinEdit4"));
    cxSpinEdit4->setRange(0, 1e9);
    // Four decimals are kept behind the single one shown, so the calculation sees the area to
    // 0,0001 m².
    cxSpinEdit4->setDecimals(4);
    cxSpinEdit4->setSingleStep(0.1);
    cxSpinEdit4->setSuffix(QStringLiteral(u" м²"));
    auto *entries = new QFormLayout;
    entries->addRow(QStringLiteral(u"Урожай"), cxSpinEdit3);
    entries->addRow(QStringLiteral(u"Суточное потребление света"), cxSpinEdit1);
    entries->addRow(QStringLiteral(u"Кол-во. дней от посадки до сбора"), cxSpinEdit2);
    entries->addRow(QStringLiteral(u"Площадь"), cxSpinEdit4);

    cxButton2 = new QPushButton(QStringLiteral(u"Подсчитать"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    // As the default button it runs the calculation on Enter from any entry.
    cxButton2->setDefault(true);
    cxButton1 = new QPushButton(QStringLiteral(u"Закрыть"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cxButton2);
    buttons->addWidget(cxButton1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(results);
    layout->addLayout(entries);
    layout->addStretch(1);
    layout->addLayout(buttons);
    MakeFixedSize(*this);

    connect(cxButton2, &QPushButton::clicked, this, &TFormEfficiencyCalc::cxButton2Click);
    // Closing only hides the dialog, so the entries are still there when it is opened again.
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::reject);
    // The figures belong to the entries they were computed from: a changed entry takes them away until
    // "Подсчитать" computes them again, so that the old figures never stand beside the new entries.
    const auto clearFigures = [this] {
        for (QLineEdit *figure : {cxTextEdit1, cxTextEdit3, cxTextEdit2})
            figure->clear();
    };
    // Each entry's change empties all three figures, not only the one it feeds, because the score
    // depends on every entry.
    for (QSpinBox *entry : {cxSpinEdit3, cxSpinEdit1, cxSpinEdit2})
        connect(entry, &QSpinBox::valueChanged, this, clearFigures);
    connect(cxSpinEdit4, &QDoubleSpinBox::valueChanged, this, clearFigures);
}

void TFormEfficiencyCalc::cxButton2Click()
{
    // The entries' ranges start at 0, so the casts to unsigned never wrap; the area is passed as
    // typed, not as rounded for display.
    const TEfficiencyTexts texts =
        ComputeEfficiency(quint32(cxSpinEdit3->value()), quint32(cxSpinEdit1->value()),
                          quint32(cxSpinEdit2->value()), static_cast<long double>(cxSpinEdit4->value()));
    cxTextEdit1->setText(texts.Light);
    cxTextEdit3->setText(texts.Area);
    cxTextEdit2->setText(texts.Score);
}

} // namespace sprout
