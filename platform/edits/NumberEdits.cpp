#include "platform/edits/NumberEdits.h"

#include "platform/edits/CalcPopup.h"
#include "platform/edits/NumberText.h"

#include <QAction>
#include <QFocusEvent>
#include <QPainter>
#include <QPixmap>

namespace sprout {

// ---- TVykFloatEdit ----

TVykFloatEdit::TVykFloatEdit(QWidget *parent) : QLineEdit(parent)
{
    ShowValue();
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (isReadOnly())
            return;
        Settle();
        emit Entered();
    });
}

long double TVykFloatEdit::Value() const
{
    // The shown text is rounded: only a text the user typed counts as the value.
    if (!isModified())
        return fValue;
    return ParseExtended(text()).value_or(fValue);
}

void TVykFloatEdit::SetValue(long double value)
{
    fValue = value;
    ShowValue();
}

void TVykFloatEdit::SetDecimalPlaces(int places)
{
    fDecimals = qBound(0, places, 18);
    Settle();
    ShowValue();
}

void TVykFloatEdit::SetThousandsSeparators(bool on)
{
    fGrouped = on;
    ShowValue();
}

void TVykFloatEdit::SetFocusColor(const QColor &color)
{
    fFocusColor = color;
    UpdateColors();
}

void TVykFloatEdit::SetReadOnlyColor(const QColor &color)
{
    fReadOnlyColor = color;
    UpdateColors();
}

void TVykFloatEdit::Settle()
{
    if (!isModified())
        return;
    const QString typed = text();
    const auto parsed = ParseExtended(typed);
    if (parsed)
        fValue = *parsed;
    setModified(false);
    if (!parsed) {
        ShowValue();
        emit TextRefused(typed);
    }
}

void TVykFloatEdit::ShowValue()
{
    const bool focused = hasFocus();
    setText(FormatExtended(fValue, fDecimals, fGrouped && !focused));
    // A number wider than the edit is cut at its last decimals: a line edit keeps its cursor in view, and
    // left at the end it would hide the leading digits, so the part shown would read as another number.
    if (!focused)
        setCursorPosition(0);
}

void TVykFloatEdit::UpdateColors()
{
    QString sheet;
    if (fFocusColor.isValid())
        sheet += QStringLiteral("QLineEdit:focus { background-color: %1; color: black; }").arg(fFocusColor.name());
    if (fReadOnlyColor.isValid())
        sheet += QStringLiteral("QLineEdit[readOnly=\"true\"] { background-color: %1; color: black; }")
                     .arg(fReadOnlyColor.name());
    setStyleSheet(sheet);
}

namespace {
// The calculator or a context menu takes the focus for a moment, and another window being activated
// leaves the focus where it is: neither leaves the edit, nor does the focus coming back enter it.
bool FocusStaysInTheEdit(const QFocusEvent *event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}
} // namespace

void TVykFloatEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (isReadOnly())
        return;
    // A text still being typed goes on as typed: settled, "12" became "12,00000000" under the cursor,
    // and the next digit (or a pasted one) went in behind the decimals.
    if (isModified() && FocusStaysInTheEdit(event))
        return;
    Settle();
    ShowValue();
    // Entered by the keyboard, the value is selected so that typing replaces it, as in any line edit:
    // the new text above took that selection away, and a "5" typed went in behind the decimals.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::ShortcutFocusReason)
        selectAll();
}

void TVykFloatEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (FocusStaysInTheEdit(event))
        return;
    Settle();
    ShowValue();
    emit Exited();
}

void TVykFloatEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        UpdateColors(); // the property selector needs a re-polish
}

// ---- TVykCalcEdit ----

namespace {
// The calculator button's picture: a small keypad.
QIcon CalculatorIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawRoundedRect(2, 0, 12, 15, 2, 2);
    p.setBrush(QColor(0x9C, 0xD7, 0x7C));
    p.drawRect(4, 2, 8, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(4 + c * 3, 7 + r * 3, 2, 2);
    return QIcon(pixmap);
}
} // namespace

TVykCalcEdit::TVykCalcEdit(QWidget *parent) : TVykFloatEdit(parent)
{
    fPopup = new TVykCalcPopup(this);
    fButton = addAction(CalculatorIcon(), QLineEdit::TrailingPosition);
    fButton->setObjectName(QStringLiteral("CalcButton"));
    fButton->setToolTip(QStringLiteral(u"Калькулятор"));
    connect(fButton, &QAction::triggered, this, &TVykCalcEdit::ShowCalculator);
    connect(fPopup, &TVykCalcPopup::Accepted, this, [this](long double value) {
        SetValue(value);
        setFocus(Qt::OtherFocusReason);
        emit Entered();
    });
}

void TVykCalcEdit::ShowCalculator()
{
    Settle(); // the calculator starts from a number, never from a text silently dropped
    fPopup->Start(Value());
    fPopup->adjustSize();
    fPopup->move(mapToGlobal(QPoint(width() - fPopup->sizeHint().width(), height())));
    fPopup->show();
    fPopup->setFocus(Qt::PopupFocusReason);
}

// ---- TVykPosSpinEdit ----

TVykPosSpinEdit::TVykPosSpinEdit(QWidget *parent) : QSpinBox(parent)
{
    setMinimum(0);
}

void TVykPosSpinEdit::SetFocusColor(const QColor &color)
{
    setStyleSheet(color.isValid()
                      ? QStringLiteral("QSpinBox:focus { background-color: %1; color: black; }").arg(color.name())
                      : QString());
}

} // namespace sprout
