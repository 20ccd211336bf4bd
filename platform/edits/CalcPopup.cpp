/*
 * Builds a calculator popup from a display label above a 4 by 5 grid of keys, and runs it as a
 * state machine over a typed entry, an accumulator and a pending operator. Buttons and the
 * keyboard both go through Press, which either edits fEntry or calls Apply to fold the entry into
 * the accumulator. Start resets this state to a given value. OK applies any pending operation,
 * hides the popup and emits Accepted. Numbers are kept with '.' and shown with the locale's
 * decimal separator.
 */
#include "platform/edits/CalcPopup.h"

#include "platform/edits/NumberText.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <charconv>
#include <cmath>

namespace sprout {

namespace {
constexpr int kKeyColumns = 5;
constexpr int kKeyWidth = 36;
constexpr int kKeySpacing = 2;
constexpr int kDisplayIndent = 3;
constexpr int kSmallestDisplayFont = 8; // pixels; smaller is hard to read

// Digits of a value for further typing: plain, full precision, '.' as separator.
QString PlainText(long double value)
{
    char buffer[128];
    // The shortest text that reads back to the same value, so 0.1L gives "0.1" and not a long tail
    // of digits.
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, res.ptr - buffer);
}
} // namespace

TVykCalcPopup::TVykCalcPopup(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("VykCalcPopup"));
    setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(kKeySpacing);
    grid->setContentsMargins(4, 4, 4, 4);
    fDisplay = new QLabel(this);
    fDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fDisplay->setFrameShape(QFrame::Panel);
    fDisplay->setFrameShadow(QFrame::Sunken);
    // This indent applies on both sides, and ShowText subtracts it twice from the room for the
    // text.
    fDisplay->setIndent(kDisplayIndent);
    // As wide as the keys below it, whatever it shows: a number is fitted to it (ShowText).
    fDisplay->setFixedWidth(kKeyColumns * kKeyWidth + (kKeyColumns - 1) * kKeySpacing);
    grid->addWidget(fDisplay, 0, 0, 1, kKeyColumns);
    static const char *const keys[4][5] = {
        {"7", "8", "9", "/", "C"},
        {"4", "5", "6", "*", "<-"},
        {"1", "2", "3", "-", "+/-"},
        {"0", ".", "=", "+", "OK"},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const QString key = QString::fromLatin1(keys[r][c]);
            // Only the caption is localised; the key string stays "." so that Press sees a single
            // form.
            auto *button = new QPushButton(key == u"." ? QLocale().decimalPoint() : key, this);
            button->setObjectName(QStringLiteral("key_") + key);
            // Clicking a key leaves the keyboard focus on the popup, so typed keys keep reaching
            // keyPressEvent.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(kKeyWidth, 26);
            connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
            grid->addWidget(button, r + 1, c);
        }
    }
    Start(0);
}

void TVykCalcPopup::Start(long double value)
{
    fAccumulator = 0;
    fPending = QChar();
    fError = false;
    fEntry = PlainText(value);
    // The shown value is not an entry being typed: the first digit pressed replaces it.
    fFresh = true;
    ShowNumber(value);
}

long double TVykCalcPopup::Current() const
{
    // fEntry always uses '.', hence the C locale; text that does not parse counts as 0.
    return ParseExtended(fEntry, QLocale::c()).value_or(0);
}

QString TVykCalcPopup::DisplayText() const
{
    return fShown;
}

void TVykCalcPopup::ShowText(const QString &text)
{
    // A long number is set smaller to show whole: cut by the display, its front went (a sign, the first
    // digits) and it read as another number. Longer still than the smallest size holds, it shows its end,
    // where the typing goes on, and marks the cut front.
    fShown = text;
    const int room = fDisplay->contentsRect().width() - 2 * kDisplayIndent;
    QFont font = this->font();
    // QFontInfo resolves the font's point size to pixels, which then shrink one at a time down to
    // kSmallestDisplayFont.
    int pixels = QFontInfo(font).pixelSize();
    font.setPixelSize(pixels);
    while (pixels > kSmallestDisplayFont && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(--pixels);
    fDisplay->setFont(font);
    fDisplay->setText(QFontMetrics(font).elidedText(text, Qt::ElideLeft, room));
}

void TVykCalcPopup::ShowNumber(long double value)
{
    if (fError) {
        ShowText(QStringLiteral(u"Ошибка"));
        return;
    }
    // A typed entry is shown as typed, so that "2.50" or "3." keep their trailing zero or point.
    QString text = fFresh ? PlainText(value) : fEntry;
    text.replace(u'.', QLocale().decimalPoint());
    ShowText(text);
}

void TVykCalcPopup::Apply()
{
    const long double right = Current();
    // With no pending operator the entry itself becomes the result, so "=" alone only normalises
    // it.
    long double result = right;
    if (fPending == u'+')
        result = fAccumulator + right;
    else if (fPending == u'-')
        result = fAccumulator - right;
    else if (fPending == u'*')
        result = fAccumulator * right;
    else if (fPending == u'/') {
        if (right == 0)
            fError = true;
        else
            result = fAccumulator / right;
    }
    // Overflow in any operation shows as an error, just as division by zero does.
    if (!std::isfinite(result))
        fError = true;
    fAccumulator = fError ? 0 : result;
    // The entry now holds the result, so Current() and the next operator read it.
    fEntry = PlainText(fAccumulator);
    fPending = QChar();
}

void TVykCalcPopup::Press(const QString &key)
{
    // After an error, only "C" is accepted.
    if (fError && key != u"C")
        return;
    if (key.size() == 1 && key.at(0).isDigit()) {
        // A lone "0" is replaced, so typing 0 and then 7 gives "7", not "07".
        if (fFresh || fEntry == u"0")
            fEntry.clear();
        fEntry += key;
        fFresh = false;
    } else if (key == u".") {
        // A point typed first starts the entry as "0.".
        if (fFresh) {
            fEntry = QStringLiteral("0");
            fFresh = false;
        }
        if (!fEntry.contains(u'.'))
            fEntry += u'.';
    } else if (key == u"<-") {
        // Backspace leaves a shown result alone; chopping "-5" or "5" down to "-" or "" gives "0".
        if (!fFresh) {
            fEntry.chop(1);
            if (fEntry.isEmpty() || fEntry == u"-")
                fEntry = QStringLiteral("0");
        }
    } else if (key == u"+/-") {
        fEntry = fEntry.startsWith(u'-') ? fEntry.mid(1) : QStringLiteral("-") + fEntry;
        if (fEntry == u"-0")
            fEntry = QStringLiteral("0");
    } else if (key == u"C") {
        Start(0);
        return;
    } else if (key == u"+" || key == u"-" || key == u"*" || key == u"/") {
        // Chaining runs left to right: 2 + 3 * 4 applies 2+3=5 when "*" is pressed, then "=" gives
        // 20. An operator pressed straight after another only replaces the pending one.
        if (!fFresh || fPending.isNull())
            Apply();
        fPending = key.at(0);
        fFresh = true;
    } else if (key == u"=") {
        Apply();
        fFresh = true;
    } else if (key == u"OK") {
        // OK finishes a pending operation first, so typing 5 + 3 and then OK accepts 8.
        if (!fPending.isNull())
            Apply();
        if (!fError) {
            const long double value = Current();
            hide();
            emit Accepted(value);
        }
        return;
    }
    if (fError) {
        ShowNumber(0);
        return;
    }
    ShowText(QString(fEntry).replace(u'.', QLocale().decimalPoint()));
}

void TVykCalcPopup::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Press(QStringLiteral("OK")); return;
    // Escape closes the popup without emitting Accepted, which leaves the edit's value unchanged.
    case Qt::Key_Escape: hide(); return;
    case Qt::Key_Backspace: Press(QStringLiteral("<-")); return;
    case Qt::Key_Delete: Press(QStringLiteral("C")); return;
    default: break;
    }
    // Both a comma and a dot mean the decimal point, whatever the locale.
    if (text == u"," || text == u".")
        Press(QStringLiteral("."));
    else if (text.size() == 1 && QStringLiteral("0123456789+-*/=").contains(text))
        Press(text);
    else
        QFrame::keyPressEvent(event);
}

} // namespace sprout
