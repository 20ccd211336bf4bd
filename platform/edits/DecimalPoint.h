#pragma once
// A typed dot (the number pad's key, or an English keyboard's habit) taken as the locale's decimal comma.
// Refused as a keystroke, or dropped by a plain QDoubleSpinBox without a sign, "1.5" would go in as 15.

#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLocale>
#include <QString>
#include <QToolTip>

namespace sprout {

// Replaces every dot of input by the locale's decimal separator, where that is another single character.
inline void TakeDotAsDecimalPoint(QString &input, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point != QLatin1String("."))
        input.replace(QLatin1Char('.'), point.front());
}

// A whole-number field refuses a decimal separator as it is typed and says so beside the field: refused
// without a word, "3,5" went in as 35.
inline bool HasDecimalSeparator(const QString &input, const QLocale &locale)
{
    return input.contains(QLatin1Char('.')) || input.contains(QLatin1Char(',')) || input.contains(locale.decimalPoint());
}

// Why a field refused what was typed, said beside the field.
inline void ShowFieldRefusal(QWidget *field, const QString &why)
{
    if (field)
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), why, field);
}

inline void ShowWholeNumberRefusal(QWidget *field)
{
    ShowFieldRefusal(field, QStringLiteral(u"Здесь вводится целое число: дробная часть не принимается."));
}

// A spin edit for numbers with decimals that takes a typed dot as the decimal comma. It may show fewer
// decimals than it keeps (SetShownDecimals): the value stays as typed, shown rounded only while the edit
// is not being edited, and a shown text read back (Enter, leaving the edit) never changes the value.
class TDecimalSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    // Decimals shown while the edit has no focus; below 0 (the default), all that it keeps.
    void SetShownDecimals(int places);
    int ShownDecimals() const { return fShownDecimals; }

    QValidator::State validate(QString &input, int &pos) const override;
    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    int fShownDecimals = -1;
};

inline void TDecimalSpinBox::SetShownDecimals(int places)
{
    fShownDecimals = places;
    setPrefix(prefix()); // shows the value again in the new form
}

inline QValidator::State TDecimalSpinBox::validate(QString &input, int &pos) const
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

inline QString TDecimalSpinBox::textFromValue(double value) const
{
    if (fShownDecimals < 0)
        return QDoubleSpinBox::textFromValue(value);
    QString text;
    if (hasFocus()) {
        // Being edited: every decimal kept, the trailing zeros beyond the shown ones dropped ("0,36", "12,0").
        text = locale().toString(value, 'f', decimals());
        const QString point = locale().decimalPoint();
        const qsizetype at = text.indexOf(point);
        if (at >= 0) {
            qsizetype last = text.size();
            while (last > at + point.size() + fShownDecimals && text.at(last - 1) == u'0')
                --last;
            if (last == at + point.size())
                last = at;
            text.truncate(last);
        }
    } else {
        text = locale().toString(value, 'f', fShownDecimals);
    }
    if (!isGroupSeparatorShown())
        text.remove(locale().groupSeparator());
    return text;
}

inline double TDecimalSpinBox::valueFromText(const QString &text) const
{
    // The text the edit shows for its value stands for that value: read back, a rounded "0,4" would
    // otherwise become the value in place of the 0,36 typed.
    QString number = text;
    if (!prefix().isEmpty() && number.startsWith(prefix()))
        number.remove(0, prefix().size());
    if (!suffix().isEmpty() && number.endsWith(suffix()))
        number.chop(suffix().size());
    if (number.trimmed() == textFromValue(value()))
        return value();
    return QDoubleSpinBox::valueFromText(text);
}

inline void TDecimalSpinBox::focusInEvent(QFocusEvent *event)
{
    if (fShownDecimals >= 0)
        setPrefix(prefix()); // the kept decimals, to be edited
    QDoubleSpinBox::focusInEvent(event);
}

} // namespace sprout
