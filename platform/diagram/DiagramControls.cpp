/*
 * Builds the diagram editor's shape palette and property pickers. DiagramPalette is one static
 * list of block and line tools sorted into categories; TDiagramButtons lays it out as collapsible
 * headers with tool buttons that set the view's tool and are ticked again from ToolChanged.
 * TDiagramSelector is a combo box for one TDiagramProperty, filled from Entries; it shows the
 * diagram's current value on SelectionChanged and Changed and writes a user choice back through
 * SetProperty. Colour selectors end with an extra entry that only emits ExtraColorsRequested,
 * after which SetColor applies a colour obtained elsewhere, and fShowing keeps updates made by
 * Show from being written back.
 */
#include "platform/diagram/DiagramControls.h"

#include "platform/diagram/DiagramPainter.h"

#include <QFontDatabase>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace sprout {

namespace {

// Caption of the last entry of every colour selector; kExtraRole marks that entry so lookups and
// choices can tell it from a real value.
const QString kExtraColors = QStringLiteral(u"Другие цвета…");
constexpr int kExtraRole = Qt::UserRole + 1;

// A 24x24 icon: blocks draw their BlockShapePath in a fixed 18x14 rectangle, the text shape a bold
// letter, and lines a path from lower left to upper right.
QIcon ShapeIcon(const TDiagramTool &tool)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 240, 255));
    const QRectF r(3, 5, 18, 14);
    if (tool.Kind == TDiagramTool::Block) {
        if (tool.Shape == TDiagramShape::Text) {
            QFont f = p.font();
            f.setPixelSize(16);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
        } else {
            p.drawPath(BlockShapePath(tool.Shape, r));
        }
    } else {
        QPainterPath path(QPointF(3, 20));
        // Side lines run as three segments with a vertical middle; any other kind is drawn as a
        // cubic curve between the same corners.
        if (tool.LineKind == TLineKind::Straight)
            path.lineTo(21, 4);
        else if (tool.LineKind == TLineKind::Side)
            path.lineTo(12, 20), path.lineTo(12, 4), path.lineTo(21, 4);
        else
            path.cubicTo(QPointF(14, 20), QPointF(10, 4), QPointF(21, 4));
        // Lines are drawn unfilled, so the curve's path is not closed into a filled shape.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    return QIcon(pixmap);
}

// A flat swatch with a grey border; the rectangle 0..15 by 0..11 stays inside the 16x12 pixmap.
QIcon ColorIcon(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// Shows the pen style at the given width as one horizontal stroke.
QIcon PenIcon(Qt::PenStyle style, double width)
{
    QPixmap pixmap(40, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, width, style));
    p.drawLine(2, 6, 38, 6);
    return QIcon(pixmap);
}

QIcon BrushIcon(Qt::BrushStyle style)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    p.setBrush(QBrush(Qt::black, style));
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// One selector item: its caption, the value written to the diagram and an optional icon.
struct TEntry
{
    QString Text;
    QVariant Value;
    QIcon Icon;
};

// Values use the types ReadProperty returns (QColor, int, double for widths), so Show's QVariant
// equality can find the current value; properties shown by actions rather than lists get no
// entries.
QList<TEntry> Entries(TDiagramProperty property)
{
    QList<TEntry> out;
    switch (property) {
    case TDiagramProperty::Color:
    case TDiagramProperty::GradientColor:
    case TDiagramProperty::LineColor:
    case TDiagramProperty::TextColor: {
        // The first colour of this list becomes a colour selector's starting fColor.
        const QList<QPair<QString, QColor>> colors = {
            {QStringLiteral(u"Белый"), QColor(255, 255, 255)},  {QStringLiteral(u"Чёрный"), QColor(0, 0, 0)},
            {QStringLiteral(u"Серебристый"), QColor(192, 192, 192)}, {QStringLiteral(u"Серый"), QColor(128, 128, 128)},
            {QStringLiteral(u"Красный"), QColor(255, 0, 0)},    {QStringLiteral(u"Бордовый"), QColor(128, 0, 0)},
            {QStringLiteral(u"Жёлтый"), QColor(255, 255, 0)},   {QStringLiteral(u"Оливковый"), QColor(128, 128, 0)},
            {QStringLiteral(u"Салатовый"), QColor(0, 255, 0)},  {QStringLiteral(u"Зелёный"), QColor(0, 128, 0)},
            {QStringLiteral(u"Бирюзовый"), QColor(0, 255, 255)}, {QStringLiteral(u"Морской"), QColor(0, 128, 128)},
            {QStringLiteral(u"Синий"), QColor(0, 0, 255)},      {QStringLiteral(u"Тёмно-синий"), QColor(0, 0, 128)},
            {QStringLiteral(u"Розовый"), QColor(255, 0, 255)},  {QStringLiteral(u"Фиолетовый"), QColor(128, 0, 128)},
            {QStringLiteral(u"Коричневый"), QColor(150, 90, 40)}, {QStringLiteral(u"Светло-зелёный"), QColor(200, 240, 200)},
        };
        for (const auto &[name, color] : colors)
            out.append({name, color, ColorIcon(color)});
        break;
    }
    case TDiagramProperty::Gradient:
        out = {{QStringLiteral(u"Без градиента"), int(TGradientKind::None), {}},
               {QStringLiteral(u"Горизонтальный"), int(TGradientKind::Horizontal), {}},
               {QStringLiteral(u"Вертикальный"), int(TGradientKind::Vertical), {}},
               {QStringLiteral(u"Диагональный"), int(TGradientKind::Diagonal), {}},
               {QStringLiteral(u"Радиальный"), int(TGradientKind::Radial), {}}};
        break;
    case TDiagramProperty::BrushStyle: {
        const QList<QPair<QString, Qt::BrushStyle>> brushes = {
            {QStringLiteral(u"Сплошная"), Qt::SolidPattern},         {QStringLiteral(u"Прозрачная"), Qt::NoBrush},
            {QStringLiteral(u"Горизонтальные линии"), Qt::HorPattern}, {QStringLiteral(u"Вертикальные линии"), Qt::VerPattern},
            {QStringLiteral(u"Диагональ вправо"), Qt::BDiagPattern},  {QStringLiteral(u"Диагональ влево"), Qt::FDiagPattern},
            {QStringLiteral(u"Клетка"), Qt::CrossPattern},           {QStringLiteral(u"Косая клетка"), Qt::DiagCrossPattern},
            {QStringLiteral(u"Точки"), Qt::Dense4Pattern}};
        for (const auto &[name, style] : brushes)
            out.append({name, int(style), BrushIcon(style)});
        break;
    }
    case TDiagramProperty::Shadow:
        // Shadow offsets 0, 4 and 8, all inside the 0..50 that ApplyProperty accepts.
        out = {{QStringLiteral(u"Без тени"), 0, {}}, {QStringLiteral(u"Тень"), 4, {}},
               {QStringLiteral(u"Большая тень"), 8, {}}};
        break;
    case TDiagramProperty::LineStyle: {
        const QList<QPair<QString, Qt::PenStyle>> pens = {
            {QStringLiteral(u"Сплошная"), Qt::SolidLine},       {QStringLiteral(u"Штриховая"), Qt::DashLine},
            {QStringLiteral(u"Пунктирная"), Qt::DotLine},       {QStringLiteral(u"Штрихпунктирная"), Qt::DashDotLine},
            {QStringLiteral(u"Штрих, две точки"), Qt::DashDotDotLine}, {QStringLiteral(u"Без линии"), Qt::NoPen}};
        for (const auto &[name, style] : pens)
            out.append({name, int(style), PenIcon(style, 1)});
        break;
    }
    case TDiagramProperty::LineWidth:
        // Stored as doubles to match LineWidth read back as double; a width such as 1.5 in the
        // drawing matches no entry, so the selector shows no item.
        for (double w : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
            out.append({QString::number(w), w, PenIcon(Qt::SolidLine, w)});
        break;
    case TDiagramProperty::Transparency:
        // Ten entries, 0 to 90 percent in steps of 10.
        for (int t = 0; t <= 90; t += 10)
            out.append({QStringLiteral("%1 %").arg(t), t, {}});
        break;
    case TDiagramProperty::FontName:
        for (const QString &family : QFontDatabase::families())
            out.append({family, family, {}});
        // Tahoma is put first only when the system has no such family, so it is always offered.
        if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            out.prepend({QStringLiteral("Tahoma"), QStringLiteral("Tahoma"), {}});
        break;
    case TDiagramProperty::FontSize:
        // Every size lies within the 1..400 that ApplyProperty accepts.
        for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
            out.append({QString::number(s), s, {}});
        break;
    case TDiagramProperty::HAlign:
    case TDiagramProperty::VAlign:
    case TDiagramProperty::Bold:
    case TDiagramProperty::Italic:
    case TDiagramProperty::Underline:
    case TDiagramProperty::StartArrow:
    case TDiagramProperty::EndArrow:
        break;
    }
    return out;
}

} // namespace

// --- palette -------------------------------------------------------------------------------------------

const QList<TDiagramPaletteEntry> &DiagramPalette()
{
    // A function-local static built once, on first call, by an immediately invoked lambda; callers
    // get a reference to the same list every time.
    static const QList<TDiagramPaletteEntry> palette = [] {
        const QString basic = QStringLiteral(u"Основные фигуры");
        const QString text = QStringLiteral(u"Надписи");
        const QString lines = QStringLiteral(u"Линии и соединения");
        // The helpers set only kind, shape or line kind, and name; other tool fields keep their
        // defaults.
        auto block = [](TDiagramShape shape, const QString &name) {
            TDiagramTool t;
            t.Kind = TDiagramTool::Block;
            t.Shape = shape;
            t.Name = name;
            return t;
        };
        auto line = [](TLineKind kind, const QString &name) {
            TDiagramTool t;
            t.Kind = TDiagramTool::Line;
            t.LineKind = kind;
            t.Name = name;
            return t;
        };
        return QList<TDiagramPaletteEntry>{
            {basic, block(TDiagramShape::Rectangle, QStringLiteral(u"Прямоугольник")), QStringLiteral(u"Прямоугольный блок")},
            {basic, block(TDiagramShape::RoundRect, QStringLiteral(u"Скруглённый")), QStringLiteral(u"Блок со скруглёнными углами")},
            {basic, block(TDiagramShape::Ellipse, QStringLiteral(u"Эллипс")), QStringLiteral(u"Эллипс или круг")},
            {basic, block(TDiagramShape::Diamond, QStringLiteral(u"Ромб")), QStringLiteral(u"Ромб")},
            {basic, block(TDiagramShape::Triangle, QStringLiteral(u"Треугольник")), QStringLiteral(u"Треугольник")},
            {basic, block(TDiagramShape::Hexagon, QStringLiteral(u"Шестиугольник")), QStringLiteral(u"Шестиугольник")},
            {basic, block(TDiagramShape::Parallelogram, QStringLiteral(u"Параллелограмм")), QStringLiteral(u"Параллелограмм")},
            {basic, block(TDiagramShape::Star, QStringLiteral(u"Звезда")), QStringLiteral(u"Пятиконечная звезда")},
            {text, block(TDiagramShape::Text, QStringLiteral(u"Надпись")), QStringLiteral(u"Текст без рамки")},
            {lines, line(TLineKind::Straight, QStringLiteral(u"Прямая")), QStringLiteral(u"Прямая линия; от блока к блоку — соединение")},
            {lines, line(TLineKind::Side, QStringLiteral(u"Ломаная")), QStringLiteral(u"Линия с прямыми углами")},
            {lines, line(TLineKind::Curve, QStringLiteral(u"Кривая")), QStringLiteral(u"Плавная кривая")},
        };
    }();
    return palette;
}

QStringList DiagramPaletteCategories()
{
    // Categories in order of first appearance without duplicates, then the user blocks category
    // last; it has no palette entries, so Fill shows a disabled placeholder for it.
    QStringList out;
    for (const TDiagramPaletteEntry &e : DiagramPalette())
        if (!out.contains(e.Category))
            out.append(e.Category);
    out.append(QStringLiteral(u"Мои блоки")); // filled from the block library panel, empty here
    return out;
}

TDiagramButtons::TDiagramButtons(QWidget *parent) : QWidget(parent)
{
    // Small margins and 1-pixel spacing keep the column compact; the layout belongs to this
    // widget.
    fColumn = new QVBoxLayout(this);
    fColumn->setContentsMargins(2, 2, 2, 2);
    fColumn->setSpacing(1);
    setAutoFillBackground(true);
    // A white column whatever the program's palette: its buttons and captions get dark texts to match.
    QPalette palette = this->palette();
    // Text roles are set in each colour group, with a grey for disabled ones, so captions stay
    // readable on the forced white background.
    const QColor text(0x20, 0x20, 0x20), faded(0x80, 0x80, 0x80);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Button, QColor(0xE8, 0xE8, 0xE8));
    palette.setColor(QPalette::Base, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, faded);
    }
    setPalette(palette);
}

void TDiagramButtons::SetView(TDiagramView *view)
{
    // Drops every connection from the old view to this widget, so its ToolChanged no longer ticks
    // buttons.
    if (fView)
        disconnect(fView, nullptr, this, nullptr);
    fView = view;
    if (view)
        connect(view, &TDiagramView::ToolChanged, this, [this] {
            for (QToolButton *b : fButtons)
                b->setChecked(fView && fView->Tool().Kind != TDiagramTool::Select
                              && b->text() == fView->Tool().Name);
        });
}

void TDiagramButtons::Fill()
{
    // Fill can be run again: old groups and headers are deleted (their buttons are children of the
    // groups), the lists cleared, and every layout item removed, the stretch included.
    qDeleteAll(fGroups);
    qDeleteAll(fHeaders);
    fGroups.clear();
    fHeaders.clear();
    fButtons.clear();
    while (QLayoutItem *item = fColumn->takeAt(0))
        delete item;
    for (const QString &category : DiagramPaletteCategories()) {
        auto *header = new QToolButton(this);
        header->setText(category);
        header->setCheckable(true);
        // Each header starts open, with its group visible.
        header->setChecked(true);
        header->setArrowType(Qt::DownArrow);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        header->setAutoRaise(true);
        auto *group = new QWidget(this);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(8, 0, 0, 4);
        groupLayout->setSpacing(0);
        for (const TDiagramPaletteEntry &entry : DiagramPalette()) {
            if (entry.Category != category)
                continue;
            auto *button = new QToolButton(group);
            button->setText(entry.Tool.Name);
            button->setToolTip(entry.Hint);
            button->setIcon(ShapeIcon(entry.Tool));
            button->setIconSize(QSize(24, 24));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setAutoRaise(true);
            button->setCheckable(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The tool is copied into the lambda, so each button keeps its own tool after the
            // loop.
            const TDiagramTool tool = entry.Tool;
            connect(button, &QToolButton::clicked, this, [this, tool] {
                if (fView)
                    fView->SetTool(tool);
            });
            groupLayout->addWidget(button);
            fButtons.append(button);
        }
        // A category without tools gets one disabled placeholder, as the user blocks category does
        // here.
        if (groupLayout->count() == 0) {
            auto *none = new QToolButton(group);
            none->setText(QStringLiteral(u"(пусто)"));
            none->setEnabled(false);
            none->setAutoRaise(true);
            groupLayout->addWidget(none);
        }
        // Toggling a header shows or hides its group and turns the arrow to match.
        connect(header, &QToolButton::toggled, group, [header, group](bool open) {
            group->setVisible(open);
            header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
        fColumn->addWidget(header);
        fColumn->addWidget(group);
        fHeaders.append(header);
        fGroups.append(group);
    }
    // The trailing stretch keeps headers and buttons packed at the top.
    fColumn->addStretch(1);
}

void TDiagramButtons::ExpandAll()
{
    // Checking a header fires toggled, which shows its group.
    for (QToolButton *h : fHeaders)
        h->setChecked(true);
}

// --- selectors -----------------------------------------------------------------------------------------

TDiagramSelector::TDiagramSelector(TDiagramProperty property, const QString &caption, QWidget *parent)
    : QComboBox(parent), fProperty(property), fCaption(caption)
{
    // The caption doubles as tooltip and object name.
    setToolTip(caption);
    setObjectName(caption);
    for (const TEntry &e : Entries(property))
        addItem(e.Icon, e.Text, e.Value);
    // Colour selectors get the extra entry last, marked by kExtraRole, and start fColor at the
    // first colour in the list.
    if (IsColorSelector()) {
        addItem(kExtraColors);
        setItemData(count() - 1, true, kExtraRole);
        fColor = itemData(0).value<QColor>();
    }
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMaxVisibleItems(20);
    // activated fires on user choices only, not on setCurrentIndex calls from Show.
    connect(this, &QComboBox::activated, this, &TDiagramSelector::Choose);
}

bool TDiagramSelector::IsColorSelector() const
{
    return fProperty == TDiagramProperty::Color || fProperty == TDiagramProperty::GradientColor
        || fProperty == TDiagramProperty::LineColor || fProperty == TDiagramProperty::TextColor;
}

void TDiagramSelector::SetDiagram(TDiagram *diagram)
{
    // Only one diagram is followed at a time; connections to the previous one are dropped first.
    if (fDiagram)
        disconnect(fDiagram, nullptr, this, nullptr);
    fDiagram = diagram;
    if (diagram) {
        connect(diagram, &TDiagram::SelectionChanged, this, &TDiagramSelector::Show);
        connect(diagram, &TDiagram::Changed, this, &TDiagramSelector::Show);
    }
    // Shows the new diagram's value at once instead of waiting for a signal.
    Show();
}

void TDiagramSelector::Show()
{
    if (!fDiagram)
        return;
    const QVariant value = fDiagram->Property(fProperty);
    // While set, Apply ignores calls, so showing the diagram's value never writes it back.
    fShowing = true;
    int found = -1;
    // Takes the first item whose data equals the value, never the extra entry.
    for (int i = 0; i < count(); ++i)
        if (!itemData(i, kExtraRole).toBool() && itemData(i) == value) {
            found = i;
            break;
        }
    if (found < 0 && IsColorSelector()) {
        // A colour of the drawing that is not in the list gets an entry of its own, before "more colours".
        const QColor c = value.value<QColor>();
        // The new item goes just before the extra entry, at count()-2 once inserted; the same
        // colour shown again later is then found as an existing item.
        insertItem(count() - 1, ColorIcon(c), c.name(), c);
        found = count() - 2;
    }
    if (IsColorSelector())
        fColor = value.value<QColor>();
    // A non-colour value with no matching item gives index -1, an empty selector.
    setCurrentIndex(found);
    fShowing = false;
}

void TDiagramSelector::Apply(const QVariant &value)
{
    // After writing, Show displays what the diagram now reports, so a refused value snaps back to
    // the stored one.
    if (fShowing || !fDiagram)
        return;
    fDiagram->SetProperty(fProperty, value);
    Show();
}

void TDiagramSelector::Choose(int index)
{
    // Indexes outside the list are ignored.
    if (index < 0 || index >= count())
        return;
    // The extra entry changes nothing itself; it only asks for a colour chooser.
    if (itemData(index, kExtraRole).toBool()) {
        emit ExtraColorsRequested();
        return;
    }
    if (IsColorSelector())
        fColor = itemData(index).value<QColor>();
    Apply(itemData(index));
}

void TDiagramSelector::SetColor(const QColor &color)
{
    // An invalid colour, as from a cancelled chooser, keeps the previous fColor, which is then
    // applied again.
    if (color.isValid())
        fColor = color;
    Apply(fColor);
}

QList<TDiagramSelector *> MakeDiagramSelectors(QWidget *parent)
{
    // Eleven selectors in toolbar order, all parented to parent.
    return {new TDiagramSelector(TDiagramProperty::Color, QStringLiteral(u"Цвет формы объекта"), parent),
            new TDiagramSelector(TDiagramProperty::Gradient, QStringLiteral(u"Градиент"), parent),
            new TDiagramSelector(TDiagramProperty::BrushStyle, QStringLiteral(u"Стиль кисти"), parent),
            new TDiagramSelector(TDiagramProperty::Shadow, QStringLiteral(u"Тень"), parent),
            new TDiagramSelector(TDiagramProperty::LineStyle, QStringLiteral(u"Стиль линий"), parent),
            new TDiagramSelector(TDiagramProperty::LineColor, QStringLiteral(u"Цвет линии"), parent),
            new TDiagramSelector(TDiagramProperty::LineWidth, QStringLiteral(u"Ширина линии"), parent),
            new TDiagramSelector(TDiagramProperty::TextColor, QStringLiteral(u"Цвет текста"), parent),
            new TDiagramSelector(TDiagramProperty::Transparency, QStringLiteral(u"Прозрачность"), parent),
            new TDiagramSelector(TDiagramProperty::FontName, QStringLiteral(u"Шрифт"), parent),
            new TDiagramSelector(TDiagramProperty::FontSize, QStringLiteral(u"Размер шрифта"), parent)};
}

} // namespace sprout
