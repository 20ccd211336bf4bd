#include "ui/dialogs/ColorComboBox.h"

#include "platform/seams/UiRunner.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QPainter>

namespace sprout {
namespace {

// Item data roles: the entry's colour value and what kind of entry it is.
constexpr int kColorRole = Qt::UserRole + 1;
constexpr int kKindRole = Qt::UserRole + 2;
enum TEntryKind { kColorEntry = 0, kNoneEntry = 1, kDialogEntry = 2 };

QColor ToQColor(quint32 c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

quint32 FromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

QString HexText(quint32 c)
{
    // Shown the way the colour values are written in the program: $BBGGRR.
    return QStringLiteral("$%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QIcon ColorSwatch(quint32 color, const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    if (color == TColorComboBox::kNoColor) {
        pixmap.fill(Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(QColor(160, 160, 160), Qt::BDiagPattern));
        p.drawRect(QRect(QPoint(0, 0), size));
    } else {
        pixmap.fill(ToQColor(color));
    }
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    return QIcon(pixmap);
}

TColorComboBox::TColorComboBox(QWidget *parent) : QComboBox(parent)
{
    setIconSize(QSize(16, 16));
    setMinimumWidth(180);
    connect(this, &QComboBox::activated, this, [this](int index) { ItemActivated(index); });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!fChoosing && index != CustomEntryIndex())
            fLastIndex = index;
    });
}

QList<std::pair<QString, quint32>> TColorComboBox::NamedColors()
{
    QList<std::pair<QString, quint32>> colors;
    const QStringList names = QColor::colorNames();
    for (const QString &name : names) {
        if (name == QLatin1String("transparent"))
            continue;
        colors.append({name, FromQColor(QColor::fromString(name))});
    }
    return colors;
}

void TColorComboBox::ClearItems()
{
    clear();
    fLastIndex = -1;
    setCurrentIndex(-1);
}

void TColorComboBox::FillNamedColors(const QString &noneText)
{
    ClearItems();
    if (!noneText.isEmpty()) {
        addItem(ColorSwatch(kNoColor), noneText);
        setItemData(count() - 1, kNoColor, kColorRole);
        setItemData(count() - 1, kNoneEntry, kKindRole);
    }
    for (const auto &[name, color] : NamedColors())
        AddColor(color, QStringLiteral("%1  %2").arg(name, HexText(color)));
    addItem(QStringLiteral(u"Другой цвет ..."));
    setItemData(count() - 1, kDialogEntry, kKindRole);
    setCurrentIndex(-1);
}

void TColorComboBox::AddColor(quint32 color, const QString &description)
{
    // Entries stay before the colour-dialog entry.
    const int at = CustomEntryIndex() >= 0 ? CustomEntryIndex() : count();
    insertItem(at, ColorSwatch(color), description);
    setItemData(at, color, kColorRole);
    setItemData(at, kColorEntry, kKindRole);
}

void TColorComboBox::SetEmptyText(const QString &text) { setPlaceholderText(text); }

quint32 TColorComboBox::ColorValue() const
{
    const int i = currentIndex();
    if (i < 0 || itemData(i, kKindRole).toInt() != kColorEntry)
        return fDefault;
    return itemData(i, kColorRole).toUInt();
}

int TColorComboBox::IndexOfColor(quint32 color) const
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i, kKindRole).toInt() != kDialogEntry && itemData(i, kColorRole).isValid()
            && itemData(i, kColorRole).toUInt() == color)
            return i;
    return -1;
}

int TColorComboBox::CustomEntryIndex() const
{
    for (int i = count() - 1; i >= 0; --i)
        if (itemData(i, kKindRole).toInt() == kDialogEntry)
            return i;
    return -1;
}

void TColorComboBox::SetColorValue(quint32 color)
{
    const int i = IndexOfColor(color);
    if (i >= 0)
        setCurrentIndex(i);
    else
        InsertCustom(color);
}

void TColorComboBox::InsertCustom(quint32 color)
{
    AddColor(color, HexText(color));
    setCurrentIndex(IndexOfColor(color));
}

void TColorComboBox::ItemActivated(int index)
{
    if (index >= 0 && index == CustomEntryIndex()) {
        ChooseCustomColor();
        return;
    }
    // A pick from the open list comes after the list closed (its close-up saw the entry before), and a
    // pick with the keys or the wheel in the closed list closes nothing: either way the pick is told here.
    emit CloseUp();
}

void TColorComboBox::ChooseCustomColor()
{
    fChoosing = true;
    const quint32 current = fLastIndex >= 0 && itemData(fLastIndex, kKindRole).toInt() == kColorEntry
                                ? itemData(fLastIndex, kColorRole).toUInt()
                                : 0xFFFFFF;
    QColorDialog dialog(ToQColor(current), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    const bool chosen = UiRunner().ExecDialog(dialog) == QDialog::Accepted;
    fChoosing = false;
    if (chosen)
        SetColorValue(FromQColor(dialog.currentColor()));
    else
        setCurrentIndex(fLastIndex); // the choice before the dialog stays
    emit CloseUp();
}

void TColorComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (!fHiding)
        emit CloseUp();
}

void TColorComboBox::hideEvent(QHideEvent *event)
{
    // A combo box closes its list when it is hidden, as it is when its dialog closes on Ok. That is no
    // choice of the user's: the dialogs' close-up handlers would fill in again the fields just typed in.
    fHiding = true;
    QComboBox::hideEvent(event);
    fHiding = false;
}

} // namespace sprout
