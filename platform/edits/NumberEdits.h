#pragma once
// Number edits holding an 80-bit value: a float edit, a calculator edit with its pop-up calculator, and
// a spin edit for non-negative whole numbers.

#include <QColor>
#include <QLineEdit>
#include <QSpinBox>

class QAction;

namespace sprout {

class TVykCalcPopup;

// A line edit whose value is a long double. While it has the focus it shows the plain number; when left
// it shows the number with group separators (if asked). A text that does not read as one number is
// refused when the edit is left: the last value is shown again and TextRefused says so.
class TVykFloatEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TVykFloatEdit(QWidget *parent = nullptr);

    // The value of the current text when it reads as a number, otherwise the last value.
    long double Value() const;
    void SetValue(long double value);

    int DecimalPlaces() const { return fDecimals; }
    void SetDecimalPlaces(int places); // 0 to 18; reformats the value

    bool ThousandsSeparators() const { return fGrouped; }
    void SetThousandsSeparators(bool on);

    // Takes a typed text as the value. A text that is not one number is refused: the last value stays
    // and is shown again, and TextRefused is emitted with the refused text. Nothing happens when nothing
    // was typed.
    void Settle();

    // Background while focused and while read-only (invalid colour: the palette's).
    void SetFocusColor(const QColor &color);
    void SetReadOnlyColor(const QColor &color);

signals:
    // The edit lost the focus (after its text was settled into a value).
    void Exited();
    // A value was given in so as to be used now: Enter was pressed in the edit (after its text was settled),
    // or the calculator's OK put its result in.
    void Entered();
    // A typed text was not a number and was put back to the last value (which the edit shows now).
    void TextRefused(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ShowValue();
    void UpdateColors();

    long double fValue = 0;
    int fDecimals = 8;
    bool fGrouped = true;
    QColor fFocusColor;
    QColor fReadOnlyColor;
};

// A float edit with a button that opens a small calculator working on the edit's value.
class TVykCalcEdit : public TVykFloatEdit
{
    Q_OBJECT
public:
    explicit TVykCalcEdit(QWidget *parent = nullptr);

    void ShowCalculator();
    TVykCalcPopup *Calculator() const { return fPopup; }

private:
    QAction *fButton = nullptr;
    TVykCalcPopup *fPopup = nullptr;
};

// A spin edit for 0 .. Maximum.
class TVykPosSpinEdit : public QSpinBox
{
    Q_OBJECT
public:
    explicit TVykPosSpinEdit(QWidget *parent = nullptr);
    void SetFocusColor(const QColor &color);
};

} // namespace sprout
