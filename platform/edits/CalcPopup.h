#pragma once
// The calculator that drops down from a TVykCalcEdit: four operations in 80-bit, chained left to right
// as a pocket calculator does.

#include <QFrame>

class QLabel;

namespace sprout {

class TVykCalcPopup : public QFrame
{
    Q_OBJECT
public:
    explicit TVykCalcPopup(QWidget *parent = nullptr);

    void Start(long double value); // shows value as the current entry
    long double Current() const;   // the value in the display
    QString DisplayText() const;

    // One key: "0"-"9", ".", "+", "-", "*", "/", "=", "C", "<-", "+/-", "OK".
    void Press(const QString &key);

signals:
    void Accepted(long double value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Apply();
    void ShowNumber(long double value);
    void ShowText(const QString &text);

    QLabel *fDisplay = nullptr;
    QString fShown;          // the display's whole text
    QString fEntry;          // digits being typed, ASCII with '.'
    long double fAccumulator = 0;
    QChar fPending;          // operation waiting for its right operand
    bool fFresh = true;      // the next digit starts a new entry
    bool fError = false;
};

} // namespace sprout
