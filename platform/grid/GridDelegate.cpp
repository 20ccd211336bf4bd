#include "platform/grid/GridWidgets.h"
#include "platform/edits/DecimalPoint.h"
#include "platform/seams/UiRunner.h"

#include <QApplication>
#include <QCache>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sprout {

namespace {

// A dot typed into a number cell is the decimal comma: refused as a keystroke, "2.5" would go in as 25.
class TDecimalPointValidator : public QDoubleValidator
{
public:
    using QDoubleValidator::QDoubleValidator;

    State validate(QString &input, int &pos) const override
    {
        TakeDotAsDecimalPoint(input, locale());
        return QDoubleValidator::validate(input, pos);
    }
};

// A whole-number cell refuses a decimal separator and says so beside the editor.
class TWholeNumberValidator : public QRegularExpressionValidator
{
public:
    using QRegularExpressionValidator::QRegularExpressionValidator;

    State validate(QString &input, int &pos) const override
    {
        const State state = QRegularExpressionValidator::validate(input, pos);
        if (state == Invalid && HasDecimalSeparator(input, locale()))
            ShowWholeNumberRefusal(qobject_cast<QWidget *>(parent()));
        return state;
    }
};

// The view watches the focus of the editor it made; with an ellipsis editor that is the box around the
// line editor, which never has the focus itself. The text is posted when the focus leaves the box, as the
// view does for its other editors, so that a reading left typed there is not lost with the window. The
// editor stays open: its own button may be the one that opened a dialog, and closing the editor would
// delete that button while its click is still being handled.
class TEllipsisFocusWatch : public QObject
{
public:
    TEllipsisFocusWatch(QWidget *box, QAbstractItemDelegate *delegate) : QObject(box), fBox(box), fDelegate(delegate) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && fDelegate) {
            const QWidget *to = QApplication::focusWidget();
            if (!to || (to != fBox && !fBox->isAncestorOf(to)))
                emit fDelegate->commitData(fBox);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *fBox;
    QPointer<QAbstractItemDelegate> fDelegate;
};

// What decides how a cell's text is laid out: the text, its font, the size of the text rect, and the
// alignment, elide mode, direction and wrapping, packed in Flags.
struct TCellTextKey
{
    QString Text;
    QFont Font;
    QSize Size;
    int Flags = 0;

    bool operator==(const TCellTextKey &other) const
    {
        return Size == other.Size && Flags == other.Flags && Text == other.Text && Font == other.Font;
    }
};

size_t qHash(const TCellTextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.Text, key.Size.width(), key.Size.height(), key.Flags, key.Font);
}

// A cell's text laid out as QCommonStyle lays it out for an item (viewItemDrawText, calculateElidedText): the
// lines that show in the text rect, each elided by the option's mode when wider than the rect, the last one
// shown also when more would follow.
struct TCellText
{
    bool Prepared = false; // otherwise the style draws the cell
    QPointF Offset;        // of the text's top left from the text rect's
    std::unique_ptr<QTextLayout> Shown;
};

// Lays the text out as the style does: lines of the given width one under another; with maxHeight, the lines
// stop at the last that leaves no room for another of its height, and lastVisible tells which that is when
// more text would follow (-1 otherwise).
void LayOutLines(QTextLayout &layout, int width, int maxHeight = -1, int *lastVisible = nullptr)
{
    if (lastVisible)
        *lastVisible = -1;
    qreal height = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (maxHeight > 0 && lastVisible && height + line.height() > maxHeight) {
            const QTextLine next = layout.createLine();
            *lastVisible = next.isValid() ? i : -1;
            break;
        }
    }
    layout.endLayout();
}

} // namespace

// Bounded: a journal table shows a few hundred cells, and a scroll through a year of days meets some
// thousands of texts; the least recently drawn go first.
class TCellTextCache
{
public:
    const TCellText &Get(const QString &text, const QFont &font, const QSize &size, Qt::Alignment alignment,
                         Qt::TextElideMode elide, Qt::LayoutDirection direction, bool wrap)
    {
        TCellTextKey key{text, font, size,
                         int(alignment) | int(elide) << 16 | int(direction) << 20 | int(wrap) << 24};
        if (const TCellText *known = fTexts.object(key))
            return *known;
        auto *made = new TCellText;
        Prepare(*made, text, font, size, alignment, elide, direction, wrap);
        fTexts.insert(std::move(key), made);
        return *made;
    }

    int Count() const { return int(fTexts.count()); }

private:
    // The text rect is placed at (0, 0): where the lines go depends on its size alone.
    static void Prepare(TCellText &cell, const QString &text, const QFont &font, const QSize &size,
                        Qt::Alignment alignment, Qt::TextElideMode elide, Qt::LayoutDirection direction, bool wrap)
    {
        // U+009C separates length variants, which the elision of QFontMetrics would pick from.
        if (text.contains(QChar(0x9C)))
            return;
        const QRect textRect(QPoint(0, 0), size);
        QTextOption textOption;
        textOption.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
        textOption.setTextDirection(direction);
        textOption.setAlignment(QStyle::visualAlignment(direction, alignment));
        QTextLayout given(text, font);
        given.setTextOption(textOption);
        int lastVisible = -1;
        LayOutLines(given, textRect.width(), alignment & Qt::AlignVCenter ? textRect.height() : -1, &lastVisible);
        // The vertical place only: the direction is left to the application's.
        const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, alignment,
                                                     given.boundingRect().size().toSize(), textRect);
        QPointF start(textRect.x(), layoutRect.top());
        QString shown;
        qreal height = 0;
        const int lineCount = given.lineCount();
        for (int i = 0; i < lineCount; ++i) {
            const QTextLine line = given.lineAt(i);
            height += line.height();
            if (height + layoutRect.top() <= textRect.top()) { // above the rect
                start.ry() += line.height();
                continue;
            }
            QString part = given.text().mid(line.textStart(), line.textLength());
            const bool elided = line.naturalTextWidth() > textRect.width();
            bool lastShown = lastVisible == i;
            if (!elided && i + 1 < lineCount) {
                // The last line that shows when less than half of the next would.
                const int nextHeight = int(height + given.lineAt(i + 1).height() / 2);
                if (nextHeight + layoutRect.top() > textRect.height() + textRect.top())
                    lastShown = true;
            }
            if (elided || lastShown) {
                if (lastShown) {
                    if (part.endsWith(QChar::LineSeparator))
                        part.chop(1);
                    part += QChar(0x2026);
                }
                shown += QFontMetrics(font).elidedText(part, elide, textRect.width(), 0);
                if (i < lineCount - 1 && !shown.endsWith(QChar::LineSeparator))
                    shown += QChar::LineSeparator;
            } else {
                shown += part;
            }
            if (height + layoutRect.top() >= textRect.bottom() || (lastVisible >= 0 && lastVisible == i))
                break;
        }
        cell.Prepared = true;
        cell.Offset = start;
        cell.Shown = std::make_unique<QTextLayout>(shown, font);
        cell.Shown->setTextOption(textOption);
        LayOutLines(*cell.Shown, textRect.width());
    }

    QCache<TCellTextKey, TCellText> fTexts{TGridItemDelegate::kPreparedTextLimit};
};

TGridItemDelegate::TGridItemDelegate(TGridItemModel *model, QObject *parent)
    : QStyledItemDelegate(parent), fModel(model), fTexts(std::make_unique<TCellTextCache>())
{
}

TGridItemDelegate::~TGridItemDelegate() = default;

int TGridItemDelegate::PreparedTextCount() const { return fTexts->Count(); }

bool TGridItemDelegate::StyleDrawsItemsAsFusion() const
{
    QStyle *application = QApplication::style();
    if (fCheckedStyle != application) {
        fCheckedStyle = application;
        const QStyle *style = application;
        bool fits = true;
        while (const auto *proxy = qobject_cast<const QProxyStyle *>(style)) {
            fits = fits && proxy->property(kStyleDrawsItemsAsBase).toBool();
            style = proxy->baseStyle();
        }
        fCheckedStyleFits = fits && style && qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
    }
    return fCheckedStyleFits;
}

// The steps of QCommonStyle's CE_ItemViewItem, with the text drawn from a prepared layout: the panel
// (background, selection, check indicator, decoration) by the style from the option without its text, then
// the text in the style's colour, then the focus frame, which the style draws over the text. False when the
// cell is one that only the style draws right; nothing is drawn then.
bool TGridItemDelegate::PaintPreparedText(QPainter *painter, const QStyleOptionViewItem &opt,
                                          const QStyle *style) const
{
    const QWidget *widget = opt.widget;
    // The text rect is then the whole display rect, as wide with the text as without it.
    const bool layoutWithoutText = opt.showDecorationSelected
                                   && (opt.decorationPosition == QStyleOptionViewItem::Left
                                       || opt.decorationPosition == QStyleOptionViewItem::Right);
    if (!fPreparedText || opt.text.isEmpty() || (opt.state & QStyle::State_Editing) || !layoutWithoutText || !widget
        || widget->style() != GridTableStyle() || !StyleDrawsItemsAsFusion())
        return false;

    QStyleOptionViewItem panel = opt;
    panel.text.clear();
    panel.state &= ~QStyle::State_HasFocus;
    const QRect displayRect = style->subElementRect(QStyle::SE_ItemViewItemText, &panel, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = displayRect.adjusted(margin, 0, -margin, 0);
    const TCellText &text = fTexts->Get(opt.text, opt.font, textRect.size(), opt.displayAlignment, opt.textElideMode,
                                        opt.direction, opt.features & QStyleOptionViewItem::WrapText);
    if (!text.Prepared)
        return false;

    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

    painter->save();
    painter->setClipRect(opt.rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    text.Shown->draw(painter, QPointF(textRect.topLeft()) + text.Offset);

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &panel, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup focusGroup = opt.state & QStyle::State_Enabled ? QPalette::Normal
                                                                                   : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(
            focusGroup, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
    return true;
}

void TGridItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TGridTableView *view = fModel->ViewOf(index);
    TGridDataController *data = fModel->DataOf(index);
    if (!view || !data || index.column() >= view->ColumnCount()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TGridColumn &column = view->Column(index.column());
    const int record = fModel->RecordOf(index);

    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    TGridCellInfo info;
    info.MasterRecord = data->MasterRecordIndex();
    info.Record = record;
    info.Column = index.column();
    info.RowFocused = record == data->FocusedRecordIndex();
    info.ViewFocused = widget && widget->hasFocus();
    if (const std::optional<QColor> background = view->CellBackground(info)) {
        // The hook's colour wins over the selection colour.
        opt.state &= ~QStyle::State_Selected;
        opt.backgroundBrush = *background;
        // Dark text on the hook's light colours, and check boxes of the light kind to match: the skin's dark
        // box would show a black mark on black.
        opt.palette.setColor(QPalette::Text, Qt::black);
        opt.palette.setColor(QPalette::Base, Qt::white);
    }

    if (column.Kind == TGridColumnKind::CheckBox) {
        // Centred in the cell, as the journal's check columns are narrow.
        QStyleOptionViewItem panel = opt;
        panel.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        panel.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
        QStyleOptionViewItem check = opt;
        check.rect = CheckRect(opt);
        check.state &= ~QStyle::State_HasFocus;
        check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        if (column.ReadOnly)
            check.state &= ~QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
        return;
    }
    if (column.Kind == TGridColumnKind::ProgressBar || column.Kind == TGridColumnKind::Color) {
        QStyleOptionViewItem panel = opt;
        panel.text.clear();
        panel.icon = QIcon();
        panel.features &= ~QStyleOptionViewItem::HasDecoration;
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
        const QRect inner = opt.rect.adjusted(2, 2, -2, -2);
        const QVariant value = data->Value(record, index.column());
        if (column.Kind == TGridColumnKind::ProgressBar) {
            if (!value.isValid())
                return;
            QStyleOptionProgressBar bar;
            bar.rect = inner;
            bar.minimum = 0;
            bar.maximum = 100;
            bar.progress = std::clamp(value.toInt(), 0, 100);
            bar.text = QStringLiteral("%1%").arg(bar.progress);
            bar.textVisible = true;
            bar.textAlignment = Qt::AlignCenter;
            bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
            bar.palette = opt.palette;
            style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
        } else {
            const QColor colour = fModel->data(index, Qt::DecorationRole).value<QColor>();
            if (!colour.isValid())
                return;
            painter->save();
            painter->setPen(Qt::black);
            painter->setBrush(colour);
            painter->drawRect(inner.adjusted(1, 1, -1, -1));
            painter->restore();
        }
        return;
    }
    if (!PaintPreparedText(painter, opt, style))
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

QRect TGridItemDelegate::CheckRect(const QStyleOptionViewItem &option) const
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
}

bool TGridItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    TGridTableView *view = fModel->ViewOf(index);
    if (!view || index.column() >= view->ColumnCount()
        || view->Column(index.column()).Kind != TGridColumnKind::CheckBox)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *me = static_cast<QMouseEvent *>(event);
        // The whole cell answers: the box is small and the column narrow.
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true; // a double click is two toggles otherwise
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget *TGridItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    TGridTableView *view = fModel->ViewOf(index);
    if (!view || index.column() >= view->ColumnCount())
        return nullptr;
    const TGridColumn &column = view->Column(index.column());
    if (column.ReadOnly)
        return nullptr;
    switch (column.Kind) {
    case TGridColumnKind::CheckBox:
    case TGridColumnKind::ProgressBar:
    case TGridColumnKind::Color:
        return nullptr;
    case TGridColumnKind::Date: {
        auto *edit = new QDateEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return edit;
    }
    case TGridColumnKind::Integer: {
        auto *edit = new QLineEdit(parent);
        const QString pattern = column.MinValue && *column.MinValue >= 0 ? QStringLiteral("\\d{0,18}")
                                                                         : QStringLiteral("-?\\d{0,18}");
        edit->setValidator(new TWholeNumberValidator(QRegularExpression(pattern), edit));
        return edit;
    }
    case TGridColumnKind::Float: {
        auto *edit = new QLineEdit(parent);
        auto *validator = new TDecimalPointValidator(edit);
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setBottom(column.MinValue.value_or(-std::numeric_limits<double>::max()));
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        validator->setLocale(locale);
        edit->setValidator(validator);
        return edit;
    }
    case TGridColumnKind::TextCombo:
    case TGridColumnKind::PictureCombo: {
        auto *combo = new QComboBox(parent);
        const bool picture = column.Kind == TGridColumnKind::PictureCombo;
        combo->setEditable(!picture);
        for (const TGridComboItem &item : column.ComboItems) {
            const QIcon icon = item.ImageIndex >= 0 && item.ImageIndex < column.Images.size()
                                   ? column.Images.at(item.ImageIndex)
                                   : QIcon();
            combo->addItem(icon, item.Text, picture ? item.Value : QVariant(item.Text));
        }
        if (column.ImmediatePost) {
            // A choice from the list posts at once, as the journal's handlers expect.
            connect(combo, &QComboBox::activated, this, [this, combo](int) {
                auto *self = const_cast<TGridItemDelegate *>(this);
                emit self->commitData(combo);
            });
        }
        return combo;
    }
    case TGridColumnKind::Text:
        break;
    }
    if (!column.HasEllipsisButton)
        return new QLineEdit(parent);
    // A text editor with an ellipsis button that asks the window for its dialog.
    auto *box = new QWidget(parent);
    box->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *edit = new QLineEdit(box);
    edit->setObjectName(QStringLiteral("edit"));
    auto *button = new QToolButton(box);
    button->setText(QStringLiteral("…"));
    button->setObjectName(QStringLiteral("ellipsis"));
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    box->setFocusProxy(edit);
    edit->installEventFilter(new TEllipsisFocusWatch(box, const_cast<TGridItemDelegate *>(this)));
    const QPersistentModelIndex where(index);
    TGridItemModel *model = fModel;
    connect(button, &QToolButton::clicked, box, [model, where]() {
        if (!where.isValid())
            return;
        if (TGridTableView *v = model->ViewOf(where))
            v->ClickEllipsisButton(model->DataOf(where), model->RecordOf(where), where.column());
    });
    return box;
}

void TGridItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    TGridTableView *view = fModel->ViewOf(index);
    if (!view || index.column() >= view->ColumnCount())
        return;
    const TGridColumn &column = view->Column(index.column());
    const QVariant value = fModel->data(index, Qt::EditRole);
    if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        const QDate d = GridValueToDate(value);
        date->setDate(d.isValid() ? d : QDate::currentDate());
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (column.Kind == TGridColumnKind::PictureCombo) {
            int found = -1;
            for (int i = 0; i < combo->count(); ++i)
                if (value.isValid() && combo->itemData(i).toString() == value.toString())
                    found = i;
            combo->setCurrentIndex(found);
        } else {
            combo->setEditText(value.toString());
        }
        return;
    }
    QLineEdit *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        edit = editor->findChild<QLineEdit *>(QStringLiteral("edit"));
    if (!edit)
        return;
    if (column.Kind == TGridColumnKind::Float && value.isValid())
        edit->setText(FormatGridFloat(value.toDouble()));
    else
        edit->setText(value.toString());
}

namespace {

// The line editor of an editor: itself, or the one inside an ellipsis editor.
QLineEdit *LineEditOf(QWidget *editor)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit && editor)
        edit = editor->findChild<QLineEdit *>(QStringLiteral("edit"));
    return edit;
}

} // namespace

QString TGridItemDelegate::EditorText(QWidget *editor)
{
    const QLineEdit *edit = LineEditOf(editor);
    return edit ? edit->text() : QString();
}

QVariant TGridItemDelegate::EditorValue(const TGridColumn &column, QWidget *editor)
{
    if (auto *date = qobject_cast<QDateEdit *>(editor))
        return date->date();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (column.Kind == TGridColumnKind::PictureCombo)
            return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
        const QString text = combo->currentText();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    const QLineEdit *edit = LineEditOf(editor);
    if (!edit)
        return QVariant();
    const QString text = edit->text();
    // An editor emptied in place leaves the cell without a value.
    if (text.isEmpty())
        return QVariant();
    if (column.Kind == TGridColumnKind::Integer) {
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);
        if (!ok)
            return QVariant();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
        return v;
    }
    if (column.Kind == TGridColumnKind::Float) {
        const std::optional<double> parsed = ParseGridFloat(text);
        if (!parsed)
            return QVariant();
        double v = *parsed;
        if (column.MinValue && v < *column.MinValue)
            v = *column.MinValue;
        return v;
    }
    return text;
}

void TGridItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    TGridTableView *view = fModel->ViewOf(index);
    if (!view || index.column() >= view->ColumnCount())
        return;
    const TGridColumn &column = view->Column(index.column());
    const QVariant value = EditorValue(column, editor);
    if (!value.isValid() && (column.Kind == TGridColumnKind::Integer || column.Kind == TGridColumnKind::Float)) {
        const QString typed = EditorText(editor);
        if (!typed.trimmed().isEmpty()) {
            // A number left half typed ("-", "1,5,0") is no number: the cell keeps its value rather than being
            // emptied, and the user is told. Told once the editor has closed, so that the message does not
            // take the focus from an editor that is still closing.
            QPointer<QWidget> window = editor->window();
            QTimer::singleShot(0, const_cast<TGridItemDelegate *>(this), [window, typed] {
                UiRunner().MessageBox(window, TMsgKind::Warning, window ? window->windowTitle() : QString(),
                                      QStringLiteral(u"«%1» не является числом. В ячейке осталось прежнее значение.")
                                          .arg(typed),
                                      mbOK);
            });
            return;
        }
    }
    const QVariant current = model->data(index, Qt::EditRole);
    // An editor left without a change posts nothing (an immediate-post combo has posted already).
    if (value.isValid() == current.isValid() && (!value.isValid() || value == current))
        return;
    model->setData(index, value, Qt::EditRole);
}

} // namespace sprout
