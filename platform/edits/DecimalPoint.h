#pragma once
// A typed dot (the number pad's key, or an English keyboard's habit) taken as the locale's decimal comma.
// Refused as a keystroke, or dropped by a plain QDoubleSpinBox without a sign, "1.5" would go in as 15.

#include <QDoubleSpinBox>
#include <QLocale>
#include <QString>

namespace sprout {

// Replaces every dot of input by the locale's decimal separator, where that is another single character.
inline void TakeDotAsDecimalPoint(QString &input, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point != QLatin1String("."))
        input.replace(QLatin1Char('.'), point.front());
}

// A spin edit for numbers with decimals that takes a typed dot as the decimal comma.
class TDecimalSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString &input, int &pos) const override
    {
        // Only the number: a dot of the prefix or suffix (" Ватт.") is the edit's own text, and changed it
        // would no longer match, so that nothing could be typed at all.
        const qsizetype start = input.startsWith(prefix()) ? prefix().size() : 0;
        const qsizetype end = !suffix().isEmpty() && input.size() - start >= suffix().size() && input.endsWith(suffix())
                                  ? input.size() - suffix().size()
                                  : input.size();
        QString number = input.mid(start, end - start);
        TakeDotAsDecimalPoint(number, locale());
        input = input.left(start) + number + input.mid(end);
        return QDoubleSpinBox::validate(input, pos);
    }
};

} // namespace sprout
