/*
 * Builds the diagram editor's named actions and keeps them in step with a view and its diagram.
 * Make creates each action, files it by name and ties its trigger to a closure that calls the view
 * or the diagram. UpdateStates then enables, disables and checks the actions from the selection,
 * the undo history, the view's settings and the selected objects' properties. It runs once at the
 * end of construction and again on each view or diagram signal wired there. File, colour, font and
 * picture commands open their dialogs through UiRunner and report a failure in an error box.
 */
#include "platform/diagram/DiagramActions.h"

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramPanels.h"
#include "platform/diagram/DiagramView.h"
#include "platform/dialogs/EditKeys.h"
#include "platform/seams/UiRunner.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPixmap>

namespace sprout {

namespace {

// The position in this list is the arrow value sent to the StartArrow and EndArrow properties, so
// the order is part of the file data's meaning, not just of the menu.
const QStringList kArrowSuffixes = {QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Line"),
                                    QStringLiteral("Ellipse"), QStringLiteral("Square"), QStringLiteral("Diamond")};
// Captions for the arrow actions, read by the same index as kArrowSuffixes. Both lists must keep
// the same length and order, or a caption goes to the wrong arrow or the index runs out of range.
const QStringList kArrowTexts = {QStringLiteral(u"Нет"),     QStringLiteral(u"Сплошная"), QStringLiteral(u"Линия"),
                                 QStringLiteral(u"Эллипс"),  QStringLiteral(u"Квадрат"),  QStringLiteral(u"Ромб")};

// The text alignment buttons' pictures, drawn here so they never wait on a font that has the glyphs: lines of
// text against the left, the middle or the right of the box, or two lines at its top, middle or bottom.
QIcon TextAlignIcon(TDiagramProperty property, int value)
{
    // Bars for horizontal alignment are 2 pixels high, in rows at y = 2, 5, 8 and 11 of the
    // 16-pixel square.
    constexpr int kSide = 16;
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink = QGuiApplication::palette().color(QPalette::ButtonText);
    if (property == TDiagramProperty::HAlign) {
        const int lengths[] = {14, 9, 14, 7};
        for (int i = 0; i < 4; ++i) {
            const int w = lengths[i];
            // For the 9-pixel bar: left gives x = 1, right gives x = 16 - 1 - 9 = 6, centre gives
            // x = (16 - 9) / 2 = 3. Any value other than Left or Right counts as centre.
            const int x = value == int(TTextHAlign::Left) ? 1 : value == int(TTextHAlign::Right) ? kSide - 1 - w : (kSide - w) / 2;
            p.fillRect(x, 2 + 3 * i, w, 2, ink);
        }
    } else {
        // Vertical alignment draws a faint frame (alpha 110 of the button text colour) so the box
        // the text sits in is visible.
        QColor frame = ink;
        frame.setAlpha(110);
        p.setPen(frame);
        p.drawRect(0, 0, kSide - 1, kSide - 1);
        // The two bars span y to y + 4. Top gives y = 3; bottom gives y = 8, so the lower bar ends
        // at 12, inside the frame's last row at 15; middle gives (16 - 5) / 2 = 5.
        const int y = value == int(TTextVAlign::Top) ? 3 : value == int(TTextVAlign::Bottom) ? kSide - 8 : (kSide - 5) / 2;
        p.fillRect(3, y, 10, 2, ink);
        p.fillRect(5, y + 3, 6, 2, ink);
    }
    // Painting is ended before the pixmap is handed to QIcon, so the icon gets the finished
    // picture.
    p.end();
    return QIcon(pixmap);
}

} // namespace

// Turns a "description|pattern|description|pattern" filter into Qt's ";;" form. For example,
// "Diagrams|*.dat|All|*.*" becomes "Diagrams (*.dat);;All (*.*)". A description that already
// contains "(" is kept as it is. A trailing description with no pattern is dropped, and an empty
// input gives an empty filter.
QString QtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out.append(parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
    return out.join(QStringLiteral(";;"));
}

// Gives six names, StartArrowNone through StartArrowDiamond or the EndArrow forms. The constructor
// creates actions under these names and UpdateStates looks them up the same way, so both always
// agree.
QStringList TDgrEditorActions::ArrowNames(bool start)
{
    QStringList out;
    for (const QString &s : kArrowSuffixes)
        out.append((start ? QStringLiteral("StartArrow") : QStringLiteral("EndArrow")) + s);
    return out;
}

// The action is parented to this object, which owns it. The trigger's checked argument is dropped,
// so checkable actions read their own state inside run. The name is both the lookup key in
// fActions and the object name, and it is appended to fOrder.
QAction *TDgrEditorActions::Make(const QString &name, const QString &text, const std::function<void()> &run,
                                 bool checkable)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, [run] { run(); });
    fActions.insert(name, action);
    fOrder.append(name);
    return action;
}

// An unknown name gives a null pointer. UpdateStates relies on this for a zoom level that has no
// action of its own.
QAction *TDgrEditorActions::Action(const QString &name) const { return fActions.value(name); }

TDgrEditorActions::TDgrEditorActions(TDiagramView *view, QObject *parent) : QObject(parent), fView(view)
{
    TDiagramView *v = view;
    // Each closure asks the view for its diagram when it runs, not when it is built. The signal
    // connections near the end of the constructor, however, go to the diagram the view holds at
    // construction time.
    auto d = [v] { return v->Diagram(); };

    Make(QStringLiteral("Undo"), QStringLiteral(u"Отменить"), [d] { d()->Undo(); })->setShortcut(QKeySequence::Undo);
    Make(QStringLiteral("Redo"), QStringLiteral(u"Повторить"), [d] { d()->Redo(); })->setShortcuts(RedoKeys());
    Make(QStringLiteral("Cut"), QStringLiteral(u"Вырезать"), [v] { v->CutToClipboard(); })->setShortcut(QKeySequence::Cut);
    Make(QStringLiteral("Copy"), QStringLiteral(u"Копировать"), [v] { v->CopyToClipboard(); })->setShortcut(QKeySequence::Copy);
    Make(QStringLiteral("Paste"), QStringLiteral(u"Вставить"), [v] { v->PasteFromClipboard(); })->setShortcut(QKeySequence::Paste);
    Make(QStringLiteral("Delete"), QStringLiteral(u"Удалить"), [d] { d()->DeleteSelection(); });
    Make(QStringLiteral("SelectAll"), QStringLiteral(u"Выделить всё"), [d] { d()->SelectAll(); })->setShortcut(QKeySequence::SelectAll);
    Make(QStringLiteral("BackgroundLoad"), QStringLiteral(u"Загрузить рисунок…"), [v] { v->LoadBackgroundPicture(); });
    Make(QStringLiteral("BackgroundClear"), QStringLiteral(u"Очистить"), [d] { d()->ClearBackground(); });
    Make(QStringLiteral("CopyAsPicture"), QStringLiteral(u"Копировать как рисунок"), [v] { v->CopyAsPicture(); });

    // By the time triggered fires, a checkable action has already toggled, so isChecked is the new
    // state passed on to the view.
    Make(QStringLiteral("LeftRuler"), QStringLiteral(u"Левая линейка"), [this, v] { v->SetLeftRulerVisible(Action(QStringLiteral("LeftRuler"))->isChecked()); }, true);
    Make(QStringLiteral("TopRuler"), QStringLiteral(u"Верхняя линейка"), [this, v] { v->SetTopRulerVisible(Action(QStringLiteral("TopRuler"))->isChecked()); }, true);
    Make(QStringLiteral("Grid"), QStringLiteral(u"Сетка"), [this, v] { v->SetGridVisible(Action(QStringLiteral("Grid"))->isChecked()); }, true);
    // A QActionGroup is exclusive by default, so checking one zoom action unchecks the others. The
    // loop's order is the order the actions are created in, and each name takes the form Zoom100.
    fZoomGroup = new QActionGroup(this);
    for (int zoom : {100, 300, 150, 75, 50, 25, 10}) {
        QAction *a = Make(QStringLiteral("Zoom%1").arg(zoom), QStringLiteral("%1 %").arg(zoom), [v, zoom] { v->SetZoom(zoom); }, true);
        fZoomGroup->addAction(a);
    }
    Make(QStringLiteral("AutomaticNodes"), QStringLiteral(u"Автоматические узлы"), [this, v] { v->SetAutomaticNodes(Action(QStringLiteral("AutomaticNodes"))->isChecked()); }, true);

    // AskColor returns an invalid colour when the dialog is cancelled, and then nothing is set.
    Make(QStringLiteral("ShapeColor"), QStringLiteral(u"Цвет формы…"), [v, d] {
        const QColor c = AskColor(v, d()->Property(TDiagramProperty::Color).value<QColor>());
        if (c.isValid())
            d()->SetProperty(TDiagramProperty::Color, c);
    });
    Make(QStringLiteral("LineColor"), QStringLiteral(u"Цвет линии…"), [v, d] {
        const QColor c = AskColor(v, d()->Property(TDiagramProperty::LineColor).value<QColor>());
        if (c.isValid())
            d()->SetProperty(TDiagramProperty::LineColor, c);
    });
    const QList<QPair<QString, QString>> gradients = {{QStringLiteral("None"), QStringLiteral(u"Без градиента")},
                                                      {QStringLiteral("Horizontal"), QStringLiteral(u"Горизонтальный")},
                                                      {QStringLiteral("Vertical"), QStringLiteral(u"Вертикальный")},
                                                      {QStringLiteral("Diagonal"), QStringLiteral(u"Диагональный")},
                                                      {QStringLiteral("Radial"), QStringLiteral(u"Радиальный")}};
    // The loop index is the Gradient value sent, so None is 0, Horizontal 1, and so on through
    // Radial at 4.
    for (int i = 0; i < gradients.size(); ++i)
        Make(QStringLiteral("Gradient") + gradients[i].first, gradients[i].second,
             [d, i] { d()->SetProperty(TDiagramProperty::Gradient, i); });
    Make(QStringLiteral("BlockPicture"), QStringLiteral(u"Рисунок блока…"), [this] { AskBlockPicture(); });
    // Each ClearPicture that changes a block is its own undo step, so clearing three pictured
    // blocks makes three steps.
    Make(QStringLiteral("ClearBlockPicture"), QStringLiteral(u"Убрать рисунок"), [d] {
        for (qint32 id : d()->SelectedBlocks())
            d()->ClearPicture(id);
    });
    for (bool start : {true, false}) {
        const QStringList names = ArrowNames(start);
        for (int i = 0; i < names.size(); ++i)
            Make(names[i], kArrowTexts[i], [d, start, i] {
                // As with the captions, i is the arrow's index in kArrowSuffixes.
                d()->SetProperty(start ? TDiagramProperty::StartArrow : TDiagramProperty::EndArrow, i);
            });
    }
    Make(QStringLiteral("Font"), QStringLiteral(u"Шрифт…"), [this] { AskFont(); });
    Make(QStringLiteral("EditText"), QStringLiteral(u"Редактировать текст"), [v] { v->EditText(); });

    Make(QStringLiteral("Print"), QStringLiteral(u"Печать…"), [v] { v->Print(); })->setShortcut(QKeySequence::Print);
    Make(QStringLiteral("PrintPreview"), QStringLiteral(u"Предварительный просмотр"), [v] { v->PrintPreview(); });
    Make(QStringLiteral("PageSetup"), QStringLiteral(u"Параметры страницы…"), [v] { v->PageSetup(); });
    Make(QStringLiteral("BringToFront"), QStringLiteral(u"На передний план"), [d] { d()->BringToFront(); });
    Make(QStringLiteral("SendToBack"), QStringLiteral(u"На задний план"), [d] { d()->SendToBack(); });
    Make(QStringLiteral("Group"), QStringLiteral(u"Сгруппировать"), [d] { d()->Group(); });
    Make(QStringLiteral("Ungroup"), QStringLiteral(u"Разгруппировать"), [d] { d()->Ungroup(); });
    const QList<std::tuple<QString, QString, TDiagramProperty>> flags = {
        {QStringLiteral("Bold"), QStringLiteral(u"Жирный"), TDiagramProperty::Bold},
        {QStringLiteral("Italic"), QStringLiteral(u"Курсив"), TDiagramProperty::Italic},
        {QStringLiteral("Underline"), QStringLiteral(u"Подчёркнутый"), TDiagramProperty::Underline}};
    for (const auto &[name, text, property] : flags) {
        // The structured bindings are copied into plain locals because C++17 lambdas cannot
        // capture structured bindings.
        const TDiagramProperty p = property;
        const QString n = name;
        Make(name, text, [this, d, p, n] { d()->SetProperty(p, Action(n)->isChecked()); }, true);
    }
    const QList<std::tuple<QString, QString, TDiagramProperty, int>> textAligns = {
        {QStringLiteral("AlignTextLeft"), QStringLiteral(u"Текст влево"), TDiagramProperty::HAlign, int(TTextHAlign::Left)},
        {QStringLiteral("AlignTextCenter"), QStringLiteral(u"Текст по центру"), TDiagramProperty::HAlign, int(TTextHAlign::Center)},
        {QStringLiteral("AlignTextRight"), QStringLiteral(u"Текст вправо"), TDiagramProperty::HAlign, int(TTextHAlign::Right)},
        {QStringLiteral("AlignTextTop"), QStringLiteral(u"Текст вверху"), TDiagramProperty::VAlign, int(TTextVAlign::Top)},
        {QStringLiteral("AlignTextMiddle"), QStringLiteral(u"Текст посередине"), TDiagramProperty::VAlign, int(TTextVAlign::Center)},
        {QStringLiteral("AlignTextBottom"), QStringLiteral(u"Текст внизу"), TDiagramProperty::VAlign, int(TTextVAlign::Bottom)}};
    for (const auto &[name, text, property, value] : textAligns) {
        const TDiagramProperty p = property;
        const int val = value;
        // The icon is drawn from the same property and value that the action sets.
        Make(name, text, [d, p, val] { d()->SetProperty(p, val); }, true)->setIcon(TextAlignIcon(p, val));
    }
    const QList<std::tuple<QString, QString, TDiagramAlign>> aligns = {
        {QStringLiteral("AlignLefts"), QStringLiteral(u"Выровнять по левому краю"), TDiagramAlign::Lefts},
        {QStringLiteral("AlignCenters"), QStringLiteral(u"Выровнять по центру"), TDiagramAlign::Centers},
        {QStringLiteral("AlignRights"), QStringLiteral(u"Выровнять по правому краю"), TDiagramAlign::Rights},
        {QStringLiteral("AlignTops"), QStringLiteral(u"Выровнять по верху"), TDiagramAlign::Tops},
        {QStringLiteral("AlignMiddles"), QStringLiteral(u"Выровнять по середине"), TDiagramAlign::Middles},
        {QStringLiteral("AlignBottoms"), QStringLiteral(u"Выровнять по низу"), TDiagramAlign::Bottoms}};
    for (const auto &[name, text, how] : aligns) {
        const TDiagramAlign h = how;
        Make(name, text, [d, h] { d()->Align(h); });
    }
    Make(QStringLiteral("SpaceHorizontally"), QStringLiteral(u"Распределить по горизонтали"), [d] { d()->Space(TDiagramSpace::Horizontal); });
    Make(QStringLiteral("SpaceVertically"), QStringLiteral(u"Распределить по вертикали"), [d] { d()->Space(TDiagramSpace::Vertical); });
    Make(QStringLiteral("AddToLibrary"), QStringLiteral(u"Добавить в библиотеку…"), [this] {
        // With no library editor attached, the action does nothing.
        if (fLibraryEditor)
            fLibraryEditor->AddSelection();
    });

    Make(QStringLiteral("FileNew"), QStringLiteral("New"), [this] { FileNew(); });
    Make(QStringLiteral("FileOpen"), QStringLiteral("Open..."), [this] { FileOpen(); });
    Make(QStringLiteral("FileSave"), QStringLiteral("Save"), [this] { FileSave(); });
    Make(QStringLiteral("FileSaveAs"), QStringLiteral("Save as..."), [this] { FileSaveAs(); });

    // Rulers and grid start checked; UpdateStates then overwrites these marks from the view's real
    // state.
    for (const QString &n : {QStringLiteral("LeftRuler"), QStringLiteral("TopRuler"), QStringLiteral("Grid")})
        Action(n)->setChecked(true);
    // Short texts for toolbar buttons; menus keep the full captions, hints show them too.
    const QList<QPair<QString, QString>> shortTexts = {
        {QStringLiteral("Print"), QStringLiteral(u"Печать")},          {QStringLiteral("PrintPreview"), QStringLiteral(u"Просмотр")},
        {QStringLiteral("PageSetup"), QStringLiteral(u"Страница")},     {QStringLiteral("BlockPicture"), QStringLiteral(u"Рисунок")},
        {QStringLiteral("BringToFront"), QStringLiteral(u"Вперёд")},    {QStringLiteral("SendToBack"), QStringLiteral(u"Назад")},
        {QStringLiteral("Font"), QStringLiteral(u"Шрифт")},             {QStringLiteral("Group"), QStringLiteral(u"Группа")},
        {QStringLiteral("Ungroup"), QStringLiteral(u"Разгруппировать")}, {QStringLiteral("Bold"), QStringLiteral(u"Ж")},
        {QStringLiteral("Italic"), QStringLiteral(u"К")},               {QStringLiteral("Underline"), QStringLiteral(u"Ч")},
        {QStringLiteral("AlignLefts"), QStringLiteral(u"По левому")},   {QStringLiteral("AlignCenters"), QStringLiteral(u"По центру")},
        {QStringLiteral("AlignRights"), QStringLiteral(u"По правому")}, {QStringLiteral("AlignTops"), QStringLiteral(u"По верху")},
        {QStringLiteral("AlignMiddles"), QStringLiteral(u"По середине")}, {QStringLiteral("AlignBottoms"), QStringLiteral(u"По низу")},
        {QStringLiteral("SpaceHorizontally"), QStringLiteral(u"Равно по горизонтали")},
        {QStringLiteral("SpaceVertically"), QStringLiteral(u"Равно по вертикали")}};
    // Every name here must match an action made above, since Action returns null for any other
    // name. The tooltip is the full caption without its ellipsis, for example "Шрифт" from
    // "Шрифт…".
    for (const auto &[name, text] : shortTexts) {
        Action(name)->setIconText(text);
        Action(name)->setToolTip(Action(name)->text().remove(QStringLiteral(u"…")));
    }
    connect(view, &TDiagramView::SettingsChanged, this, &TDgrEditorActions::UpdateStates);
    connect(view, &TDiagramView::ZoomChanged, this, &TDgrEditorActions::UpdateStates);
    TDiagram *diagram = view->Diagram();
    connect(diagram, &TDiagram::SelectionChanged, this, &TDgrEditorActions::UpdateStates);
    connect(diagram, &TDiagram::UndoChanged, this, &TDgrEditorActions::UpdateStates);
    connect(diagram, &TDiagram::Changed, this, &TDgrEditorActions::UpdateStates);
    // Changed both refreshes the states and is passed on as this object's DiagramChanged, and
    // FileNameChanged is passed on the same way.
    connect(diagram, &TDiagram::Changed, this, &TDgrEditorActions::DiagramChanged);
    connect(diagram, &TDiagram::FileNameChanged, this, &TDgrEditorActions::FileNameChanged);
    // Sets the initial enabled and checked states before any signal arrives.
    UpdateStates();
}

void TDgrEditorActions::UpdateStates()
{
    // Returns without touching the actions when fView is null.
    if (!fView)
        return;
    TDiagram *d = fView->Diagram();
    const bool editable = !fView->ReadOnly();
    // Editing commands need both a selection and a view that is not read-only.
    const bool any = !d->Selection().isEmpty() && editable;
    const int blocks = d->SelectedBlocks().size();
    Action(QStringLiteral("Undo"))->setEnabled(editable && d->CanUndo());
    Action(QStringLiteral("Redo"))->setEnabled(editable && d->CanRedo());
    for (const QString &n : {QStringLiteral("Cut"), QStringLiteral("Delete"), QStringLiteral("BringToFront"),
                             QStringLiteral("SendToBack"), QStringLiteral("EditText"), QStringLiteral("AddToLibrary"),
                             QStringLiteral("Font")})
        Action(n)->setEnabled(any);
    // Copying only reads the drawing, so it works in a read-only view as long as something is
    // selected.
    Action(QStringLiteral("Copy"))->setEnabled(!d->Selection().isEmpty());
    Action(QStringLiteral("Group"))->setEnabled(any && d->Selection().size() >= 2);
    // Ungroup is offered when at least one selected object has a nonzero Group. Ids the diagram
    // cannot find are skipped.
    bool grouped = false;
    for (qint32 id : d->Selection())
        grouped = grouped || (d->Find(id) && d->Find(id)->Group);
    Action(QStringLiteral("Ungroup"))->setEnabled(any && grouped);
    // Picture, align and space commands count selected blocks, not lines. Aligning needs at least
    // 2 blocks and spacing needs at least 3.
    Action(QStringLiteral("BlockPicture"))->setEnabled(editable && blocks > 0);
    Action(QStringLiteral("ClearBlockPicture"))->setEnabled(editable && blocks > 0);
    for (const QString &n : {QStringLiteral("AlignLefts"), QStringLiteral("AlignCenters"), QStringLiteral("AlignRights"),
                             QStringLiteral("AlignTops"), QStringLiteral("AlignMiddles"), QStringLiteral("AlignBottoms")})
        Action(n)->setEnabled(editable && blocks >= 2);
    Action(QStringLiteral("SpaceHorizontally"))->setEnabled(editable && blocks >= 3);
    Action(QStringLiteral("SpaceVertically"))->setEnabled(editable && blocks >= 3);
    Action(QStringLiteral("BackgroundClear"))->setEnabled(editable && !d->Content().Background.isEmpty());
    Action(QStringLiteral("LeftRuler"))->setChecked(fView->LeftRulerVisible());
    Action(QStringLiteral("TopRuler"))->setChecked(fView->TopRulerVisible());
    Action(QStringLiteral("Grid"))->setChecked(fView->GridVisible());
    Action(QStringLiteral("AutomaticNodes"))->setChecked(fView->AutomaticNodes());
    // A zoom that has an action gets checked. Any other value, for example 200, unchecks the
    // currently checked zoom, so the menu shows no zoom level.
    if (QAction *zoom = Action(QStringLiteral("Zoom%1").arg(fView->Zoom())))
        zoom->setChecked(true);
    else if (QAction *checked = fZoomGroup->checkedAction())
        checked->setChecked(false);
    // Property reads the first selected object, or the default style when nothing is selected. The
    // toggles therefore also show the style that new objects will get.
    Action(QStringLiteral("Bold"))->setChecked(d->Property(TDiagramProperty::Bold).toBool());
    Action(QStringLiteral("Italic"))->setChecked(d->Property(TDiagramProperty::Italic).toBool());
    Action(QStringLiteral("Underline"))->setChecked(d->Property(TDiagramProperty::Underline).toBool());
    const int h = d->Property(TDiagramProperty::HAlign).toInt(), vAlign = d->Property(TDiagramProperty::VAlign).toInt();
    Action(QStringLiteral("AlignTextLeft"))->setChecked(h == int(TTextHAlign::Left));
    Action(QStringLiteral("AlignTextCenter"))->setChecked(h == int(TTextHAlign::Center));
    Action(QStringLiteral("AlignTextRight"))->setChecked(h == int(TTextHAlign::Right));
    Action(QStringLiteral("AlignTextTop"))->setChecked(vAlign == int(TTextVAlign::Top));
    Action(QStringLiteral("AlignTextMiddle"))->setChecked(vAlign == int(TTextVAlign::Center));
    Action(QStringLiteral("AlignTextBottom"))->setChecked(vAlign == int(TTextVAlign::Bottom));
    // Arrow choices follow the same rule as the other editing commands: a selection in an editable
    // view.
    for (const QString &n : ArrowNames(true) + ArrowNames(false))
        Action(n)->setEnabled(any);
}

// Returns an invalid colour when the dialog is not accepted; callers test isValid. The Qt-drawn
// dialog is used instead of the native one, and it runs through UiRunner like the other dialogs
// here.
QColor TDgrEditorActions::AskColor(QWidget *parent, const QColor &initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
        return {};
    return dialog.currentColor();
}

void TDgrEditorActions::AskFont()
{
    TDiagram *d = fView->Diagram();
    // The dialog starts from the selection's font, or the default when nothing is selected.
    QFont font(d->Property(TDiagramProperty::FontName).toString());
    font.setPointSize(d->Property(TDiagramProperty::FontSize).toInt());
    font.setBold(d->Property(TDiagramProperty::Bold).toBool());
    font.setItalic(d->Property(TDiagramProperty::Italic).toBool());
    font.setUnderline(d->Property(TDiagramProperty::Underline).toBool());
    QFontDialog dialog(font, fView);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
        return;
    const QFont chosen = dialog.currentFont();
    d->SetProperty(TDiagramProperty::FontName, chosen.family());
    // QFont::pointSize returns -1 for a font sized in pixels, so the size is held to at least 1.
    d->SetProperty(TDiagramProperty::FontSize, std::max(1, chosen.pointSize()));
    // Each of these five calls that changes something is a separate undo step, so one font choice
    // can take up to five Undo presses to reverse.
    d->SetProperty(TDiagramProperty::Bold, chosen.bold());
    d->SetProperty(TDiagramProperty::Italic, chosen.italic());
    d->SetProperty(TDiagramProperty::Underline, chosen.underline());
}

bool TDgrEditorActions::AskBlockPicture()
{
    TDiagram *d = fView->Diagram();
    // Only the first selected block gets the picture, even when several are selected.
    const QList<qint32> blocks = d->SelectedBlocks();
    if (blocks.isEmpty())
        return false;
    const qint32 block = blocks.first();
    // The chooser hands the picked bytes to SetPicture, which leaves the block unchanged and fills
    // in the reason when it cannot read them. That reason reaches ShowError.
    return ChooseDiagramPicture(
        fView, QStringLiteral(u"Рисунок блока"),
        [d, block](const QByteArray &bytes, QString *error) { return d->SetPicture(block, bytes, error); },
        [this](const QString &text) { ShowError(text); });
}

void TDgrEditorActions::ShowError(const QString &text)
{
    UiRunner().MessageBox(fView, TMsgKind::Error, QStringLiteral(u"Ошибка"), text, mbOK);
}

QString TDgrEditorActions::ChooseFileToOpen()
{
    return UiRunner().OpenFileName(fView, OpenDialogTitle, QString(), QtFileFilter(OpenDialogFilter));
}

bool TDgrEditorActions::FileNew()
{
    TDiagram *d = fView->Diagram();
    // Clear counts as an edit like any other, and the file name is emptied afterwards so the next
    // Save asks where to save.
    d->Clear();
    d->SetFileName(QString());
    return true;
}

bool TDgrEditorActions::FileOpen()
{
    const QString path = ChooseFileToOpen();
    // An empty path means the dialog was cancelled; nothing is loaded and no error is shown.
    if (path.isEmpty())
        return false;
    // A failed load leaves the drawing unchanged. The message names only the file, not its folder.
    const TDiagramResult result = fView->Diagram()->LoadFromFile(path);
    if (!result.Ok())
        ShowError(DiagramMessage(result, QFileInfo(path).fileName()));
    return result.Ok();
}

bool TDgrEditorActions::FileSave()
{
    TDiagram *d = fView->Diagram();
    // A drawing that has never been saved or loaded has no name, so Save becomes Save As.
    if (d->FileName().isEmpty())
        return FileSaveAs();
    const TDiagramResult result = d->SaveToFile(d->FileName());
    if (!result.Ok())
        ShowError(DiagramMessage(result, QFileInfo(d->FileName()).fileName()));
    return result.Ok();
}

bool TDgrEditorActions::FileSaveAs()
{
    // Uses the same filter as the open dialog and passes "dat" to the save dialog. An empty path
    // means the user cancelled.
    const QString path = UiRunner().SaveFileName(fView, QStringLiteral("Save diagram"), QString(),
                                                 QtFileFilter(OpenDialogFilter), QStringLiteral("dat"));
    if (path.isEmpty())
        return false;
    // A failed save leaves any existing file at the path as it was, and the error names only the
    // file.
    const TDiagramResult result = fView->Diagram()->SaveToFile(path);
    if (!result.Ok())
        ShowError(DiagramMessage(result, QFileInfo(path).fileName()));
    return result.Ok();
}

} // namespace sprout
