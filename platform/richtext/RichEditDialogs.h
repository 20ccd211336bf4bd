#pragma once

// The dialogs of the notebook editor's actions. Each one only shows and collects values; the actions
// read them and change the document, so tests can fill a dialog through the UI runner and check the page.

#include "platform/edits/DecimalPoint.h"
#include "platform/richtext/RichDocument.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTextEdit;

namespace sprout {

// Lengths between the document (screen pixels) and the unit the user sees.
double RichUnitToPixels(double value, TRichUnit unit);
double RichPixelsToUnit(double pixels, TRichUnit unit);
QString RichUnitSuffix(TRichUnit unit);

// A length in the unit the user sees, held in pixels. The field shows it rounded to its decimals; until the
// user changes what it shows it gives back the pixels it was given, so Ok on a dialog left as it was moves
// nothing (30 px shown as 0,79 cm came back as 29,86 px).
class TRichLengthSpin : public TDecimalSpinBox
{
public:
    TRichLengthSpin(TRichUnit unit, QWidget *parent);
    void SetPixels(double pixels);
    double Pixels() const;
    // The user changed the value shown since SetPixels.
    bool Changed() const;

private:
    TRichUnit FUnit;
    double FPixels = 0, FShown = 0;
};

// A button showing a colour; a click asks for another one through the UI runner.
class TRichColorButton : public QWidget
{
    Q_OBJECT
public:
    TRichColorButton(const QString &caption, QWidget *parent, bool allowNone);
    QColor Color() const { return FColor; } // invalid = none
    void SetColor(const QColor &color);
    QPushButton *Button() const { return FButton; }

private:
    QString FCaption;
    QColor FColor;
    QPushButton *FButton;
};

// A form of labelled fields with "Ok" and "Отмена".
class TRichFormDialog : public QDialog
{
    Q_OBJECT
public:
    TRichFormDialog(const QString &name, const QString &caption, QWidget *parent);

protected:
    TRichLengthSpin *LengthField(const QString &label, TRichUnit unit, double pixels, double maxPixels = 5000);
    QFormLayout *Form() const { return FForm; }

private:
    QFormLayout *FForm;
};

class TRichReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TRichReplaceDialog(QTextEdit &editor);
    QLineEdit *FindEdit, *ReplaceEdit;
    QCheckBox *MatchCase, *WholeWords;
    QPushButton *FindNextButton, *ReplaceButton, *ReplaceAllButton, *CloseButton;

    bool FindNext();
    // Replaces the found text under the selection and goes on to the next one.
    bool ReplaceOne();
    int ReplaceAll();
    int LastReplaceCount() const { return FReplaced; }

private:
    int Flags() const;
    bool SelectionMatches() const;
    QTextEdit &FEditor;
    int FReplaced = 0;
};

class TRichSymbolDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TRichSymbolDialog(const QFont &font, QWidget *parent);
    QFontComboBox *FontBox;
    QComboBox *RangeBox;
    QTableWidget *Table;
    QLabel *Preview;
    // The chosen character (0 when none) and the font to insert it in.
    char32_t Symbol() const;
    QFont SymbolFont() const;

private:
    void FillTable();
};

class TRichListDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    explicit TRichListDialog(QWidget *parent);
    QComboBox *StyleBox; // item 0 "Нет", then the list styles
    QLineEdit *PrefixEdit, *SuffixEdit;
    static QList<int> Styles(); // QTextListFormat::Style per item, 0 for "Нет"
};

class TRichBorderDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    TRichBorderDialog(TRichUnit unit, QWidget *parent);
    QComboBox *StyleBox; // "Нет", "Сплошная", "Штриховая", "Точечная", "Двойная"
    TRichLengthSpin *WidthSpin, *PaddingSpin;
    TRichColorButton *ColorButton;
    static QList<int> Styles(); // QTextFrameFormat::BorderStyle per item
    TRichUnit Unit;
};

class TRichParagraphDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    TRichParagraphDialog(TRichUnit unit, const QTextBlockFormat &format, QWidget *parent);
    QComboBox *AlignBox;
    TRichLengthSpin *LeftSpin, *RightSpin, *FirstSpin, *BeforeSpin, *AfterSpin;
    QSpinBox *SpacingSpin; // line spacing in per cent
    QCheckBox *KeepTogether;
    // What the user changed, and only that: the fields show the first paragraph chosen, so the others, and
    // what the fields cannot show (a fixed line height), stay as they are.
    QTextBlockFormat Result() const;

private:
    int FAlign, FSpacing;
    bool FKeepTogether;
};

class TRichFontExDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    TRichFontExDialog(const QTextCharFormat &format, QWidget *parent);
    QSpinBox *SpacingSpin; // letter spacing in per cent
    QComboBox *CapsBox;    // QFont::Capitalization
    QCheckBox *Overline;
    QTextCharFormat Result() const;
};

class TRichBackgroundDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    TRichBackgroundDialog(const QColor &color, QWidget *parent);
    TRichColorButton *ColorButton;
    QLineEdit *PictureEdit; // a picture file laid in tiles over the page; empty for none
    QPushButton *BrowseButton, *NoPictureButton;
};

class TRichFillColorDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    TRichFillColorDialog(bool inTable, QWidget *parent);
    QComboBox *TargetBox; // "Текст", "Абзац" and, in a table, "Ячейка", "Таблица"
    TRichColorButton *ColorButton;
};

class TRichPictureDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    TRichPictureDialog(TRichUnit unit, const QSizeF &size, int alignment, QWidget *parent);
    TRichLengthSpin *WidthSpin, *HeightSpin;
    QComboBox *AlignBox;
    static QList<int> Alignments(); // QTextCharFormat::VerticalAlignment per item
    TRichUnit Unit;
};

class TRichTableDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    TRichTableDialog(TRichUnit unit, const QTextTableFormat &format, QWidget *parent);
    QSpinBox *WidthSpin; // per cent of the page, 0 for as wide as the contents
    TRichLengthSpin *BorderSpin, *PaddingSpin, *SpacingSpin;
    QComboBox *AlignBox;
    TRichColorButton *ColorButton;
    QTextTableFormat Result(QTextTableFormat format) const;
};

class TRichSortDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    TRichSortDialog(int columns, int column, QWidget *parent);
    QComboBox *ColumnBox, *OrderBox;
    QCheckBox *HeaderRow;
};

class TRichPasteSpecialDialog : public TRichFormDialog
{
    Q_OBJECT
public:
    // The formats the clipboard offers, as (text shown, MIME type).
    TRichPasteSpecialDialog(const QList<std::pair<QString, QString>> &formats, QWidget *parent);
    QListWidget *FormatList;
    QString ChosenType() const;

private:
    QList<std::pair<QString, QString>> FFormats;
};

} // namespace sprout
