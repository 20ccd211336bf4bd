// The notebook tab of the project window: the page list with its bar and pop-up menu, the editor's menus,
// tool bar and ruler, the changed flag of the page in the editor and the page commands. Loading, saving
// and creating pages go through the engine; deleting and renaming page files are done here.
#include "engine/engine/JournalColumns.h"
#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/files/FileError.h"
#include "platform/grid/GridWidgets.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"
#include "platform/richtext/RichPageCodec.h"
#include "platform/richtext/RichRuler.h"
#include "platform/seams/Clock.h"
#include "platform/dialogs/BusyCursor.h"
#include "platform/seams/UiRunner.h"
#include "ui/dialogs/EngineMessages.h"
#include "ui/dialogs/NotebookDialogs.h"
#include "ui/project/FormProjectView.h"
#include "ui/common/SaveKey.h"
#include "ui/project/TabBars.h"

#include "ui_FormProjectView.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace sprout {

namespace {

const char16_t kAskSaveText[] = u"Сохранить страницу?";
const char16_t kAskSaveCaption[] = u"Текущая страница не сохранена";

// The pictures of the formatting buttons, by their index in the editor's picture list, drawn in the ink
// of the bars' texts so they stand out on the bars as the texts do.
QIcon DrawNotebookPicture(int index, const QColor &ink)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.4));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    auto letter = [&](const QString &text, bool bold, bool italic, bool underline, bool strike) {
        QFont f = font;
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        f.setStrikeOut(strike);
        p.setFont(f);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    };
    auto lines = [&](Qt::Alignment align) {
        for (int i = 0; i < 4; ++i) {
            const int width = (align == Qt::AlignJustify || i % 2 == 0) ? 12 : 8;
            const int x = align == Qt::AlignRight ? 14 - width : align == Qt::AlignHCenter ? (16 - width) / 2 : 2;
            p.drawLine(x, 3 + i * 3, x + width, 3 + i * 3);
        }
    };
    switch (index) {
    case 0: // bullets
    case 1: // numbering
        for (int i = 0; i < 3; ++i) {
            if (index == 0)
                p.drawEllipse(QPointF(3, 4 + i * 4), 1, 1);
            else
                p.drawText(QRect(0, i * 4 + 1, 6, 6), Qt::AlignCenter, QString::number(i + 1));
            p.drawLine(7, 4 + i * 4, 14, 4 + i * 4);
        }
        break;
    case 2: // picture
        p.drawRect(2, 3, 12, 10);
        p.drawLine(3, 12, 7, 7);
        p.drawLine(7, 7, 10, 10);
        p.drawLine(10, 10, 13, 6);
        break;
    case 4: lines(Qt::AlignLeft); break;
    case 5: lines(Qt::AlignHCenter); break;
    case 6: lines(Qt::AlignJustify); break;
    case 7: lines(Qt::AlignRight); break;
    case 8: letter(QStringLiteral("B"), true, false, false, false); break;
    case 9: // text colour
        letter(QStringLiteral("A"), true, false, false, false);
        p.fillRect(2, 13, 12, 3, Qt::red);
        break;
    case 10: letter(QStringLiteral("I"), false, true, false, false); break;
    case 11: letter(QStringLiteral("S"), false, false, false, true); break;
    case 12: letter(QStringLiteral("U"), false, false, true, false); break;
    case 13: // find
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.setPen(QPen(ink, 2));
        p.drawLine(9, 9, 14, 14);
        break;
    case 14:
    case 15: { // subscript, superscript
        font.setPixelSize(11);
        p.setFont(font);
        p.drawText(QRect(0, 2, 10, 13), Qt::AlignCenter, QStringLiteral("x"));
        font.setPixelSize(8);
        p.setFont(font);
        p.drawText(QRect(9, index == 14 ? 8 : 0, 7, 8), Qt::AlignCenter, QStringLiteral("2"));
        break;
    }
    case 18: // text background colour
        p.fillRect(1, 1, 14, 14, QColor(255, 240, 0));
        p.setPen(QPen(Qt::black, 1.4)); // on its light patch of colour
        letter(QStringLiteral("A"), true, false, false, false);
        break;
    case 20: // paragraph colour
        p.fillRect(1, 1, 14, 14, QColor(180, 220, 255));
        p.setPen(QPen(Qt::black, 1.4));
        letter(QStringLiteral(u"¶"), false, false, false, false);
        break;
    case 29:
    case 30: { // decrease, increase indent
        for (int i = 0; i < 4; ++i)
            p.drawLine(7, 3 + i * 3, 14, 3 + i * 3);
        QPolygonF arrow;
        if (index == 30)
            arrow << QPointF(1, 4) << QPointF(5, 7.5) << QPointF(1, 11);
        else
            arrow << QPointF(5, 4) << QPointF(1, 7.5) << QPointF(5, 11);
        p.setBrush(ink);
        p.drawPolygon(arrow);
        break;
    }
    default: break;
    }
    return QIcon(pixmap);
}

QIcon NotebookPicture(int index)
{
    // Drawn once for the program: every window's notebook bar shows them, and again whenever a page gets
    // the focus. Let go with the application, whose pixmaps they are.
    static QHash<quint64, QIcon> drawn;
    if (drawn.isEmpty())
        qAddPostRoutine([] { drawn.clear(); });
    const QColor ink = QGuiApplication::palette().color(QPalette::ButtonText);
    const quint64 key = (quint64(ink.rgba()) << 8) | quint64(index);
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.insert(key, DrawNotebookPicture(index, ink));
    return *it;
}

QString PageFileBaseName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".rvf"), Qt::CaseInsensitive) ? fileName.chopped(4) : fileName;
}

// "[" + the current date and time in the short date and long time format + "]".
QString DateStamp()
{
    const QLocale locale;
    return QLatin1Char('[') + locale.toString(Clock().Now().date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + Clock().Now().time().toString(QStringLiteral("H:mm:ss")) + QLatin1Char(']');
}

} // namespace

void TFormProjectView::LocalizeRulerHints(TRichRuler &Ruler)
{
    TRichRulerHints hints;
    hints.HintColumnMove = QStringLiteral(u"Изменение ширины столбца таблицы");
    hints.HintRowMove = QStringLiteral(u"Изменение высоты строки таблицы");
    hints.HintIndentFirst = QStringLiteral(u"Отступ первой строки");
    hints.HintIndentLeft = QStringLiteral(u"Отступ слева");
    hints.HintIndentHanging = QStringLiteral(u"Выступ");
    hints.HintIndentRight = QStringLiteral(u"Отступ справа");
    hints.HintLevelDec = QStringLiteral(u"Уменьшить уровень списка");
    hints.HintLevelInc = QStringLiteral(u"Увеличить уровень списка");
    hints.HintMarginBottom = QStringLiteral(u"Нижнее поле");
    hints.HintMarginLeft = QStringLiteral(u"Левое поле");
    hints.HintMarginRight = QStringLiteral(u"Правое поле");
    hints.HintMarginTop = QStringLiteral(u"Верхнее поле");
    hints.HintTabLeft = hints.MenuTabLeft = QStringLiteral(u"По левому краю");
    hints.HintTabRight = hints.MenuTabRight = QStringLiteral(u"По правому краю");
    hints.HintTabCenter = hints.MenuTabCenter = QStringLiteral(u"По центру");
    hints.HintTabDecimal = hints.MenuTabDecimal = QStringLiteral(u"По десятичному разделителю");
    hints.HintTabWordBar = hints.MenuTabWordBar = QStringLiteral("-");
    Ruler.SetHints(hints);
}

void TFormProjectView::SetupNotebookTab()
{
    // A changed page is marked with "*" after the tab's caption, as the desktop's editors mark their files.
    RVNoteBookEdited.Shown = [this, caption = cxPageControl1->tabText(cxPageControl1->indexOf(fUi->cxTabSheet4))](bool on) {
        cxPageControl1->setTabText(cxPageControl1->indexOf(fUi->cxTabSheet4), on ? caption + QLatin1Char('*') : caption);
    };
    // The ruler keeps its height; the editor gets the rest.
    fUi->RVRuler2Host->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Focusing a page loads it into the document, whether its editor is made yet or not.
    connect(cxGridTableView3->DataController(), &TGridDataController::FocusedRecordChanged, this,
            [this] { cxGridTableView3FocusedRecordChanged(); });
    fDeferred.Add(fUi->NotebookSplitter, [this] { MakeNotebook(); });
}

TFormProjectView::TNotebookWidgets &TFormProjectView::Notebook()
{
    fDeferred.Make(fUi->NotebookSplitter);
    return *fNotebook;
}

void TFormProjectView::MakeNotebook()
{
    fNotebook = std::make_unique<TNotebookWidgets>();
    TNotebookWidgets &n = *fNotebook;
    CreateNotebookEditor(n);
    LocalizeRulerHints(*n.RVRuler2);
    CreateNotebookBars(n);
    connect(n.RichViewEdit1, &TRichEdit::Changed, this, [this] { RichViewEdit1Change(); });
    BindNotebookActions();
}

void TFormProjectView::CreateNotebookBars(TNotebookWidgets &n)
{
    TRichEditActions &a = *n.RichViewEdit1Actions;

    // Page bar above the page list, and the list's pop-up menu.
    TGridControl *grid = GridOf(cxGridTableView3);
    auto *pages = new QToolBar(fUi->cxGridTableView3Host);
    pages->setObjectName(QStringLiteral("dxBarNotebookPages"));
    pages->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (auto *box = qobject_cast<QVBoxLayout *>(fUi->cxGridTableView3Host->layout()))
        box->insertWidget(0, pages);
    n.dxBarButton176 = Command(this, pages, QStringLiteral("dxBarButton176"), QStringLiteral(u"Новый лист"));
    n.dxBarButton178 = Command(this, pages, QStringLiteral("dxBarButton178"), QStringLiteral(u"Переименовать"));
    n.dxBarButton177 = Command(this, pages, QStringLiteral("dxBarButton177"), QStringLiteral(u"Удалить"));
    connect(n.dxBarButton176, &QAction::triggered, this, [this] { dxBarButton176Click(); });
    connect(n.dxBarButton178, &QAction::triggered, this, [this] { dxBarButton178Click(); });
    connect(n.dxBarButton177, &QAction::triggered, this, [this] { dxBarButton177Click(); });
    n.dxBarPopupMenu9 = new QMenu(this);
    n.dxBarPopupMenu9->setObjectName(QStringLiteral("dxBarPopupMenu9"));
    n.dxBarButton179 = MenuItem(n.dxBarPopupMenu9, QStringLiteral(u"Новый лист"), QStringLiteral("dxBarButton179"));
    n.dxBarButton180 = MenuItem(n.dxBarPopupMenu9, QStringLiteral(u"Переименовать"), QStringLiteral("dxBarButton180"));
    n.dxBarButton181 = MenuItem(n.dxBarPopupMenu9, QStringLiteral(u"Удалить"), QStringLiteral("dxBarButton181"));
    n.dxBarPopupMenu9->addSeparator();
    n.dxBarButton182 = MenuItem(n.dxBarPopupMenu9, QStringLiteral(u"Обновить список листов"), QStringLiteral("dxBarButton182"));
    connect(n.dxBarButton179, &QAction::triggered, this, [this] { dxBarButton176Click(); });
    connect(n.dxBarButton180, &QAction::triggered, this, [this] { dxBarButton178Click(); });
    connect(n.dxBarButton181, &QAction::triggered, this, [this] { dxBarButton177Click(); });
    connect(n.dxBarButton182, &QAction::triggered, this, [this] { dxBarButton182Click(); });
    if (grid)
        AttachTablePopup(grid->MasterTable(), n.dxBarPopupMenu9, [this](int record) {
            cxGridTableView3->FocusRecord(cxGridTableView3->DataController(), record);
        });

    // Menu bar of the editor.
    auto *menuBar = new QMenuBar(fUi->dxBarDockNotebookMenu);
    menuBar->setObjectName(QStringLiteral("dxBarNotebookMenu"));
    auto *actions = new QMenu(QStringLiteral(u"Действия"), menuBar);
    actions->setObjectName(QStringLiteral("dxBarSubItemNotebookActions"));
    n.dxBarButton175 = MenuItem(actions, QStringLiteral(u"Очистить все"), QStringLiteral("dxBarButton175"));
    n.dxBarButton142 = MenuItem(actions, QStringLiteral(u"Открыть файл ..."), QStringLiteral("dxBarButton142"));
    actions->addAction(a.Export);
    actions->addSeparator();
    actions->addAction(a.PageSetup);
    actions->addAction(a.PrintPreview);
    actions->addAction(a.Print);
    connect(n.dxBarButton175, &QAction::triggered, this, [this] { dxBarButton175Click(); });
    connect(n.dxBarButton142, &QAction::triggered, this, [this] { dxBarButton142Click(); });
    n.NotebookMenus = {actions};
    n.NotebookMenus += a.Menus(menuBar);
    for (QMenu *menu : std::as_const(n.NotebookMenus))
        menuBar->addMenu(menu);
    auto *menuBox = new QVBoxLayout(fUi->dxBarDockNotebookMenu);
    menuBox->setContentsMargins(0, 0, 0, 0);
    menuBox->addWidget(menuBar);

    // Tool bar of the editor.
    QToolBar *bar = BarOver(fUi->dxBarDockNotebook, QStringLiteral("dxBarNotebook"), {fUi->RVRuler2Host, fUi->RichViewEdit1Host});
    n.dxBarButton36 = Command(this, bar, QStringLiteral("dxBarButton36"), QStringLiteral(u"Сохранить"));
    n.dxBarButton36->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    n.dxBarButton191 = Command(this, bar, QStringLiteral("dxBarButton191"), QStringLiteral(u"Отметка о дате и времени"));
    n.dxBarButton191->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(n.dxBarButton36, &QAction::triggered, this, [this] { dxBarButton36Click(); });
    GiveSaveKey(*n.dxBarButton36, *fUi->cxTabSheet4);
    connect(n.dxBarButton191, &QAction::triggered, this, [this] { dxBarButton191Click(); });
    auto button = [&n, bar](const char *name, QAction *action, int picture) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        b->setIcon(NotebookPicture(picture));
        b->setToolTip(action->text());
        bar->addWidget(b);
        n.NotebookButtons.append({b, action, picture});
    };
    button("dxBarButton49", a.Find, 13);
    n.cmbFont = a.FontNameBox(bar);
    bar->addWidget(n.cmbFont);
    n.cmbFontSize = a.FontSizeBox(bar);
    n.cmbFontSize->setFixedWidth(56);
    bar->addWidget(n.cmbFontSize);
    // The focus goes back to the editor once a name or size is chosen.
    TRichEdit *editor = n.RichViewEdit1;
    connect(n.cmbFont, &QComboBox::activated, editor, [editor] { editor->setFocus(); });
    connect(n.cmbFontSize, &QComboBox::activated, editor, [editor] { editor->setFocus(); });
    button("dxBarButton39", a.Bold, 8);
    button("dxBarButton40", a.Italic, 10);
    button("dxBarButton41", a.Underline, 12);
    button("dxBarButton42", a.StrikeOut, 11);
    button("dxBarButton59", a.Subscript, 14);
    button("dxBarButton60", a.Superscript, 15);
    button("dxBarButton56", a.TextColor, 9);
    button("dxBarButton58", a.TextBackColor, 18);
    bar->addSeparator();
    button("dxBarButton43", a.Numbering, 1);
    button("dxBarButton44", a.Bullets, 0);
    button("dxBarButton52", a.AlignLeft, 4);
    button("dxBarButton53", a.AlignCenter, 5);
    button("dxBarButton54", a.AlignRight, 7);
    button("dxBarButton55", a.AlignJustify, 6);
    bar->addSeparator();
    button("dxBarButton46", a.InsertPicture, 2);
    n.dxBarButton51 = Command(this, bar, QStringLiteral("dxBarButton51"), QStringLiteral(u"Вставить таблицу"));
    n.dxBarButton51->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    connect(n.dxBarButton51, &QAction::triggered, this, [this] { dxBarButton51Click(); });
    button("dxBarButton57", a.ParagraphColor, 20);
    button("dxBarButton61", a.DecreaseIndent, 29);
    button("dxBarButton62", a.IncreaseIndent, 30);
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral(u"единицы "), bar));
    n.dxBarCombo1 = new QComboBox(bar);
    n.dxBarCombo1->setObjectName(QStringLiteral("dxBarCombo1"));
    n.dxBarCombo1->addItems({QStringLiteral(u"дюймы"), QStringLiteral(u"см"), QStringLiteral(u"мм"),
                             QStringLiteral(u"пики"), QStringLiteral(u"пиксели"), QStringLiteral(u"пункты")});
    n.dxBarCombo1->setCurrentIndex(int(a.DisplayUnit()));
    bar->addWidget(n.dxBarCombo1);
    connect(n.dxBarCombo1, &QComboBox::activated, this, [this] { dxBarCombo1PropertiesCloseUp(); });
    n.Panel1 = new QWidget(bar);
    n.Panel1->setObjectName(QStringLiteral("Panel1"));
    n.Panel1->setFixedSize(15, 15);
    bar->addWidget(n.Panel1);
}

void TFormProjectView::BindNotebookActions()
{
    // Commands not made yet get their states when they are made.
    if (!fNotebook)
        return;
    TNotebookWidgets &n = *fNotebook;
    const TGridDataController *pages = cxGridTableView3->DataController();
    const bool row = pages->FocusedRecordIndex() >= 0 && pages->FocusedRecordIndex() < pages->RecordCount();
    // A page that did not load is not in the editor: only renaming and deleting its file are left.
    const bool f = row && fNotebookLoadError.isEmpty();
    for (const TNotebookWidgets::TNotebookButton &b : std::as_const(n.NotebookButtons)) {
        if (f) {
            b.Button->setDefaultAction(b.Action);
            b.Action->setIcon(NotebookPicture(b.Picture));
        } else {
            // Without its action the button is inert: it keeps its look, a click reaches nothing.
            b.Button->removeAction(b.Action);
            b.Button->setDefaultAction(nullptr);
        }
        b.Button->setEnabled(f);
    }
    // The editor's commands (and their shortcuts) go with it.
    for (QAction *action : n.RichViewEdit1Actions->AllActions())
        action->setEnabled(f);
    if (f) {
        n.RichViewEdit1Actions->UpdateStates();
        n.RichViewEdit1Actions->Undo->setEnabled(n.RichViewEdit1->document()->isUndoAvailable());
        n.RichViewEdit1Actions->Redo->setEnabled(n.RichViewEdit1->document()->isRedoAvailable());
    }
    for (QMenu *menu : std::as_const(n.NotebookMenus))
        menu->menuAction()->setEnabled(f);
    for (QAction *action : {n.dxBarButton36, n.dxBarButton51, n.dxBarButton191})
        action->setEnabled(f);
    for (QAction *action : {n.dxBarButton178, n.dxBarButton177, n.dxBarButton180, n.dxBarButton181})
        action->setEnabled(row);
    for (QWidget *widget : {static_cast<QWidget *>(n.cmbFont), static_cast<QWidget *>(n.cmbFontSize)})
        widget->setEnabled(f);
    for (QWidget *widget : {static_cast<QWidget *>(n.RichViewEdit1), fUi->RichViewEdit1Host})
        widget->setEnabled(row);
    // The empty editor of a page that did not load says why, and takes no typing.
    n.RichViewEdit1->setReadOnly(!f);
    n.RichViewEdit1->setPlaceholderText(
        row && !f ? fNotebookLoadError + QLatin1Char('\n') + QStringLiteral(u"Страница не открыта, её файл не изменён.")
                  : QString());
}

bool TFormProjectView::AskSaveChangedPage()
{
    if (!RVNoteBookEdited)
        return true;
    // "Отмена" (also Escape and the box's default) stays on the page with its changes.
    const int answer = UiRunner().MessageBox(this, TMsgKind::Confirmation, QString::fromUtf16(kAskSaveCaption),
                                             QString::fromUtf16(kAskSaveText), mbYes | mbNo | mbCancel);
    if (answer == mbNo)
        return true;
    if (answer != mbYes)
        return false;
    // A page that could not be written keeps the flag, so the edits are not lost without a word.
    return ShowEngineResult(this, WhileBusy([this] { return MioVerdello->SaveNotepad(); }));
}

void TFormProjectView::cxGridTableView3FocusedRecordChanged()
{
    BindNotebookActions();
    TGridDataController *pages = cxGridTableView3->DataController();
    const int row = pages->FocusedRecordIndex();
    if (fNotebookRestoring || row < 0 || row >= pages->RecordCount())
        return;
    if (!AskSaveChangedPage()) {
        // Kept by "Отмена", or not written: the editor stays on the page, with its changes.
        if (fNotebookFocused >= 0 && fNotebookFocused < pages->RecordCount()) {
            const QScopedValueRollback<bool> restoring(fNotebookRestoring, true);
            pages->SetFocusedRecordIndex(fNotebookFocused);
            BindNotebookActions();
        }
        return;
    }
    {
        const QScopedValueRollback<bool> guard(fNotebookSwitching, true);
        const TEngineResult loaded = WhileBusy([this] { return MioVerdello->LoadNotePadFromFile(); });
        fNotebookLoadError = loaded.IsFailed() ? loaded.Message() : QString();
        BindNotebookActions();
        ShowEngineResult(this, loaded);
    }
    // A unit box not made yet starts with the editor's unit.
    if (fNotebook)
        fNotebook->dxBarCombo1->setCurrentIndex(int(fNotebook->RichViewEdit1Actions->DisplayUnit()));
    fNotebookFocused = row;
    RVNoteBookEdited = false;
}

void TFormProjectView::RichViewEdit1Change()
{
    // The engine replacing the document (loading or making a page, loading the project) is no change of
    // the user's; without a page there is nothing a change could belong to.
    const TGridDataController *pages = cxGridTableView3->DataController();
    if (!fNotebookSwitching && pages->FocusedRecordIndex() >= 0 && pages->FocusedRecordIndex() < pages->RecordCount())
        RVNoteBookEdited = true;
}

void TFormProjectView::dxBarButton36Click()
{
    if (ShowEngineResult(this, WhileBusy([this] { return MioVerdello->SaveNotepad(); })))
        RVNoteBookEdited = false;
}

void TFormProjectView::dxBarButton176Click()
{
    const TGridDataController *pages = cxGridTableView3->DataController();
    // A changed page kept by "Отмена" or that could not be written is not left.
    if (pages->FocusedRecordIndex() >= 0 && !AskSaveChangedPage())
        return;
    RVNoteBookEdited = false;
    TFormNoteBookPage *form =
        FormNoteBookPage ? FormNoteBookPage.data() : (FormNoteBookPage = new TFormNoteBookPage(window())).data();
    form->setWindowTitle(QStringLiteral(u"Новый лист"));
    if (form->Execute() != QDialog::Accepted)
        return;
    const QScopedValueRollback<bool> guard(fNotebookSwitching, true);
    // The new page is there to be written: the keys typed next went to the page list, whose search
    // opened another page by its first letter.
    if (ShowEngineResult(this, MioVerdello->NoteBookAddNewPageFile(form->cxTextEdit1->text())))
        Notebook().RichViewEdit1->setFocus();
}

void TFormProjectView::dxBarButton177Click()
{
    TGridDataController *pages = cxGridTableView3->DataController();
    const int row = pages->FocusedRecordIndex();
    if (row < 0 || row >= pages->RecordCount())
        return;
    const QString path =
        MioVerdello->ProjectNotebookPath + QLatin1Char('/') + pages->Value(row, journalcols::kPageName).toString();
    if (!ConfirmDelete(QStringLiteral(u"Удалить страницу?")))
        return;
    QFile file(path);
    if (QFileInfo(path).exists() && !file.remove()) {
        // The page stays, and so does the editor: emptied, a save would put an empty page over the page
        // its text belongs to.
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Ошибка"),
                              QStringLiteral(u"Не удалось удалить файл страницы %1.\n%2").arg(path, FileErrorReason(file)),
                              mbOK);
        return;
    }
    Notebook().RichViewEdit1->ClearAll();
    RVNoteBookEdited = false;
    MioVerdello->LstNotebookFile.clear();
    fNotebookFocused = -1;
    pages->BeginUpdate();
    pages->DeleteRecord(row);
    pages->EndUpdate();
}

void TFormProjectView::dxBarButton178Click()
{
    TGridDataController *pages = cxGridTableView3->DataController();
    const int row = pages->FocusedRecordIndex();
    if (row < 0 || row >= pages->RecordCount())
        return;
    const QString oldName = pages->Value(row, journalcols::kPageName).toString();
    TFormNoteBookPage *form =
        FormNoteBookPage ? FormNoteBookPage.data() : (FormNoteBookPage = new TFormNoteBookPage(window())).data();
    form->setWindowTitle(QStringLiteral(u"Новое название"));
    form->cxTextEdit1->setText(PageFileBaseName(oldName));
    if (form->Execute() != QDialog::Accepted)
        return;
    const QString text = form->cxTextEdit1->text();
    const QString newName = MakeSafeFileName(text) + QStringLiteral(".rvf");
    if (newName == oldName)
        return;
    auto refuse = [this](const QString &why) {
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Переименовать"), why, mbOK);
    };
    if (text.trimmed().isEmpty()) {
        refuse(QStringLiteral(u"Название страницы не может быть пустым."));
        return;
    }
    const QString folder = MioVerdello->ProjectNotebookPath + QLatin1Char('/');
    // Never over another page: its file would be lost, and a later save would overwrite it again.
    if (QFileInfo(folder + newName).exists() || QFileInfo(folder + newName).isSymLink()) {
        refuse(QStringLiteral(u"Страница «%1» уже есть. Выберите другое название.").arg(PageFileBaseName(newName)));
        return;
    }
    QFile file(folder + oldName);
    if (!file.rename(folder + newName)) {
        refuse(QStringLiteral(u"Не удалось дать странице название «%1».\n%2").arg(text, FileErrorReason(file)));
        return;
    }
    // Saving follows the page to its new name only when it is the page in the editor: a page that did not
    // load left the editor on the page before, whose text must not go into the renamed file.
    if (MioVerdello->LstNotebookFile == folder + oldName)
        MioVerdello->LstNotebookFile = folder + newName;
    pages->SetValue(row, journalcols::kPageName, newName);
}

void TFormProjectView::dxBarButton182Click()
{
    TGridDataController *pages = cxGridTableView3->DataController();
    const int row = pages->FocusedRecordIndex();
    MioVerdello->ReloadNotebookFiles();
    // Focusing the row again loads its page, asking first when the editor holds changes.
    pages->SetFocusedRecordIndex(-1);
    if (row >= 0 && row < pages->RecordCount())
        pages->SetFocusedRecordIndex(row);
}

void TFormProjectView::dxBarButton191Click()
{
    Notebook().RichViewEdit1->AppendParagraph(DateStamp());
    RVNoteBookEdited = true;
}

void TFormProjectView::dxBarButton175Click() { Notebook().RichViewEdit1->ClearAll(); }

void TFormProjectView::dxBarButton142Click()
{
    const QString path = UiRunner().OpenFileName(this, QStringLiteral(u"Открыть файл"), QString(),
                                                 QStringLiteral(u"*.dat (*.dat);;Все файлы (*)"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const TRichPageResult result = WhileBusy([&] { return Notebook().RichViewEdit1->LoadFile(path); });
    if (!result.Ok())
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Открыть файл"),
                              RichPageMessage(result, QFileInfo(path).fileName()), mbOK);
}

void TFormProjectView::dxBarButton51Click()
{
    TNotebookWidgets &n = Notebook();
    n.RichViewEdit1Actions->ShowTableSizePicker(n.Panel1);
}

void TFormProjectView::dxBarCombo1PropertiesCloseUp()
{
    TNotebookWidgets &n = Notebook();
    const int index = n.dxBarCombo1->currentIndex();
    if (index < 0)
        return;
    const auto unit = TRichUnit(index);
    n.RichViewEdit1Actions->SetDisplayUnit(unit);
    n.RVRuler2->SetUnit(unit);
    const bool metric = unit == TRichUnit::Centimeters || unit == TRichUnit::Millimeters || unit == TRichUnit::Pixels;
    n.RichViewEdit1Actions->SetMarginUnit(metric ? QPageLayout::Millimeter : QPageLayout::Inch);
    // A unit conversion is a change of the page (the editor reports it).
    RichViewEdit1Document->SetDocumentUnit(unit == TRichUnit::Pixels ? TRichDocumentUnit::Pixels
                                                                     : TRichDocumentUnit::Twips);
    n.RichViewEdit1->setFocus();
}

} // namespace sprout
