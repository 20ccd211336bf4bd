#pragma once
// A drop-down list of colours: named colours with their swatches and values, an optional "none" entry,
// and a last entry that opens the full colour dialog for any other colour. The same control lists the
// series of a chart (each series' colour and name) in the chart dialogs. Colours are Windows values
// (0x00BBGGRR), as the charts and the calendar store them.

#include <QComboBox>

namespace sprout {

class TColorComboBox : public QComboBox
{
    Q_OBJECT
public:
    // The value that stands for "no colour chosen".
    static constexpr quint32 kNoColor = 0x1FFFFFFF;

    explicit TColorComboBox(QWidget *parent = nullptr);

    // The named colours in their fixed order (the X11 names), each with its Windows colour value.
    static QList<std::pair<QString, quint32>> NamedColors();

    // Fills the list with the named colours; with a none text, a hatched white "none" entry comes first.
    // The last entry opens the full colour dialog.
    void FillNamedColors(const QString &noneText = QString());
    // Empties the list (what FillNamedColors made goes too); nothing is chosen.
    void ClearItems();
    // Appends one entry shown as its colour and description.
    void AddColor(quint32 color, const QString &description);

    // The text shown while nothing is chosen.
    void SetEmptyText(const QString &text);

    // The chosen entry's colour, or the default colour while nothing (or the none entry) is chosen.
    quint32 ColorValue() const;
    // Chooses the first entry of that colour; a colour not listed is added as a custom entry.
    void SetColorValue(quint32 color);
    quint32 DefaultColor() const { return fDefault; }
    void SetDefaultColor(quint32 color) { fDefault = color; }
    // Index of the first entry of the given colour, -1 when none (the dialog entry never counts).
    int IndexOfColor(quint32 color) const;
    // The entry that opens the colour dialog, -1 in a plain list.
    int CustomEntryIndex() const;

    void hidePopup() override;

signals:
    // The list closed (after a choice or not), or an entry was chosen (from the list, which closes before
    // it takes the choice and so tells both, or with the keys or the wheel). Not sent when the control is
    // hidden with its window.
    void CloseUp();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void ItemActivated(int index);
    void ChooseCustomColor();
    void InsertCustom(quint32 color);

    quint32 fDefault = kNoColor;
    int fLastIndex = -1;
    bool fChoosing = false;
    bool fHiding = false;
};

// A swatch of a colour value for lists and grids; the none value is white with hatching.
QIcon ColorSwatch(quint32 color, const QSize &size = QSize(16, 16));

} // namespace sprout
