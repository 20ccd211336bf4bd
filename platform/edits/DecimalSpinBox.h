#pragma once
// A spin edit for numbers with decimals that takes a typed dot (the number pad's key, or an English
// keyboard's habit) as the locale's decimal comma. A plain QDoubleSpinBox drops the dot without a sign, so
// "1.5" would go in as 15.

#include <QDoubleSpinBox>
#include <QLocale>

namespace sprout {

class TDecimalSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString &input, int &pos) const override
    {
        const QString point = locale().decimalPoint();
        if (point.size() == 1 && point != QLatin1String("."))
            input.replace(QLatin1Char('.'), point.front());
        return QDoubleSpinBox::validate(input, pos);
    }
};

} // namespace sprout
