// The schemes tab of the project window: the scheme list, the preview of the focused scheme, and the
// commands that make, edit, rename and delete schemes through the engine and the scheme editor.

#include "ui/project/FormProjectView.h"

#include "engine/engine/JournalColumns.h"
#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/FileHelpers.h"
#include "engine/store/StoredNames.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramLibrary.h"
#include "platform/diagram/DiagramView.h"
#include "platform/grid/GridModel.h"
#include "platform/dialogs/BusyCursor.h"
#include "platform/seams/UiRunner.h"
#include "ui/diagram/DiagramEditor.h"
#include "ui/diagram/FormDiagramName.h"
#include "ui/dialogs/EngineMessages.h"

#include "ui_FormDiagramName.h"
#include "ui_FormProjectView.h"

#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QVBoxLayout>

namespace sprout {

namespace {


} // namespace

// Builds the tab's parts once: a tool bar of four commands in the dock, the read-only preview over
// atDiagram1Model, the hidden atDiagram2, the library manager and the editor that uses it. Focus
// changes in the scheme list are then wired to the preview, and the buttons are set for the
// current focus.
void TFormProjectView::SetupSchemesTab()
{
    auto *bar = new QToolBar(fUi->dxBarDockSchemes);
    bar->setObjectName(QStringLiteral("dxBarSchemes"));
    bar->setIconSize(QSize(16, 16));
    auto *barLayout = new QVBoxLayout(fUi->dxBarDockSchemes);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(bar);
    // Each command's action is stored in the named member, so UpdateSchemeButtons can enable or
    // disable it later.
    auto command = [this, bar](QAction *&field, const char *name, const QString &caption, void (TFormProjectView::*run)()) {
        field = bar->addAction(caption);
        field->setObjectName(QLatin1String(name));
        connect(field, &QAction::triggered, this, run);
    };
    command(dxBarButton45, "dxBarButton45", QStringLiteral(u"Новая схема"), &TFormProjectView::dxBarButton45Click);
    bar->addSeparator();
    command(dxBarButton154, "dxBarButton154", QStringLiteral(u"Переименовать"), &TFormProjectView::dxBarButton154Click);
    bar->addSeparator();
    command(dxBarButton63, "dxBarButton63", QStringLiteral(u"Редактировать"), &TFormProjectView::dxBarButton63Click);
    bar->addSeparator();
    command(dxBarButton138, "dxBarButton138", QStringLiteral(u"Удалить"), &TFormProjectView::dxBarButton138Click);

    // The preview fills the rest of the tab; what is changed there is never saved.
    atDiagram1Model = new TDiagram(this);
    atDiagram1Model->setObjectName(QStringLiteral("atDiagram1Model"));
    atDiagram1 = new TDiagramView(fUi->atDiagram1);
    atDiagram1->setObjectName(QStringLiteral("atDiagram1"));
    atDiagram1->SetDiagram(atDiagram1Model);
    atDiagram1->SetReadOnly(true);
    auto *previewLayout = new QVBoxLayout(fUi->atDiagram1);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(atDiagram1);
    // atDiagram2 is never shown; its saved contents become the start of every new scheme file.
    atDiagram2 = new TDiagram(this);
    atDiagram2->setObjectName(QStringLiteral("atDiagram2"));

    DgrLibraryManager1 = new TDgrLibraryManager(this);
    DgrLibraryManager1->setObjectName(QStringLiteral("DgrLibraryManager1"));
    DiagramEditor1 = new TDiagramEditor(this);
    DiagramEditor1->setObjectName(QStringLiteral("DiagramEditor1"));
    DiagramEditor1->Title = QStringLiteral(u"Редактор схем");
    DiagramEditor1->SetLibManager(DgrLibraryManager1);

    connect(cxGridTableView1->DataController(), &TGridDataController::FocusedRecordChanged, this,
            [this] { cxGridTableView1FocusedRecordChanged(); });
    UpdateSchemeButtons();
}

void TFormProjectView::ApplySchemeDiagramSettings(TDiagramView &View)
{
    View.SetLeftRulerVisible(true);
    View.SetTopRulerVisible(true);
    View.SetGridStyle(TGridStyle::Ruler);
    View.SetGridColor(QColor(192, 192, 192));
    View.SetSnapToRuler(true);
    View.SetGridVisible(true);
    View.SetWheelMode(TWheelMode::Vertical);
    View.SetShowCrossIndicators(true);
    TDiagram &d = *View.Diagram();
    const bool modified = d.Modified();
    d.SetColor(Qt::white);
    d.SetDefaultFont(QStringLiteral("Tahoma"));
    View.SetDragStyle(TDragStyle::Shape);
    View.SetHandlesStyle(THandlesStyle::Visio);
    View.SetWheelZoom(true);
    d.SetAutoPages(true);
    // The undo list is cleared as well, so none of these settings can be undone in the view.
    d.ClearUndo();
    d.SetModified(modified); // settings are not changes of the drawing
    View.SetPageLinesVisible(true);
}

// Points the library manager at the schemes library and loads it before either diagram is set up.
void TFormProjectView::PrepareSchemeDiagrams()
{
    DgrLibraryManager1->Filer().SetBaseFolder(MioVerdello->SchemesLibraryPath);
    DgrLibraryManager1->LoadLibraries();
    ApplySchemeDiagramSettings(*atDiagram1);
    // The hidden diagram gets the same drawing settings; it has no view of its own.
    TDiagramView hidden;
    hidden.resize(200, 200);
    // The view is local and is destroyed on return. Only what was set on atDiagram2 itself
    // remains: its colour, default font, auto pages and cleared undo list.
    hidden.SetDiagram(atDiagram2);
    ApplySchemeDiagramSettings(hidden);
}

void TFormProjectView::FocusFirstScheme()
{
    // The schemes tab of an opened project shows its first scheme, with the commands for it ready, as a click
    // on it would.
    TGridDataController *list = cxGridTableView1->DataController();
    if (list->RecordCount() > 0 && list->FocusedRecordIndex() < 0)
        list->SetFocusedRecordIndex(0);
}

// The grid record index is used as the position in the engine's scheme list. The result is empty
// when there is no list, when the index falls outside it, or when IsBareFileName rejects the
// stored name.
QString TFormProjectView::SchemeFilePath(int Scheme) const
{
    const TSchemeItems *schemes = MioVerdello->SchemeItems();
    if (!schemes || Scheme < 0 || Scheme >= int(schemes->size()))
        return {};
    const QString name = (*schemes)[size_t(Scheme)].FileName;
    if (!IsBareFileName(name))
        return {};
    return QDir(MioVerdello->ProjectSchemesPath).filePath(name);
}

void TFormProjectView::UpdateSchemeButtons()
{
    // Edit, delete and rename need a focused scheme; the new-scheme command is left as it is.
    const bool focused = cxGridTableView1->DataController()->FocusedRecordIndex() >= 0;
    dxBarButton63->setEnabled(focused);
    dxBarButton138->setEnabled(focused);
    dxBarButton154->setEnabled(focused);
}

void TFormProjectView::cxGridTableView1FocusedRecordChanged()
{
    UpdateSchemeButtons();
    const int row = cxGridTableView1->DataController()->FocusedRecordIndex();
    if (row < 0)
        return;
    const QString path = SchemeFilePath(row);
    // With no usable path the load is skipped and reported as missing; otherwise the file loads
    // inside WhileBusy.
    const TDiagramResult result = path.isEmpty() ? TDiagramResult{TDiagramStatus::Missing, QString()}
                                                 : WhileBusy([&] { return atDiagram1Model->LoadFromFile(path); });
    if (result.Ok())
        return;
    // An unreadable scheme leaves the preview empty; nothing is written.
    atDiagram1Model->LoadFromBytes(TDiagram().SaveToBytes());
    atDiagram1Model->SetFileName(QString());
    UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Ошибка"),
                          DiagramMessage(result, path.isEmpty() ? QStringLiteral("?") : QFileInfo(path).fileName()),
                          mbOK);
}

// The editor calls this through OnCreateDesigner while it opens. It reads LastSchemeFile, so
// RunSchemeEditor must set that before Execute. A failed load fills Error, which RunSchemeEditor
// then shows.
bool TFormProjectView::SetupSchemeDesigner(TfmDiagramEditor &Form, QString &Error)
{
    ApplySchemeDiagramSettings(*Form.View());
    const TDiagramResult result = WhileBusy([&] { return Form.Diagram()->LoadFromFile(LastSchemeFile); });
    if (!result.Ok())
        Error = DiagramMessage(result, QFileInfo(LastSchemeFile).fileName());
    return result.Ok();
}

bool TFormProjectView::RunSchemeEditor(const QString &Path)
{
    DgrLibraryManager1->Filer().SetBaseFolder(MioVerdello->SchemesLibraryPath);
    LastSchemeFile = Path;
    DiagramEditor1->OnCreateDesigner = [this](TfmDiagramEditor &form, QString &error) {
        return SetupSchemeDesigner(form, error);
    };
    DiagramEditor1->OpenFileName = Path;
    QString error;
    // On failure, error holds the text Execute left there, such as the message from
    // SetupSchemeDesigner.
    if (DiagramEditor1->Execute(this, &error))
        return true;
    UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Ошибка"), error, mbOK);
    return false;
}

void TFormProjectView::dxBarButton45Click()
{
    // The name dialog is made on first use and shared with rename; its text is cleared so a
    // previous name does not show.
    if (!FormDiagramName)
        FormDiagramName = new TFormDiagramName(window());
    FormDiagramName->ui()->cxTextEdit1->clear();
    if (UiRunner().ExecDialog(*FormDiagramName) != QDialog::Accepted)
        return;
    const QString name = FormDiagramName->ui()->cxTextEdit1->text();
    DgrLibraryManager1->Filer().SetBaseFolder(MioVerdello->SchemesLibraryPath);
    // A listed scheme whose file was removed outside the program keeps its file name: deleting that entry
    // would delete a new scheme of the same name.
    QStringList listed;
    if (const TSchemeItems *schemes = MioVerdello->SchemeItems())
        for (const TSchemeItem &scheme : *schemes)
            listed << scheme.FileName;
    const QString path = GetUniqueNumberedFileName(MioVerdello->ProjectSchemesPath, QStringLiteral(".dat"), listed);
    // The new file starts as a copy of the empty atDiagram2 and is saved before the engine lists
    // it.
    const TDiagramResult written = WhileBusy([&] { return atDiagram2->SaveToFile(path); });
    if (!written.Ok()) {
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Ошибка"),
                              DiagramMessage(written, QFileInfo(path).fileName()), mbOK);
        return;
    }
    if (!ShowEngineResult(this, MioVerdello->NewScheme(name, QFileInfo(path).fileName()))) {
        QFile::remove(path); // not listed: the empty file would be lost to the user anyway
        return;
    }
    RunSchemeEditor(path);
    TGridDataController *list = cxGridTableView1->DataController();
    // The new scheme is taken to be the last record. Focus is cleared first so that setting it
    // fires a change, and the preview loads the saved file even if that record was already
    // focused. The list is scrolled to bring the row into view, with max keeping the top row at 0
    // or more.
    const int last = list->RecordCount() - 1;
    list->SetFocusedRecordIndex(-1);
    list->SetTopRowIndex(std::max(0, list->RowIndexOfRecord(last)));
    list->SetFocusedRecordIndex(last);
    // Raising and activating the window returns the user to the project window once the editor is
    // done.
    window()->raise();
    window()->activateWindow();
}

void TFormProjectView::dxBarButton63Click()
{
    TGridDataController *list = cxGridTableView1->DataController();
    const int row = list->FocusedRecordIndex();
    if (row < 0)
        return;
    const QString path = SchemeFilePath(row);
    if (path.isEmpty()) {
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Ошибка"),
                              DiagramMessage({TDiagramStatus::Missing, QString()}, QStringLiteral("?")), mbOK);
        return;
    }
    // An editor that could not open has said why; reloading the preview would only say it again.
    if (!RunSchemeEditor(path))
        return;
    // Focus goes away and back, so the preview reloads the file.
    list->SetFocusedRecordIndex(-1);
    list->SetFocusedRecordIndex(row);
    window()->raise();
    window()->activateWindow();
}

void TFormProjectView::dxBarButton154Click()
{
    TGridDataController *list = cxGridTableView1->DataController();
    const int row = list->FocusedRecordIndex();
    const TSchemeItems *schemes = MioVerdello->SchemeItems();
    // The row is bounded by both the grid focus and the engine list, since it is used as an index
    // into that list.
    if (row < 0 || !schemes || row >= int(schemes->size()))
        return;
    if (!FormDiagramName)
        FormDiagramName = new TFormDiagramName(window());
    FormDiagramName->ui()->cxTextEdit1->setText((*schemes)[size_t(row)].Name);
    if (UiRunner().ExecDialog(*FormDiagramName) != QDialog::Accepted)
        return;
    const QString text = FormDiagramName->ui()->cxTextEdit1->text();
    // The grid cell changes only after the engine accepts the new name, so a refused rename leaves
    // both unchanged.
    if (!ShowEngineResult(this, MioVerdello->EditScheme(uint32_t(row), text)))
        return;
    list->SetValue(row, journalcols::kSchemeName, text);
}

void TFormProjectView::dxBarButton138Click()
{
    TGridDataController *list = cxGridTableView1->DataController();
    const int row = list->FocusedRecordIndex();
    if (row < 0)
        return;
    if (!ConfirmDelete(QStringLiteral(u"Удалить выбранную схему?")))
        return;
    // The preview is emptied before the engine is asked; if the engine refuses, the preview stays
    // empty until focus moves.
    atDiagram1Model->LoadFromBytes(TDiagram().SaveToBytes());
    atDiagram1Model->SetFileName(QString());
    if (!ShowEngineResult(this, MioVerdello->DeleteScheme(uint32_t(row))))
        return;
    // The remaining records are renumbered from 1 in a single update: deleting the second of three
    // leaves the numbers 1 and 2.
    list->BeginUpdate();
    list->DeleteRecord(row);
    for (int i = 0; i < list->RecordCount(); ++i)
        list->SetValue(i, journalcols::kSchemeNumber, i + 1);
    list->EndUpdate();
    // Deleting the focused record can leave nothing focused, so the buttons are checked again.
    UpdateSchemeButtons();
}

} // namespace sprout
