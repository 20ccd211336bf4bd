/*
 * Builds the modal dialogs of a rich text editor, on a fixed scale of 96 pixels per inch for all
 * unit conversions. TRichLengthSpin shows a pixel length in the user's unit but remembers the
 * exact pixel value it was loaded with, so a field the user left alone gives that value back
 * unrounded. TRichFormDialog supplies a form layout with Ok/Cancel, and its LengthField adds such
 * spin rows that most dialogs build on. The paragraph dialog's Result sets only the properties the
 * user changed; the table dialog's Result edits a copy of the format passed in. The replace dialog
 * searches and edits the QTextEdit it is given directly.
 */
#include "platform/richtext/RichEditDialogs.h"

#include "platform/dialogs/FixedSize.h"
#include "platform/edits/DecimalPoint.h"
#include "platform/seams/UiRunner.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrameFormat>
#include <QTextListFormat>
#include <QVBoxLayout>

namespace sprout {

namespace {

// Each unit conversion below derives from this constant, so one inch is always 96 pixels whatever
// the screen reports.
constexpr double kDpi = 96.0;

// Gives how many pixels one unit spans, e.g. Centimeters gives 96 / 2.54 ≈ 37.8, so 2 cm is about
// 75.6 px, and Points gives 96 / 72 ≈ 1.333.
double PixelsPer(TRichUnit unit)
{
    switch (unit) {
    case TRichUnit::Inches: return kDpi;
    case TRichUnit::Centimeters: return kDpi / 2.54;
    case TRichUnit::Millimeters: return kDpi / 25.4;
    case TRichUnit::Picas: return kDpi / 6.0;
    case TRichUnit::Points: return kDpi / 72.0;
    case TRichUnit::Pixels: return 1.0;
    }
    // An enum value outside the listed cases falls back to behaving like pixels.
    return 1.0;
}

// The box is parented to the dialog and wired to its accept and reject slots. TRichSymbolDialog
// relabels the first entry of buttons(), expecting it to be the accept button added here.
QDialogButtonBox *OkCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOk"));
    buttons->addButton(QStringLiteral(u"Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// A named span of code points; both First and Last are included.
struct TSymbolRange
{
    const char16_t *Name;
    char32_t First, Last;
};

// RangeBox is filled by walking this array in order, so a combo index is used directly as an index
// here.
constexpr TSymbolRange kSymbolRanges[] = {
    {u"Основная латиница", 0x20, 0x7E},          {u"Латиница-1", 0xA0, 0xFF},
    {u"Греческий", 0x370, 0x3FF},                {u"Кириллица", 0x400, 0x4FF},
    {u"Знаки пунктуации", 0x2000, 0x206F},       {u"Денежные знаки", 0x20A0, 0x20CF},
    {u"Буквоподобные знаки", 0x2100, 0x214F},    {u"Стрелки", 0x2190, 0x21FF},
    {u"Математические операторы", 0x2200, 0x22FF}, {u"Геометрические фигуры", 0x25A0, 0x25FF},
    {u"Разные символы", 0x2600, 0x26FF},
};
// Cells per grid row; rows are rounded up, so Basic Latin (0x20 to 0x7E, 95 code points) takes 6
// rows with 15 cells in the last.
constexpr int kSymbolColumns = 16;

} // namespace

// The two conversions are inverses up to floating-point rounding: 1 inch becomes 96 px, 72 points
// becomes 96 px, and 96 px back in points is 72.
double RichUnitToPixels(double value, TRichUnit unit) { return value * PixelsPer(unit); }
double RichPixelsToUnit(double pixels, TRichUnit unit) { return pixels / PixelsPer(unit); }

// Each suffix begins with a space so it reads apart from the number in the spin box.
QString RichUnitSuffix(TRichUnit unit)
{
    switch (unit) {
    case TRichUnit::Inches: return QStringLiteral(u" дюйм.");
    case TRichUnit::Centimeters: return QStringLiteral(u" см");
    case TRichUnit::Millimeters: return QStringLiteral(u" мм");
    case TRichUnit::Picas: return QStringLiteral(u" пик");
    case TRichUnit::Points: return QStringLiteral(u" пт");
    case TRichUnit::Pixels: return QStringLiteral(u" пикс.");
    }
    // An unlisted unit gets no suffix.
    return {};
}

// Length field -------------------------------------------------------------------------------------------

TRichLengthSpin::TRichLengthSpin(TRichUnit unit, QWidget *parent) : TDecimalSpinBox(parent), FUnit(unit)
{
    // A typed dot is the decimal comma: a plain spin box dropped it, and "1.5" cm went in as 15 cm.
    setDecimals(unit == TRichUnit::Pixels ? 0 : 2);
    // The suffix tells the user which unit the shown value is in.
    setSuffix(RichUnitSuffix(unit));
}

// Keeps the exact pixel value alongside the value the box actually shows. FShown is read after
// setValue, so it holds the rounded and range-clamped number. Example in centimeters: 10 px is
// 0.2646 cm, shown as 0.26; converting 0.26 back would give about 9.83 px, but Pixels() still
// returns 10 while the shown value stays 0.26.
void TRichLengthSpin::SetPixels(double pixels)
{
    setValue(RichPixelsToUnit(pixels, FUnit));
    FPixels = pixels;
    FShown = value();
}

// Converts the shown value only when the user has changed it; otherwise it returns the stored
// pixels, so untouched fields suffer no rounding drift.
double TRichLengthSpin::Pixels() const { return Changed() ? RichUnitToPixels(value(), FUnit) : FPixels; }

// Compares against the value captured after rounding, so a field that was only loaded reports
// false. A later range change that clamps the value makes it report true.
bool TRichLengthSpin::Changed() const { return value() != FShown; }

// Colour button ------------------------------------------------------------------------------------------

TRichColorButton::TRichColorButton(const QString &caption, QWidget *parent, bool allowNone)
    : QWidget(parent), FCaption(caption), FButton(new QPushButton(this))
{
    // Zero margins let the button fill the whole form cell.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FButton);
    FButton->setObjectName(QStringLiteral("ColorButton"));
    // Opens a colour dialog seeded with the current colour, or white when there is none. Only an
    // accepted, valid colour replaces the current one, so cancelling leaves any earlier choice in
    // place, including "none".
    connect(FButton, &QPushButton::clicked, this, [this] {
        QColorDialog dialog(FColor.isValid() ? FColor : QColor(Qt::white), this);
        dialog.setObjectName(QStringLiteral("RichColorDialog"));
        dialog.setWindowTitle(FCaption);
        if (UiRunner().ExecDialog(dialog) == QDialog::Accepted && dialog.currentColor().isValid())
            SetColor(dialog.currentColor());
    });
    // An invalid QColor is how "no colour" is stored; callers test Color().isValid(), as
    // TRichTableDialog::Result does before clearing the background.
    if (allowNone) {
        auto *none = new QPushButton(QStringLiteral(u"Нет"), this);
        none->setObjectName(QStringLiteral("NoColorButton"));
        layout->addWidget(none);
        connect(none, &QPushButton::clicked, this, [this] { SetColor(QColor()); });
    }
    // Starts out with no colour, so the button shows the "none" caption until a caller sets one.
    SetColor(QColor());
}

// An invalid colour resets the button to its default look. A valid one paints the button with the
// colour and picks readable text by lightness: #202020 (lightness 32) gets white text, while
// #FFFF00 (lightness 128) gets black.
void TRichColorButton::SetColor(const QColor &color)
{
    FColor = color;
    if (color.isValid()) {
        FButton->setText(color.name());
        FButton->setStyleSheet(QStringLiteral("background: %1; color: %2")
                                   .arg(color.name(), color.lightness() < 128 ? QStringLiteral("white")
                                                                              : QStringLiteral("black")));
    } else {
        FButton->setText(QStringLiteral(u"(нет)"));
        FButton->setStyleSheet(QString());
    }
}

// Form dialog --------------------------------------------------------------------------------------------

TRichFormDialog::TRichFormDialog(const QString &name, const QString &caption, QWidget *parent)
    : QDialog(parent), FForm(new QFormLayout)
{
    setObjectName(name);
    setWindowTitle(caption);
    // The form rows go above and the Ok/Cancel box below; the subclasses add rows later through
    // Form().
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(FForm);
    layout->addWidget(OkCancel(this));
    MakeFixedSize(*this);
}

// Adds a labelled length row. The range is set before SetPixels because QDoubleSpinBox starts with
// a maximum of 99.99, which would otherwise clamp a value such as 200 px. The range is symmetric:
// maxPixels 50 in points gives -37.5 to 37.5 pt.
TRichLengthSpin *TRichFormDialog::LengthField(const QString &label, TRichUnit unit, double pixels, double maxPixels)
{
    auto *spin = new TRichLengthSpin(unit, this);
    spin->setRange(-RichPixelsToUnit(maxPixels, unit), RichPixelsToUnit(maxPixels, unit));
    spin->SetPixels(pixels);
    FForm->addRow(label, spin);
    return spin;
}

// Replace ------------------------------------------------------------------------------------------------

TRichReplaceDialog::TRichReplaceDialog(QTextEdit &editor) : QDialog(&editor), FEditor(editor)
{
    setObjectName(QStringLiteral("RichReplaceDialog"));
    setWindowTitle(QStringLiteral(u"Замена"));
    auto *form = new QFormLayout;
    FindEdit = new QLineEdit(this);
    FindEdit->setText(editor.textCursor().selectedText());
    ReplaceEdit = new QLineEdit(this);
    form->addRow(QStringLiteral(u"Найти:"), FindEdit);
    form->addRow(QStringLiteral(u"Заменить на:"), ReplaceEdit);
    MatchCase = new QCheckBox(QStringLiteral(u"С учётом регистра"), this);
    WholeWords = new QCheckBox(QStringLiteral(u"Только слово целиком"), this);
    form->addRow(MatchCase);
    form->addRow(WholeWords);
    // The action buttons are stacked vertically beside the form.
    auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
    FindNextButton = buttons->addButton(QStringLiteral(u"Найти далее"), QDialogButtonBox::ActionRole);
    ReplaceButton = buttons->addButton(QStringLiteral(u"Заменить"), QDialogButtonBox::ActionRole);
    ReplaceAllButton = buttons->addButton(QStringLiteral(u"Заменить все"), QDialogButtonBox::ActionRole);
    CloseButton = buttons->addButton(QStringLiteral(u"Закрыть"), QDialogButtonBox::RejectRole);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // A miss is reported with a message naming the searched text. FindNext has already restored
    // the cursor by then.
    connect(FindNextButton, &QPushButton::clicked, this, [this] {
        if (!FindNext())
            UiRunner().MessageBox(this, TMsgKind::Information, windowTitle(),
                                  QStringLiteral(u"Текст \"%1\" не найден.").arg(FindEdit->text()), mbOK);
    });
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { ReplaceOne(); });
    // The count is always reported, even when it is zero.
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] {
        const int count = ReplaceAll();
        UiRunner().MessageBox(this, TMsgKind::Information, windowTitle(),
                              QStringLiteral(u"Замен: %1.").arg(count), mbOK);
    });
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Builds the flags as an int from the two check boxes; callers wrap it in
// QTextDocument::FindFlags.
int TRichReplaceDialog::Flags() const
{
    int flags = 0;
    if (MatchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (WholeWords->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// ReplaceOne replaces only when the editor's current selection equals the search text. The
// match-case box decides whether this comparison ignores case, and an empty selection never
// matches.
bool TRichReplaceDialog::SelectionMatches() const
{
    const QString selected = FEditor.textCursor().selectedText();
    return !selected.isEmpty()
        && selected.compare(FindEdit->text(), MatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

// Searches forward from the cursor first. On a miss it wraps to the document start and tries once
// more. If that also fails, the original cursor and selection come back. An empty search text
// returns false without moving anything.
bool TRichReplaceDialog::FindNext()
{
    const QString text = FindEdit->text();
    if (text.isEmpty())
        return false;
    const auto flags = QTextDocument::FindFlags(Flags());
    if (FEditor.find(text, flags))
        return true;
    // The cursor is saved first because moving to Start drops the current selection.
    const QTextCursor keep = FEditor.textCursor();
    FEditor.moveCursor(QTextCursor::Start);
    if (FEditor.find(text, flags))
        return true;
    FEditor.setTextCursor(keep);
    return false;
}

// The first click, when nothing matching is selected, only finds the next occurrence. Each later
// click replaces the selected match and then selects the next one. FReplaced counts replacements
// across the whole time the dialog is open.
bool TRichReplaceDialog::ReplaceOne()
{
    if (SelectionMatches()) {
        QTextCursor cursor = FEditor.textCursor();
        cursor.insertText(ReplaceEdit->text());
        // Puts the editor's cursor just after the inserted text, so the following FindNext starts
        // past the replacement.
        FEditor.setTextCursor(cursor);
        ++FReplaced;
    }
    return FindNext();
}

// Always searches the whole document from position 0, whatever the cursor position. It does not
// wrap.
int TRichReplaceDialog::ReplaceAll()
{
    const QString text = FindEdit->text();
    if (text.isEmpty())
        return 0;
    QTextDocument *document = FEditor.document();
    // The edit block is opened on the document, so inserts made through the separate found cursors
    // fall inside it and undo as one step.
    QTextCursor edit(document);
    edit.beginEditBlock();
    int count = 0;
    QTextCursor found = document->find(text, 0, QTextDocument::FindFlags(Flags()));
    while (!found.isNull()) {
        found.insertText(ReplaceEdit->text());
        ++count;
        // Searching resumes at found.position(), which after insertText is the end of the inserted
        // text, so a replacement that contains the search text is not matched again. Replacing "a"
        // with "aa" at 0 resumes at 2, and the loop ends.
        found = document->find(text, found.position(), QTextDocument::FindFlags(Flags()));
    }
    edit.endEditBlock();
    // The total also feeds the session-wide FReplaced count that ReplaceOne adds to.
    FReplaced += count;
    return count;
}

// Symbol -------------------------------------------------------------------------------------------------

TRichSymbolDialog::TRichSymbolDialog(const QFont &font, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RichSymbolDialog"));
    setWindowTitle(QStringLiteral(u"Символ"));
    FontBox = new QFontComboBox(this);
    FontBox->setCurrentFont(font);
    RangeBox = new QComboBox(this);
    // Items are added in array order, which keeps RangeBox indices aligned with kSymbolRanges.
    for (const TSymbolRange &range : kSymbolRanges)
        RangeBox->addItem(QString::fromUtf16(range.Name));
    Table = new QTableWidget(this);
    Table->setColumnCount(kSymbolColumns);
    Table->horizontalHeader()->hide();
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setDefaultSectionSize(28);
    Table->verticalHeader()->setDefaultSectionSize(28);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are 28 px square, so the minimum width fits all 16 columns plus 24 px of slack, and
    // the minimum height shows 8 rows.
    Table->setMinimumSize(kSymbolColumns * 28 + 24, 8 * 28);
    Preview = new QLabel(this);
    Preview->setMinimumHeight(40);
    Preview->setAlignment(Qt::AlignCenter);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral(u"Шрифт:"), this));
    top->addWidget(FontBox, 1);
    top->addWidget(new QLabel(QStringLiteral(u"Набор:"), this));
    top->addWidget(RangeBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Table, 1);
    layout->addWidget(Preview);
    auto *buttons = OkCancel(this);
    // Relabels the accept button from OkCancel, which is expected to come first in the list.
    buttons->buttons().constFirst()->setText(QStringLiteral(u"Вставить"));
    layout->addWidget(buttons);
    // Changing either the font or the range rebuilds the whole grid.
    connect(FontBox, &QFontComboBox::currentFontChanged, this, [this] { FillTable(); });
    connect(RangeBox, &QComboBox::currentIndexChanged, this, [this] { FillTable(); });
    // The preview shows the selected character and its code, padded to at least four hex digits,
    // so 0x3B1 is shown as "U+03B1". With no selection, Symbol() returns 0 and the preview is
    // cleared.
    connect(Table, &QTableWidget::itemSelectionChanged, this, [this] {
        const char32_t code = Symbol();
        Preview->setText(code ? QStringLiteral("%1  U+%2").arg(QString::fromUcs4(&code, 1))
                                    .arg(uint(code), 4, 16, QLatin1Char('0')).toUpper()
                              : QString());
    });
    // Double-clicking accepts only when a cell is selected. 0 serves as "nothing", which works
    // because no range starts below 0x20.
    connect(Table, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Symbol())
            accept();
    });
    // Fills the grid once so it has content before any signal fires.
    FillTable();
}

void TRichSymbolDialog::FillTable()
{
    // qMax turns an index of -1, from a combo with no current item, into the first range.
    const TSymbolRange &range = kSymbolRanges[qMax(0, RangeBox->currentIndex())];
    // The count is inclusive: Cyrillic, 0x400 to 0x4FF, gives 256 cells, which is 16 full rows.
    const int count = int(range.Last - range.First + 1);
    Table->clearContents();
    Table->setRowCount((count + kSymbolColumns - 1) / kSymbolColumns);
    QFont font = FontBox->currentFont();
    font.setPointSize(12);
    for (int i = 0; i < count; ++i) {
        const char32_t code = range.First + char32_t(i);
        auto *item = new QTableWidgetItem(QString::fromUcs4(&code, 1));
        // The code point is stored in UserRole, and Symbol() reads it from there.
        item->setData(Qt::UserRole, uint(code));
        item->setFont(font);
        item->setTextAlignment(Qt::AlignCenter);
        Table->setItem(i / kSymbolColumns, i % kSymbolColumns, item);
    }
    // Cells and preview use the chosen family at 12 pt.
    Preview->setFont(font);
}

// Returns 0 when nothing is selected. With single selection, the first selected item is the only
// one.
char32_t TRichSymbolDialog::Symbol() const
{
    const QList<QTableWidgetItem *> items = Table->selectedItems();
    return items.isEmpty() ? 0 : char32_t(items.constFirst()->data(Qt::UserRole).toUInt());
}

// Returns the combo's font as chosen, without the 12 pt size the grid applies.
QFont TRichSymbolDialog::SymbolFont() const { return FontBox->currentFont(); }

// List ---------------------------------------------------------------------------------------------------

QList<int> TRichListDialog::Styles()
{
    // Entries line up by index with StyleBox's items. 0 marks "no list" and is distinct from every
    // QTextListFormat::Style value, since those are negative.
    return {0,
            QTextListFormat::ListDisc,
            QTextListFormat::ListCircle,
            QTextListFormat::ListSquare,
            QTextListFormat::ListDecimal,
            QTextListFormat::ListLowerAlpha,
            QTextListFormat::ListUpperAlpha,
            QTextListFormat::ListLowerRoman,
            QTextListFormat::ListUpperRoman};
}

TRichListDialog::TRichListDialog(QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichListDialog"), QStringLiteral(u"Маркеры и нумерация"), parent)
{
    StyleBox = new QComboBox(this);
    StyleBox->addItems({QStringLiteral(u"Нет"), QStringLiteral(u"● Маркер"), QStringLiteral(u"○ Кружок"),
                        QStringLiteral(u"■ Квадрат"), QStringLiteral("1, 2, 3"), QStringLiteral("a, b, c"),
                        QStringLiteral("A, B, C"), QStringLiteral("i, ii, iii"), QStringLiteral("I, II, III")});
    Form()->addRow(QStringLiteral(u"Вид списка:"), StyleBox);
    PrefixEdit = new QLineEdit(this);
    Form()->addRow(QStringLiteral(u"Текст перед номером:"), PrefixEdit);
    // The text after the number starts as ".".
    SuffixEdit = new QLineEdit(QStringLiteral("."), this);
    Form()->addRow(QStringLiteral(u"Текст после номера:"), SuffixEdit);
}

// Paragraph border ---------------------------------------------------------------------------------------

QList<int> TRichBorderDialog::Styles()
{
    // Entries line up by index with the five StyleBox items.
    return {QTextFrameFormat::BorderStyle_None, QTextFrameFormat::BorderStyle_Solid,
            QTextFrameFormat::BorderStyle_Dashed, QTextFrameFormat::BorderStyle_Dotted,
            QTextFrameFormat::BorderStyle_Double};
}

TRichBorderDialog::TRichBorderDialog(TRichUnit unit, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichBorderDialog"), QStringLiteral(u"Рамка абзаца"), parent), Unit(unit)
{
    StyleBox = new QComboBox(this);
    StyleBox->addItems({QStringLiteral(u"Нет"), QStringLiteral(u"Сплошная"), QStringLiteral(u"Штриховая"),
                        QStringLiteral(u"Точечная"), QStringLiteral(u"Двойная")});
    // Index 1 is BorderStyle_Solid in Styles(), so a solid line is preselected.
    StyleBox->setCurrentIndex(1);
    Form()->addRow(QStringLiteral(u"Линия:"), StyleBox);
    // Thickness starts at 1 px. The upper bound is 50 px; raising the minimum to 0 drops the
    // negative half of LengthField's symmetric range.
    WidthSpin = LengthField(QStringLiteral(u"Толщина:"), unit, 1, 50);
    WidthSpin->setMinimum(0);
    ColorButton = new TRichColorButton(QStringLiteral(u"Цвет рамки"), this, false);
    ColorButton->SetColor(Qt::black);
    Form()->addRow(QStringLiteral(u"Цвет:"), ColorButton);
    // Padding starts at 4 px, within 0 to 200 px.
    PaddingSpin = LengthField(QStringLiteral(u"Отступ от текста:"), unit, 4, 200);
    PaddingSpin->setMinimum(0);
}

// Paragraph ----------------------------------------------------------------------------------------------

TRichParagraphDialog::TRichParagraphDialog(TRichUnit unit, const QTextBlockFormat &format, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichParagraphDialog"), QStringLiteral(u"Абзац"), parent)
{
    AlignBox = new QComboBox(this);
    AlignBox->addItems({QStringLiteral(u"По левому краю"), QStringLiteral(u"По центру"),
                        QStringLiteral(u"По правому краю"), QStringLiteral(u"По ширине")});
    // Only horizontal bits are tested: HCenter gives 1, Right gives 2, Justify gives 3, and
    // anything else, including Left with AlignAbsolute, gives 0.
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    AlignBox->setCurrentIndex(align & Qt::AlignHCenter ? 1 : align & Qt::AlignRight ? 2 : align & Qt::AlignJustify ? 3 : 0);
    Form()->addRow(QStringLiteral(u"Выравнивание:"), AlignBox);
    // These fields are loaded with the block's pixel values. LengthField is called without a
    // maximum here, so each uses the default from its declaration.
    LeftSpin = LengthField(QStringLiteral(u"Отступ слева:"), unit, format.leftMargin());
    RightSpin = LengthField(QStringLiteral(u"Отступ справа:"), unit, format.rightMargin());
    FirstSpin = LengthField(QStringLiteral(u"Первая строка:"), unit, format.textIndent());
    BeforeSpin = LengthField(QStringLiteral(u"Интервал перед:"), unit, format.topMargin());
    AfterSpin = LengthField(QStringLiteral(u"Интервал после:"), unit, format.bottomMargin());
    // FirstSpin stays out of this loop, so a negative first-line indent remains possible. For the
    // other four, a negative stored margin is clamped to 0 here and then counts as changed.
    for (QDoubleSpinBox *spin : {LeftSpin, RightSpin, BeforeSpin, AfterSpin})
        spin->setMinimum(0);
    SpacingSpin = new QSpinBox(this);
    SpacingSpin->setRange(50, 500);
    SpacingSpin->setSuffix(QStringLiteral(" %"));
    // The line height is shown only when it is proportional; any other kind shows 100. The range
    // 50 to 500 clamps out-of-range values.
    SpacingSpin->setValue(format.lineHeightType() == QTextBlockFormat::ProportionalHeight ? int(format.lineHeight()) : 100);
    Form()->addRow(QStringLiteral(u"Междустрочный интервал:"), SpacingSpin);
    KeepTogether = new QCheckBox(QStringLiteral(u"Не разрывать абзац"), this);
    KeepTogether->setChecked(format.nonBreakableLines());
    Form()->addRow(KeepTogether);
    // These snapshots let Result tell which controls the user actually touched.
    FAlign = AlignBox->currentIndex();
    FSpacing = SpacingSpin->value();
    FKeepTogether = KeepTogether->isChecked();
}

// Returns a format that holds only the properties the user changed. Properties left alone are
// absent, not set to their old values.
QTextBlockFormat TRichParagraphDialog::Result() const
{
    QTextBlockFormat format;
    // Index-aligned with AlignBox. AlignAbsolute keeps left and right from swapping in
    // right-to-left text.
    const Qt::Alignment aligns[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                    Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify};
    if (AlignBox->currentIndex() != FAlign)
        format.setAlignment(aligns[qBound(0, AlignBox->currentIndex(), 3)]);
    // Pairs each length spin with its QTextBlockFormat setter, so a single loop writes every
    // changed length in pixels.
    const std::pair<TRichLengthSpin *, void (QTextBlockFormat::*)(qreal)> lengths[] = {
        {LeftSpin, &QTextBlockFormat::setLeftMargin},   {RightSpin, &QTextBlockFormat::setRightMargin},
        {FirstSpin, &QTextBlockFormat::setTextIndent},  {BeforeSpin, &QTextBlockFormat::setTopMargin},
        {AfterSpin, &QTextBlockFormat::setBottomMargin},
    };
    for (const auto &[spin, set] : lengths)
        if (spin->Changed())
            (format.*set)(spin->Pixels());
    // A changed value such as 150 becomes a proportional line height of 150%.
    if (SpacingSpin->value() != FSpacing)
        format.setLineHeight(SpacingSpin->value(), QTextBlockFormat::ProportionalHeight);
    if (KeepTogether->isChecked() != FKeepTogether)
        format.setNonBreakableLines(KeepTogether->isChecked());
    return format;
}

// Extended font ------------------------------------------------------------------------------------------

TRichFontExDialog::TRichFontExDialog(const QTextCharFormat &format, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichFontExDialog"), QStringLiteral(u"Шрифт (дополнительно)"), parent)
{
    SpacingSpin = new QSpinBox(this);
    SpacingSpin->setRange(50, 400);
    SpacingSpin->setSuffix(QStringLiteral(" %"));
    // Only a positive percentage spacing is shown as is; absolute spacing or 0 is shown as 100.
    SpacingSpin->setValue(format.fontLetterSpacingType() == QFont::PercentageSpacing && format.fontLetterSpacing() > 0
                              ? int(format.fontLetterSpacing())
                              : 100);
    Form()->addRow(QStringLiteral(u"Интервал между буквами:"), SpacingSpin);
    CapsBox = new QComboBox(this);
    CapsBox->addItems({QStringLiteral(u"Обычные"), QStringLiteral(u"Все прописные"), QStringLiteral(u"Все строчные"),
                       QStringLiteral(u"Малые прописные"), QStringLiteral(u"Начинать с прописных")});
    // The combo index is the QFont::Capitalization value itself, and the items follow the enum
    // order from MixedCase (0) to Capitalize (4).
    CapsBox->setCurrentIndex(int(format.fontCapitalization()));
    Form()->addRow(QStringLiteral(u"Регистр:"), CapsBox);
    Overline = new QCheckBox(QStringLiteral(u"Надчёркнутый"), this);
    Overline->setChecked(format.fontOverline());
    Form()->addRow(Overline);
}

// Unlike the paragraph dialog, this always sets all four properties. An untouched dialog still
// writes 100% percentage spacing, for example.
QTextCharFormat TRichFontExDialog::Result() const
{
    QTextCharFormat format;
    format.setFontLetterSpacingType(QFont::PercentageSpacing);
    format.setFontLetterSpacing(SpacingSpin->value());
    format.setFontCapitalization(QFont::Capitalization(CapsBox->currentIndex()));
    format.setFontOverline(Overline->isChecked());
    return format;
}

// Background ---------------------------------------------------------------------------------------------

TRichBackgroundDialog::TRichBackgroundDialog(const QColor &color, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichBackgroundDialog"), QStringLiteral(u"Фон"), parent)
{
    ColorButton = new TRichColorButton(QStringLiteral(u"Цвет фона"), this, true);
    ColorButton->SetColor(color);
    Form()->addRow(QStringLiteral(u"Цвет:"), ColorButton);
    PictureEdit = new QLineEdit(this);
    // The path can only be filled by the browse button or emptied by NoPictureButton, since typing
    // is disabled.
    PictureEdit->setReadOnly(true);
    BrowseButton = new QPushButton(QStringLiteral(u"Выбрать..."), this);
    NoPictureButton = new QPushButton(QStringLiteral(u"Без рисунка"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(PictureEdit, 1);
    row->addWidget(BrowseButton);
    row->addWidget(NoPictureButton);
    Form()->addRow(QStringLiteral(u"Рисунок:"), row);
    // An empty path from the picker, as when it is cancelled, leaves the previous path unchanged.
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        const QString path = OpenPictureName(
            this, QStringLiteral(u"Рисунок фона"),
            QStringLiteral(u"Рисунки (*.jpg *.jpeg *.png *.bmp *.gif);;Все файлы (*)"));
        if (!path.isEmpty())
            PictureEdit->setText(path);
    });
    connect(NoPictureButton, &QPushButton::clicked, PictureEdit, &QLineEdit::clear);
}

// Fill colour --------------------------------------------------------------------------------------------

TRichFillColorDialog::TRichFillColorDialog(bool inTable, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichFillColorDialog"), QStringLiteral(u"Цвет заливки"), parent)
{
    TargetBox = new QComboBox(this);
    // Text and paragraph are always indices 0 and 1. Indices 2 and 3, for cell and table, exist
    // only when inTable is true.
    TargetBox->addItems({QStringLiteral(u"Текст"), QStringLiteral(u"Абзац")});
    if (inTable)
        TargetBox->addItems({QStringLiteral(u"Ячейка"), QStringLiteral(u"Таблица")});
    Form()->addRow(QStringLiteral(u"Применить к:"), TargetBox);
    // The button allows "none" and starts with no colour.
    ColorButton = new TRichColorButton(QStringLiteral(u"Цвет заливки"), this, true);
    Form()->addRow(QStringLiteral(u"Цвет:"), ColorButton);
}

// Picture properties -------------------------------------------------------------------------------------

QList<int> TRichPictureDialog::Alignments()
{
    // Entries line up by index with the four AlignBox items.
    return {QTextCharFormat::AlignBaseline, QTextCharFormat::AlignTop, QTextCharFormat::AlignMiddle,
            QTextCharFormat::AlignBottom};
}

TRichPictureDialog::TRichPictureDialog(TRichUnit unit, const QSizeF &size, int alignment, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichPictureDialog"), QStringLiteral(u"Свойства рисунка"), parent), Unit(unit)
{
    // Size is capped at 20000 px, and the minimum is 1 px in the chosen unit, e.g. about 0.26 mm.
    WidthSpin = LengthField(QStringLiteral(u"Ширина:"), unit, size.width(), 20000);
    HeightSpin = LengthField(QStringLiteral(u"Высота:"), unit, size.height(), 20000);
    WidthSpin->setMinimum(RichPixelsToUnit(1, unit));
    HeightSpin->setMinimum(RichPixelsToUnit(1, unit));
    AlignBox = new QComboBox(this);
    AlignBox->addItems({QStringLiteral(u"По базовой линии"), QStringLiteral(u"По верху строки"),
                        QStringLiteral(u"По середине строки"), QStringLiteral(u"По низу строки")});
    // indexOf gives -1 for an alignment not in the list, and qMax maps that to the baseline entry.
    AlignBox->setCurrentIndex(qMax(0, int(Alignments().indexOf(alignment))));
    Form()->addRow(QStringLiteral(u"Вертикальное выравнивание:"), AlignBox);
}

// Table properties ---------------------------------------------------------------------------------------

TRichTableDialog::TRichTableDialog(TRichUnit unit, const QTextTableFormat &format, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichTableDialog"), QStringLiteral(u"Свойства таблицы"), parent)
{
    WidthSpin = new QSpinBox(this);
    WidthSpin->setRange(0, 100);
    WidthSpin->setSuffix(QStringLiteral(" %"));
    // A value of 0 is shown as the special text and means no percentage width.
    WidthSpin->setSpecialValueText(QStringLiteral(u"по содержимому"));
    // Only a percentage width is loaded; any other width kind shows as 0.
    WidthSpin->setValue(format.width().type() == QTextLength::PercentageLength ? int(format.width().rawValue()) : 0);
    Form()->addRow(QStringLiteral(u"Ширина:"), WidthSpin);
    BorderSpin = LengthField(QStringLiteral(u"Толщина рамки:"), unit, format.border(), 50);
    PaddingSpin = LengthField(QStringLiteral(u"Поля ячеек:"), unit, format.cellPadding(), 200);
    SpacingSpin = LengthField(QStringLiteral(u"Интервал между ячейками:"), unit, format.cellSpacing(), 200);
    for (QDoubleSpinBox *spin : {BorderSpin, PaddingSpin, SpacingSpin})
        spin->setMinimum(0);
    ColorButton = new TRichColorButton(QStringLiteral(u"Цвет таблицы"), this, true);
    // A background is loaded only when its brush has a style; otherwise the button stays at
    // "none".
    if (format.background().style() != Qt::NoBrush)
        ColorButton->SetColor(format.background().color());
    Form()->addRow(QStringLiteral(u"Цвет:"), ColorButton);
    AlignBox = new QComboBox(this);
    AlignBox->addItems({QStringLiteral(u"По левому краю"), QStringLiteral(u"По центру"), QStringLiteral(u"По правому краю")});
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    AlignBox->setCurrentIndex(align & Qt::AlignHCenter ? 1 : align & Qt::AlignRight ? 2 : 0);
    Form()->addRow(QStringLiteral(u"Расположение:"), AlignBox);
}

// Works on a copy of the format passed in, so properties the dialog doesn't show survive. A width
// of 0 removes the width property entirely. The lengths are always written, but Pixels() returns
// the exact original values for fields left alone.
QTextTableFormat TRichTableDialog::Result(QTextTableFormat format) const
{
    if (WidthSpin->value() > 0)
        format.setWidth(QTextLength(QTextLength::PercentageLength, WidthSpin->value()));
    else
        format.clearProperty(QTextFormat::FrameWidth);
    format.setBorder(BorderSpin->Pixels());
    format.setCellPadding(PaddingSpin->Pixels());
    format.setCellSpacing(SpacingSpin->Pixels());
    if (ColorButton->Color().isValid())
        format.setBackground(ColorButton->Color());
    else
        format.clearBackground();
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // qBound keeps the index inside the three-entry array, even for -1.
    format.setAlignment(aligns[qBound(0, AlignBox->currentIndex(), 2)]);
    return format;
}

// Sort ---------------------------------------------------------------------------------------------------

TRichSortDialog::TRichSortDialog(int columns, int column, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichSortDialog"), QStringLiteral(u"Сортировка"), parent)
{
    ColumnBox = new QComboBox(this);
    // Labels are 1-based for display, while the combo index equals the 0-based column.
    for (int c = 0; c < columns; ++c)
        ColumnBox->addItem(QStringLiteral(u"Столбец %1").arg(c + 1));
    // A starting column outside the table is clamped to the nearest valid one.
    ColumnBox->setCurrentIndex(qBound(0, column, columns - 1));
    Form()->addRow(QStringLiteral(u"Сортировать по:"), ColumnBox);
    OrderBox = new QComboBox(this);
    OrderBox->addItems({QStringLiteral(u"По возрастанию"), QStringLiteral(u"По убыванию")});
    Form()->addRow(QStringLiteral(u"Порядок:"), OrderBox);
    HeaderRow = new QCheckBox(QStringLiteral(u"Первая строка — заголовок"), this);
    Form()->addRow(HeaderRow);
}

// Paste special ------------------------------------------------------------------------------------------

TRichPasteSpecialDialog::TRichPasteSpecialDialog(const QList<std::pair<QString, QString>> &formats, QWidget *parent)
    : TRichFormDialog(QStringLiteral("RichPasteSpecialDialog"), QStringLiteral(u"Специальная вставка"), parent),
      FFormats(formats)
{
    FormatList = new QListWidget(this);
    // Only the first member of each pair, the visible text, is listed. ChosenType returns the
    // second.
    for (const auto &[text, type] : formats)
        FormatList->addItem(text);
    // The first row is preselected, so Ok yields a type without a click.
    if (!formats.isEmpty())
        FormatList->setCurrentRow(0);
    Form()->addRow(QStringLiteral(u"Вставить как:"), FormatList);
    connect(FormatList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Returns an empty string when no row is current or the row is out of range.
QString TRichPasteSpecialDialog::ChosenType() const
{
    const int row = FormatList->currentRow();
    return row >= 0 && row < FFormats.size() ? FFormats.at(row).second : QString();
}

} // namespace sprout
