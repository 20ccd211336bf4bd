// The gallery tab of the project window: the album list, the pictures of the focused album, their bars,
// pop-up menus, dialogs and enabled states. Every change goes through the engine's gallery operations.
#include "ui/project/GalleryTab.h"

#include "engine/engine/JournalColumns.h"
#include "engine/engine/SproutholdEngine.h"
#include "engine/store/GalleryMemory.h" // DefaultAlbumName
#include "platform/grid/GridWidgets.h"
#include "platform/seams/UiRunner.h"
#include "platform/shelllist/ShellListModel.h"
#include "platform/shelllist/ShellListView.h"
#include "ui/dialogs/EngineMessages.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/project/FormProjectView.h"
#include "ui/project/TabBars.h"

#include "ui_FormAlbumName.h"
#include "ui_FormProjectView.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

namespace sprout {

namespace {

// These are the bounds and start of the zoom slider. Its value is used as both thumbnail width and
// height, so the start value of 90 gives 90×90 thumbnails.
constexpr int kZoomMin = 50, kZoomMax = 800, kZoomStart = 90;

} // namespace

QString OpenPictureDialogFilter()
{
    QStringList types;
    // Each format is lowercased and the list is then deduplicated, so names that differ only in
    // case, such as "JPG" and "jpg", give a single "jpg" entry.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        types.append(QString::fromLatin1(format).toLower());
    types.removeDuplicates();
    QStringList patterns, entries;
    for (const QString &type : std::as_const(types)) {
        patterns.append(QStringLiteral("*.") + type);
        // Each type gets an entry of its own, shown as its upper-case name with its pattern, for
        // example "PNG (*.png)".
        entries.append(QStringLiteral("%1 (*.%2)").arg(type.toUpper(), type));
    }
    // The video patterns go only into the combined first entry and get no entry of their own.
    patterns << QStringLiteral("*.avi") << QStringLiteral("*.mp4") << QStringLiteral("*.wmv");
    // Entries are separated by ";;", the separator Qt's file dialogs use between filters.
    return QStringLiteral(u"Все изображения и видео (%1);;").arg(patterns.join(QLatin1Char(' ')))
        + entries.join(QStringLiteral(";;")) + QStringLiteral(u";;Все файлы (*)");
}

QStringList AskMediaFiles(QWidget *parent)
{
    return OpenPictureNames(parent, QStringLiteral(u"Добавить медиа файлы"), OpenPictureDialogFilter());
}

QString AlbumNameFromDialog(bool Accepted, const QString &Text)
{
    if (!Accepted)
        return DefaultAlbumName();
    // Like the trimming of the system's own code: every character up to and including the space goes.
    qsizetype first = 0, last = Text.size() - 1;
    // Both scans skip characters at or below the space, control characters included. For "  " the
    // first scan passes the end (first = 2, last = 1), so the default name comes back. For " a "
    // the indexes stop on the "a", so the text is returned untrimmed as " a ".
    while (first <= last && Text.at(first) <= QLatin1Char(' '))
        ++first;
    while (last >= first && Text.at(last) <= QLatin1Char(' '))
        --last;
    return first > last ? DefaultAlbumName() : Text;
}

void TFormProjectView::SetupGalleryTab()
{
    QToolBar *bar = BarIn(fUi->dxBarDockGallery, QStringLiteral("dxBarGallery"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Add is always enabled. Delete starts disabled until UpdateGalleryDeleteButton sees a
    // selection.
    dxBarButton153 = Command(this, bar, QStringLiteral("dxBarButton153"), QStringLiteral(u"Добавить "));
    dxBarButton155 = Command(this, bar, QStringLiteral("dxBarButton155"), QStringLiteral(u"Удалить"));
    dxBarButton155->setEnabled(false);
    bar->addSeparator();
    auto *zoomLabel = new QLabel(QStringLiteral(u"Зум "), bar);
    zoomLabel->setObjectName(QStringLiteral("cxBarEditItem2Label"));
    bar->addWidget(zoomLabel);
    cxBarEditItem2 = new QSlider(Qt::Horizontal, bar);
    cxBarEditItem2->setObjectName(QStringLiteral("cxBarEditItem2"));
    cxBarEditItem2->setRange(kZoomMin, kZoomMax);
    cxBarEditItem2->setValue(kZoomStart);
    cxBarEditItem2->setFixedWidth(160);
    bar->addWidget(cxBarEditItem2);
    connect(dxBarButton153, &QAction::triggered, this, [this] { dxBarButton153Click(); });
    connect(dxBarButton155, &QAction::triggered, this, [this] { dxBarButton155Click(); });
    // Every slider move resizes the thumbnails at once through cxBarEditItem2PropertiesChange.
    connect(cxBarEditItem2, &QSlider::valueChanged, this, [this] { cxBarEditItem2PropertiesChange(); });

    // Pop-up of the pictures: over a picture and over the empty background alike.
    dxBarPopupMenu7 = new QMenu(this);
    dxBarPopupMenu7->setObjectName(QStringLiteral("dxBarPopupMenu7"));
    dxBarButton170 = MenuItem(dxBarPopupMenu7, QStringLiteral(u"Добавить"), QStringLiteral("dxBarButton170"));
    dxBarPopupMenu7->addSeparator();
    dxBarButton169 = MenuItem(dxBarPopupMenu7, QStringLiteral(u"Переместить в другой альбом ..."),
                              QStringLiteral("dxBarButton169"));
    dxBarButton171 = MenuItem(dxBarPopupMenu7, QStringLiteral(u"Удалить"), QStringLiteral("dxBarButton171"));
    // The pop-up's Add and Delete run the bar's own handlers, so both paths share the same
    // confirmation and button refresh.
    connect(dxBarButton170, &QAction::triggered, this, [this] { dxBarButton153Click(); });
    connect(dxBarButton169, &QAction::triggered, this, [this] { dxBarButton169Click(); });
    connect(dxBarButton171, &QAction::triggered, this, [this] { dxBarButton155Click(); });
    connect(dxBarPopupMenu7, &QMenu::aboutToShow, this, [this] { dxBarPopupMenu7Popup(); });
    FakePopupMenu1 = new QMenu(this);
    FakePopupMenu1->setObjectName(QStringLiteral("FakePopupMenu1"));
    // A right click on the picture view goes through FakePopupMenu1Popup, which opens
    // dxBarPopupMenu7 at the cursor. That menu's aboutToShow then sets which items are enabled.
    JamShellList2View->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(JamShellList2View, &QWidget::customContextMenuRequested, this, [this] { FakePopupMenu1Popup(); });

    // Pop-up of the album list.
    dxBarPopupMenu8 = new QMenu(this);
    dxBarPopupMenu8->setObjectName(QStringLiteral("dxBarPopupMenu8"));
    dxBarButton174 = MenuItem(dxBarPopupMenu8, QStringLiteral(u"Добавить в альбом ..."), QStringLiteral("dxBarButton174"));
    dxBarButton172 = MenuItem(dxBarPopupMenu8, QStringLiteral(u"Переименовать"), QStringLiteral("dxBarButton172"));
    dxBarButton173 = MenuItem(dxBarPopupMenu8, QStringLiteral(u"Удалить"), QStringLiteral("dxBarButton173"));
    connect(dxBarButton174, &QAction::triggered, this, [this] { dxBarButton174Click(); });
    connect(dxBarButton172, &QAction::triggered, this, [this] { dxBarButton172Click(); });
    connect(dxBarButton173, &QAction::triggered, this, [this] { dxBarButton173Click(); });
    connect(dxBarPopupMenu8, &QMenu::aboutToShow, this, [this] { dxBarPopupMenu8Popup(); });
    // The album pop-up is attached only once the grid exists. A right click first focuses the
    // clicked record, so the menu's commands act on the album under the mouse.
    OnGridMade(cxGridTableView2, [this](TGridControl &grid) {
        AttachTablePopup(grid.MasterTable(), dxBarPopupMenu8, [this](int record) {
            cxGridTableView2->FocusRecord(cxGridTableView2->DataController(), record);
        });
    });

    // Focusing another album filters the picture list to that album and refreshes the delete
    // button.
    connect(cxGridTableView2->DataController(), &TGridDataController::FocusedRecordChanged, this,
            [this] { cxGridTableView2FocusedRecordChanged(); });
    connect(JamShellList2, &TShellListModel::SelectionChanged, this, [this] { JamShellList2SelectItem(); });
    // A change of items can drop selected pictures, so the delete button is refreshed on it as
    // well as on selection changes.
    connect(JamShellList2, &TShellListModel::ItemsChanged, this, [this] { UpdateGalleryDeleteButton(); });
    // Only a verb that compares equal to "default" may run; see JamShellList2BeforeShellCommand.
    JamShellList2View->BeforeShellCommand = [this](const QString &Verb) { return JamShellList2BeforeShellCommand(Verb); };
    JamShellList2View->OpenFailed = [this](const QString &Path) {
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Ошибка"),
                              QStringLiteral(u"Не удалось открыть файл %1: не запускается программа для файлов этого типа.")
                                  .arg(QDir::toNativeSeparators(Path)),
                              mbOK);
    };
}

int TFormProjectView::GalleryFocusedAlbum() const
{
    const TGridDataController *albums = cxGridTableView2->DataController();
    const int r = albums->FocusedRecordIndex();
    // An index outside the current record count, for example a stale focus after rows were
    // removed, is treated the same as no focus.
    return r >= 0 && r < albums->RecordCount() ? r : -1;
}

QString TFormProjectView::GalleryAlbumFilter(int Album) const
{
    return MioVerdello->GalleryAlbumFilter(Album);
}

QString TFormProjectView::AskAlbumName()
{
    // The album dialog is created once, on first use, with the top-level window as parent. It is
    // then reused here and by the rename command.
    TFormAlbumName *form = FormAlbumName ? FormAlbumName.data() : (FormAlbumName = new TFormAlbumName(window())).data();
    QComboBox *box = form->ui()->cxComboBox1;
    box->clear();
    box->addItems(MioVerdello->GalleryAlbumNames());
    // After the items: an editable box takes the first item's text when its first item comes.
    box->setCurrentIndex(-1);
    // The default name is preset, so pressing OK without typing puts the files into the default
    // album.
    box->setCurrentText(DefaultAlbumName());
    // There is no Cancel when adding: closing the dialog any other way still gives the default
    // album through AlbumNameFromDialog.
    form->ui()->btnCancel->hide();
    const bool accepted = form->Execute() == QDialog::Accepted;
    return AlbumNameFromDialog(accepted, form->AlbumName());
}

void TFormProjectView::UpdateGalleryDeleteButton() { dxBarButton155->setEnabled(JamShellList2->SelectedCount() > 0); }

void TFormProjectView::JamShellList2SelectItem() { UpdateGalleryDeleteButton(); }

void TFormProjectView::cxGridTableView2FocusedRecordChanged()
{
    const int album = GalleryFocusedAlbum();
    // With no focused row the view keeps what it shows.
    if (album >= 0)
        JamShellList2->SetFilter(GalleryAlbumFilter(album));
    UpdateGalleryDeleteButton();
}

void TFormProjectView::dxBarButton153Click()
{
    // The files are asked for before the album, so cancelling the file dialog asks nothing more
    // and changes nothing.
    const QStringList files = AskMediaFiles(this);
    if (files.isEmpty())
        return;
    const QString album = AskAlbumName();
    // The files and the album name go to the engine. Its result is shown to the user, and the
    // delete button follows the list's new state.
    ShowEngineResult(this, MioVerdello->NewGalleryMediaFiles(files, album));
    UpdateGalleryDeleteButton();
}

void TFormProjectView::dxBarButton174Click()
{
    const int album = GalleryFocusedAlbum();
    if (album < 0)
        return;
    const QStringList files = AskMediaFiles(this);
    if (files.isEmpty())
        return;
    // Into the focused album itself: by its name the pictures would go to the first album of that name.
    ShowEngineResult(this, MioVerdello->NewGalleryMediaFilesToAlbum(files, album));
    UpdateGalleryDeleteButton();
}

void TFormProjectView::dxBarButton155Click()
{
    // With nothing selected, or with the question declined, the engine is not called.
    if (JamShellList2->SelectedCount() == 0 || !ConfirmDelete(QStringLiteral(u"Удалить выбранные фото?")))
        return;
    // The engine call takes no list of files; which photos are removed is decided inside the
    // engine.
    ShowEngineResult(this, MioVerdello->DeleteGalleryPhotos());
    UpdateGalleryDeleteButton();
}

void TFormProjectView::dxBarButton169Click()
{
    // Without a focused album there is no source album to move from.
    const int album = GalleryFocusedAlbum();
    if (album < 0 || JamShellList2->SelectedCount() == 0)
        return;
    const QString name = AskAlbumName();
    // The album name comes from the dialog, and the engine works from its own selection of
    // pictures.
    ShowEngineResult(this, MioVerdello->MoveGalleryItemsToNewAlbum(name));
    // The view shows the pictures left in the source album.
    JamShellList2->SetFilter(GalleryAlbumFilter(album));
    UpdateGalleryDeleteButton();
}

void TFormProjectView::dxBarButton172Click()
{
    const int album = GalleryFocusedAlbum();
    if (album < 0)
        return;
    const QString old = cxGridTableView2->DataController()->Value(album, journalcols::kAlbumName).toString();
    // This is the same dialog as AskAlbumName, but with an empty list, the current name preset and
    // Cancel shown, so a rename can be abandoned.
    TFormAlbumName *form = FormAlbumName ? FormAlbumName.data() : (FormAlbumName = new TFormAlbumName(window())).data();
    QComboBox *box = form->ui()->cxComboBox1;
    box->clear();
    box->setCurrentIndex(-1);
    box->setCurrentText(old);
    form->ui()->btnCancel->show();
    if (form->Execute() != QDialog::Accepted)
        return;
    const QString text = form->AlbumName();
    // An unchanged name makes no engine call.
    if (text == old)
        return;
    // The grid cell takes the new name only after the engine reports success, so a failed rename
    // leaves the old name showing.
    if (ShowEngineResult(this, MioVerdello->RenameAlbum(text)))
        cxGridTableView2->DataController()->SetValue(album, journalcols::kAlbumName, text);
}

void TFormProjectView::dxBarButton173Click()
{
    // Without a focused album, or with the question declined, nothing is deleted.
    if (GalleryFocusedAlbum() < 0 || !ConfirmDelete(QStringLiteral(u"Удалить выбранный альбом?")))
        return;
    ShowEngineResult(this, MioVerdello->DeleteGalleryAlbum());
    // With the last row's album gone no row is focused; the list is told so itself, or the keyboard focus
    // coming back to it from the menu and the question would focus its first row.
    if (GalleryFocusedAlbum() < 0)
        GridOf(cxGridTableView2)->MasterTable()->setCurrentIndex(QModelIndex());
    UpdateGalleryDeleteButton();
}

void TFormProjectView::dxBarPopupMenu7Popup()
{
    // Move and Delete need at least one selected picture; Add stays enabled.
    dxBarButton169->setEnabled(JamShellList2->SelectedCount() > 0);
    dxBarButton171->setEnabled(JamShellList2->SelectedCount() > 0);
}

void TFormProjectView::dxBarPopupMenu8Popup()
{
    const bool focused = GalleryFocusedAlbum() >= 0;
    // All three commands act on the focused album, so they share a single enabled state.
    for (QAction *action : {dxBarButton174, dxBarButton172, dxBarButton173})
        action->setEnabled(focused);
}

void TFormProjectView::FakePopupMenu1Popup() { dxBarPopupMenu7->popup(QCursor::pos()); }

bool TFormProjectView::JamShellList2BeforeShellCommand(const QString &Verb) const
{
    // ASCII letters only, as the system's own comparison did.
    QString lower = Verb;
    // Only 'A'..'Z' are shifted, by the fixed offset between upper and lower case; every other
    // character stays as it is. "DEFAULT" becomes "default" and is allowed, while "Open" becomes
    // "open" and is refused.
    for (QChar &ch : lower)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + ('a' - 'A'));
    return lower == QLatin1String("default");
}

void TFormProjectView::cxBarEditItem2PropertiesChange()
{
    const int size = cxBarEditItem2->value();
    // The thumbnails are square, with a side equal to the slider value, from 50 to 800.
    JamShellList2View->SetThumbnailSize(size, size);
}

} // namespace sprout
