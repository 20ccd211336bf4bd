#pragma once
// Small editors shared by the journal dialogs.

#include <QSpinBox>

namespace sprout {

// A whole-number editor that always shows two digits ("00", "07", "24").
class TPaddedSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit TPaddedSpinBox(QWidget *parent = nullptr) : QSpinBox(parent) {}

protected:
    QString textFromValue(int value) const override
    {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
};

} // namespace sprout
