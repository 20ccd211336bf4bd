#pragma once
// Small editors shared by the journal dialogs.

#include <QPointer>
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

// A dialog made once with the main window; a window on its own (a test) makes its own the first time.
template <class TForm>
TForm *DialogOf(QPointer<TForm> &form, QWidget *owner)
{
    if (!form)
        form = new TForm(owner);
    return form.data();
}

} // namespace sprout
