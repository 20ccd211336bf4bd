/*
 * A tool window that turns a grow journal into text for a forum post, using three tabs. The first
 * tab edits an export template: the combo box lists two built-in templates, then those saved in
 * GrowJournalExportTemplates, and one editor is built per TemplateFields entry. The second tab
 * lists the project's photos with check boxes. The third tab holds the run options, the Generate
 * and Cancel buttons, the log and the result text. BindProjectView ties the window to a
 * TForumExportSource, whose ProcExportToForum is given the window itself and runs synchronously.
 * The flag inWork is true while idle and false during a run; while it is false, closing, changing
 * tabs, rebinding and editing options are all refused.
 */
#include "ui/forum/FormForumExport.h"

#include "platform/files/FileError.h"
#include "platform/base/NetworkSettings.h"

#include "engine/encoding/DynArray.h"
#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/files/SafeFile.h"
#include "platform/seams/UiRunner.h"
#include "platform/shelllist/ShellListModel.h"
#include "platform/shelllist/ShellListView.h"
#include "ui/common/SaveKey.h"
#include "ui/forum/ForumTemplates.h"
#include "ui/forum/ForumExportSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <limits>

namespace sprout {

QString ImageHostName()
{
    // The host part of the image host's address, as the option's caption names it.
    const QUrl host(NetworkSettings().ImageHost);
    // A value with a scheme yields its host part. A value without a scheme parses with an empty
    // host, so the setting is shown exactly as written.
    return host.host().isEmpty() ? NetworkSettings().ImageHost : host.host();
}

namespace {

// The index of the third tab, "Подготовка текста", which the window opens on.
constexpr int kPreparePage = 2;
// The log's first line, which ClearRun restores.
const char16_t kLogHeading[] = u"лог:";

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The width at which the template list shows the built-in templates' names whole, the longest included: the
// window's smallest size must not cut them. A saved name longer than these may be cut there.
int BuiltInNamesWidth(const QComboBox &list)
{
    // A hidden combo box with the same font and AdjustToContents makes its size hint as wide as
    // the wider of the two built-in captions.
    QComboBox probe;
    probe.setFont(list.font());
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    probe.addItems({DefaultTemplateCaption(), PicturesOnlyTemplateCaption()});
    return probe.sizeHint().width();
}

QCheckBox *Option(QWidget *parent, const char *name, const QString &caption, bool on)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}

} // namespace

TFormForumExport::TFormForumExport(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormForumExport"));
    setWindowTitle(QStringLiteral(u"Экспорт садового журнала для форума"));
    resize(900, 700);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(CreateFormatPage(), QStringLiteral(u"Формат отображения"));
    cxPageControl1->addTab(CreateFilterPage(), QStringLiteral(u"Фильтр изображений"));
    cxPageControl1->addTab(CreatePreparePage(), QStringLiteral(u"Подготовка текста"));
    // fShownPage records the last tab change that was accepted, so that a refused change can be
    // undone.
    cxPageControl1->setCurrentIndex(kPreparePage);
    fShownPage = kPreparePage;
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == fShownPage)
            return;
        // On refusal the previous tab is put back with signals blocked, so this handler does not
        // run again for the restore.
        if (!cxPageControl1PageChanging(page)) {
            const QSignalBlocker block(cxPageControl1);
            cxPageControl1->setCurrentIndex(fShownPage);
            return;
        }
        fShownPage = page;
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxPageControl1);

    // The editors show the default template before any template file is read. Generate starts
    // disabled because no project is bound yet.
    SetDefaultTemplate();
    UpdateGenerateButton();
}

TFormForumExport::~TFormForumExport() = default;

QWidget *TFormForumExport::CreateFormatPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *box = new QGroupBox(QStringLiteral(u"Шаблоны"), page);
    box->setObjectName(QStringLiteral("cxGroupBoxTemplates"));
    cxComboBox1 = new QComboBox(box);
    cxComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
    cxComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cxComboBox1->setMinimumContentsLength(40);
    // The combo box aims at 40 characters, but its minimum width never drops below what the
    // built-in names need.
    cxComboBox1->setMinimumWidth(BuiltInNamesWidth(*cxComboBox1));
    cxButton3 = Button(box, "cxButton3", QStringLiteral(u"Сохранить"));
    cxButton4 = Button(box, "cxButton4", QStringLiteral(u"Сохранить как ..."));
    cxButton5 = Button(box, "cxButton5", QStringLiteral(u"Удалить"));
    // Save and Delete apply only to a saved template (index above 1). LoadTemplates and
    // cxComboBox1PropertiesCloseUp switch them on and off.
    cxButton3->setEnabled(false);
    cxButton5->setEnabled(false);
    GiveSaveKey(*cxButton3, *page);
    auto *row = new QHBoxLayout(box);
    row->addWidget(cxComboBox1, 1);
    row->addWidget(cxButton3);
    row->addWidget(cxButton4);
    row->addWidget(cxButton5);

    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("cxScrollBox1"));
    scroll->setWidgetResizable(true);
    auto *editors = new QWidget;
    auto *editorsLayout = new QVBoxLayout(editors);
    const TTemplateFieldInfo *fields = TemplateFields();
    for (int i = 0; i < kTemplateFieldCount; ++i) {
        const TTemplateFieldInfo &f = fields[i];
        auto *group = new QGroupBox(QString::fromUtf16(f.Caption), editors);
        group->setObjectName(QString::fromLatin1(f.Editor) + QStringLiteral("Group"));
        auto *groupLayout = new QVBoxLayout(group);
        QWidget *editor;
        if (f.MultiLine) {
            auto *memo = new QPlainTextEdit(group);
            memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            // The day and plant-list formats get 160 pixels of height; every other multi-line
            // field gets 90.
            memo->setMinimumHeight(f.Field == &TGrowJournalExportTemplate::DayFormat ||
                                           f.Field == &TGrowJournalExportTemplate::PlantListFormat
                                       ? 160
                                       : 90);
            editor = memo;
        } else {
            auto *line = new QLineEdit(group);
            // A line edit cuts its text at 32767 characters by default: a longer format would be exported and
            // saved again cut short.
            line->setMaxLength(std::numeric_limits<int>::max());
            editor = line;
        }
        editor->setObjectName(QString::fromLatin1(f.Editor));
        groupLayout->addWidget(editor);
        editorsLayout->addWidget(group);
        // Editors is keyed by the object name taken from f.Editor. EditorOf looks editors up by
        // that same name.
        Editors.insert(editor->objectName(), editor);
    }
    editorsLayout->addStretch(1);
    scroll->setWidget(editors);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addWidget(scroll, 1);

    // activated fires only on the user's choice. The setCurrentIndex calls in LoadTemplates and
    // cxButton5Click therefore do not reach this handler.
    connect(cxComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { cxComboBox1PropertiesCloseUp(); });
    connect(cxButton3, &QPushButton::clicked, this, &TFormForumExport::cxButton3Click);
    connect(cxButton4, &QPushButton::clicked, this, &TFormForumExport::cxButton4Click);
    connect(cxButton5, &QPushButton::clicked, this, &TFormForumExport::cxButton5Click);
    return page;
}

QWidget *TFormForumExport::CreateFilterPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    cxButton1 = Button(page, "cxButton1", QStringLiteral(u"Отметить все"));
    cxButton2 = Button(page, "cxButton2", QStringLiteral(u"Снять все"));
    cxComboBox2 = new QComboBox(page);
    cxComboBox2->setObjectName(QStringLiteral("cxComboBox2"));
    cxComboBox2->addItems({QStringLiteral(u"Показывать данные только по @ отмеченным дням"),
                           QStringLiteral(u"Показывать данные по всем дням")});
    // Index 0 filters to @-marked days and index 1 to all days. currentIndexChanged also fires on
    // programmatic changes.
    cxComboBox2->setCurrentIndex(0);
    cxButton9 = Button(page, "cxButton9", QStringLiteral(u"Обновить"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(cxButton1);
    bar->addWidget(cxButton2);
    bar->addWidget(cxComboBox2, 1);
    bar->addWidget(cxButton9);

    JamShellList1 = new TShellListModel(this);
    JamShellList1->setObjectName(QStringLiteral("JamShellList1"));
    // The check states chosen here are what IsImageAllowedToUpload reads back.
    JamShellList1->SetCheckBoxes(true);
    JamShellList1->SetFilter(QStringLiteral("*"));
    JamShellList1View = new TShellListView(*JamShellList1, page);
    JamShellList1View->setObjectName(QStringLiteral("JamShellList1View"));
    JamShellList1View->SetThumbnailSize(90, 90);
    // The list only chooses photos; nothing is opened from it.
    JamShellList1View->BeforeShellCommand = [](const QString &) { return false; };

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addWidget(JamShellList1View, 1);

    connect(cxButton1, &QPushButton::clicked, this, &TFormForumExport::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFormForumExport::cxButton2Click);
    connect(cxButton9, &QPushButton::clicked, this, &TFormForumExport::cxButton9Click);
    connect(cxComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { cxComboBox2PropertiesEditValueChanged(); });
    return page;
}

QWidget *TFormForumExport::CreatePreparePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet3"));
    // The defaults are: photo filter off, upload on, previews on, and only @-marked days and
    // plants.
    cxCheckBox6 = Option(page, "cxCheckBox6",
                         QStringLiteral(u"Применить фильтр изображений. Загружать только отмеченые изображения"), false);
    cxCheckBox3 = Option(page, "cxCheckBox3", QStringLiteral(u"Загружать изображения на ") + ImageHostName(), true);
    cxCheckBox2 = Option(page, "cxCheckBox2", QStringLiteral(u"Делать превью для изображений"), true);
    cxCheckBox4 = Option(page, "cxCheckBox4", QStringLiteral(u"Учитывать только @ отмеченые дни"), true);
    cxCheckBox1 = Option(page, "cxCheckBox1", QStringLiteral(u"Учитывать только @ отмеченые растения"), true);
    cxMemo1 = new QPlainTextEdit(page);
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    cxMemo1->setPlainText(QStringLiteral(u"Максимальный размер изображения: 5 MB\nДопустимые форматы: jpeg, jpg, gif, png"));
    cxMemo1->setReadOnly(true);
    // A disabled, read-only note that only states upload limits.
    cxMemo1->setEnabled(false);
    cxMemo1->setMaximumHeight(48);
    cxButton6 = Button(page, "cxButton6", QStringLiteral(u"Сгенерировать текст"));
    cxButton7 = Button(page, "cxButton7", QStringLiteral(u"Отменить"));
    // Cancel is enabled only while cxButton6Click is running an export.
    cxButton7->setEnabled(false);
    cxProgressBar1 = new QProgressBar(page);
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    cxProgressBar1->setRange(0, 100);
    cxProgressBar1->setValue(0);
    cxRichEdit4 = new QTextEdit(page);
    cxRichEdit4->setObjectName(QStringLiteral("cxRichEdit4"));
    cxRichEdit4->setReadOnly(true);
    cxRichEdit4->setAcceptRichText(false);
    cxRichEdit4->setPlainText(QString::fromUtf16(kLogHeading));
    auto *resultBox = new QGroupBox(QStringLiteral(u"Текст для вставки на форум"), page);
    resultBox->setObjectName(QStringLiteral("cxGroupBoxResult"));
    cxRichEdit2 = new QPlainTextEdit(resultBox);
    cxRichEdit2->setObjectName(QStringLiteral("cxRichEdit2"));
    cxRichEdit2->setReadOnly(true);
    cxButton8 = Button(resultBox, "cxButton8", QStringLiteral(u"Копировать"));
    auto *resultLayout = new QVBoxLayout(resultBox);
    resultLayout->addWidget(cxRichEdit2, 1);
    auto *copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    copyRow->addWidget(cxButton8);
    resultLayout->addLayout(copyRow);

    auto *preview = new QHBoxLayout;
    // The preview option is indented under the upload option, which governs whether it is enabled.
    preview->addSpacing(20);
    preview->addWidget(cxCheckBox2);
    auto *runRow = new QHBoxLayout;
    runRow->addWidget(cxButton6);
    runRow->addWidget(cxButton7);
    runRow->addWidget(cxProgressBar1, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(cxCheckBox6);
    layout->addWidget(cxCheckBox3);
    layout->addLayout(preview);
    layout->addWidget(cxCheckBox4);
    layout->addWidget(cxCheckBox1);
    layout->addWidget(cxMemo1);
    layout->addLayout(runRow);
    layout->addWidget(cxRichEdit4, 1);
    layout->addWidget(resultBox, 2);

    connect(cxCheckBox3, &QCheckBox::toggled, this, [this] { cxCheckBox3PropertiesEditValueChanged(); });
    // Both toggles go to the same handler, which reads only cxCheckBox3 and inWork.
    connect(cxCheckBox6, &QCheckBox::toggled, this, [this] { cxCheckBox3PropertiesEditValueChanged(); });
    connect(cxButton6, &QPushButton::clicked, this, &TFormForumExport::cxButton6Click);
    connect(cxButton7, &QPushButton::clicked, this, &TFormForumExport::cxButton7Click);
    connect(cxButton8, &QPushButton::clicked, this, &TFormForumExport::cxButton8Click);
    return page;
}

QString TFormForumExport::TemplatesFile() const
{
    // With no projects path set, the templates file is looked for under "Sprouthold" in the user's
    // documents folder.
    const QString projects =
        DefaultProjectsPath.isEmpty() ? GetMyDocumentsFolder() + QStringLiteral("/Sprouthold") : DefaultProjectsPath;
    return TemplatesFilePath(projects);
}

// Binding ------------------------------------------------------------------------------------------------

void TFormForumExport::BindProjectView(TForumExportSource *view)
{
    // Rebinding happens only while idle and only for a different source object. Offering the same
    // object again keeps the log and result.
    if (inWork && view && view->SourceObject() != ProjectView) {
        if (ProjectView)
            disconnect(ProjectView.data(), nullptr, this, nullptr);
        ProjectView = view->SourceObject();
        fSource = view;
        // The log and the text of a run belong to the project it exported (or to one closed since).
        ClearRun();
        // By the time destroyed comes the object is a bare QObject: the pointer is dropped unread.
        connect(ProjectView.data(), &QObject::destroyed, this, [this] {
            ProjectView.clear();
            ProjectViewGone();
        });
        view->OnProjectClosing(this, [this] { ProjectViewGone(); });
    }
    // Refreshes the photo list for the bound project, picking up a folder that has moved.
    if (inWork && ProjectView)
        cxComboBox2PropertiesEditValueChanged();
    UpdateGenerateButton();
    // The window is shown and brought forward even when view is null or a run is going.
    show();
    raise();
    activateWindow();
}

void TFormForumExport::ProjectViewGone()
{
    if (ProjectView)
        disconnect(ProjectView.data(), nullptr, this, nullptr);
    ProjectView = nullptr;
    fSource = nullptr;
    // An empty folder empties the photo list, so no checked photo of the old project remains.
    JamShellList1->SetFolder(QString());
    UpdateGenerateButton();
}

// Generate is enabled only when idle with a project bound.
void TFormForumExport::UpdateGenerateButton() { cxButton6->setEnabled(inWork && ProjectView); }

// Showing and templates -----------------------------------------------------------------------------------

void TFormForumExport::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring from minimized. Only
    // Qt's own show, as from BindProjectView, reloads the templates.
    if (!event->spontaneous())
        FormShow();
}

void TFormForumExport::closeEvent(QCloseEvent *event)
{
    // A run keeps its window: closing it would leave the run writing into a hidden window.
    if (!inWork) {
        // inWork is false during a run, so the close is ignored then.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFormForumExport::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window as its close box does (which a run refuses).
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormForumExport::FormShow()
{
    // During a run the template file is not re-read.
    if (!inWork)
        return;
    inWork = true;
    LoadTemplates();
}

// A missing file leaves the list in memory as it is. Damaged or unreadable files are set aside
// with a message, and the in-memory list is kept.
void TFormForumExport::LoadTemplates()
{
    const QString path = TemplatesFile();
    if (QFileInfo::exists(path)) {
        TGrowJournalExportTemplates loaded;
        if (LoadArrayFromFile(path, loaded)) {
            // A successful load replaces the whole in-memory list.
            GrowJournalExportTemplates = loaded;
        } else if (QFile probe(path); !probe.open(QIODevice::ReadOnly)) {
            // Not damaged but not to be read (no right to it, or a folder of that name): the reason is said. A
            // file is still put aside, so that the next save cannot replace the templates it may hold.
            const QString reason = FileErrorReason(probe);
            QString aside;
            // Only a regular file is moved aside. A folder with that name stays where it is and
            // the message gives only the reason.
            const bool moved = QFileInfo(path).isFile() && SetFileAside(path, &aside);
            UiRunner().MessageBox(this, TMsgKind::Error, windowTitle(),
                                  moved ? QStringLiteral(u"Не удалось прочитать файл шаблонов %1: %2; он сохранён как %3")
                                              .arg(path, reason, aside)
                                        : QStringLiteral(u"Не удалось прочитать файл шаблонов %1: %2").arg(path, reason),
                                  mbOK);
        } else {
            // A damaged file is put aside before anything could be written over it, beside any copy set aside
            // before.
            QString aside;
            const bool moved = SetFileAside(path, &aside, nullptr, QStringLiteral(".damaged"));
            UiRunner().MessageBox(this, TMsgKind::Error, windowTitle(),
                                  moved ? QStringLiteral(u"Файл шаблонов %1 повреждён и не загружен; он сохранён как %2")
                                              .arg(path, aside)
                                        : QStringLiteral(u"Файл шаблонов %1 повреждён и не загружен").arg(path),
                                  mbOK);
        }
    }
    // Edits not saved yet stay in the editors, with the template they were made on still chosen: closing the
    // window (Escape, its close box) throws no work away.
    const bool keepEdits = TemplateEdited();
    // The choice is taken before clear(), which empties the combo box.
    const int chosenIndex = cxComboBox1->currentIndex();
    const QString chosen = cxComboBox1->currentText();
    cxComboBox1->clear();
    cxComboBox1->addItem(DefaultTemplateCaption());
    cxComboBox1->addItem(PicturesOnlyTemplateCaption());
    for (const TGrowJournalExportTemplate &t : std::as_const(GrowJournalExportTemplates))
        cxComboBox1->addItem(t.TemplateName);
    if (keepEdits) {
        // By its place, or by its name when the file changed meanwhile (names need not be unique).
        const bool samePlace = chosenIndex >= 0 && cxComboBox1->itemText(chosenIndex) == chosen;
        cxComboBox1->setCurrentIndex(samePlace ? chosenIndex
                                               : qMax(0, cxComboBox1->findText(chosen, Qt::MatchExactly)));
        const bool saved = cxComboBox1->currentIndex() > 1;
        cxButton3->setEnabled(saved);
        cxButton5->setEnabled(saved);
        return;
    }
    // With nothing edited, the editors are reset to the default template.
    cxComboBox1->setCurrentIndex(0);
    ShowTemplate();
}

bool TFormForumExport::TemplateEdited() const
{
    // Setting an editor's text clears its mark; only the user's typing sets it.
    for (QWidget *editor : Editors) {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(editor); memo && memo->document()->isModified())
            return true;
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && line->isModified())
            return true;
    }
    return false;
}

// Called only after a successful save, so a failed save leaves TemplateEdited true and the edits
// survive the next LoadTemplates.
void TFormForumExport::MarkTemplateSaved()
{
    for (QWidget *editor : std::as_const(Editors)) {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
            memo->document()->setModified(false);
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setModified(false);
    }
}

bool TFormForumExport::SaveTemplates()
{
    QString error;
    const QString path = TemplatesFile();
    // The whole list is written each time. The error text from SaveArrayToFile goes into the
    // message.
    if (SaveArrayToFile(path, GrowJournalExportTemplates, &error))
        return true;
    UiRunner().MessageBox(this, TMsgKind::Error, windowTitle(),
                          QStringLiteral(u"Не удалось сохранить шаблоны в файл %1: %2").arg(path, error), mbOK);
    return false;
}

void TFormForumExport::cxComboBox1PropertiesCloseUp()
{
    // Indexes 0 and 1 are the built-in templates, which can be neither overwritten nor deleted.
    const bool saved = cxComboBox1->currentIndex() > 1;
    cxButton3->setEnabled(saved);
    cxButton5->setEnabled(saved);
    ShowTemplate();
}

void TFormForumExport::ShowTemplate()
{
    const int index = cxComboBox1->currentIndex();
    // Index 0 is the default template, index 1 the pictures-only one, and index n≥2 is
    // GrowJournalExportTemplates[n-2].
    if (index == 0)
        SetDefaultTemplate();
    else if (index == 1)
        SetPicturesOnlyTemplate();
    else if (index - 2 < GrowJournalExportTemplates.size())
        SetTemplate(GrowJournalExportTemplates.at(index - 2));
}

void TFormForumExport::SetDefaultTemplate() { SetTemplate(DefaultExportTemplate()); }

void TFormForumExport::SetPicturesOnlyTemplate() { SetTemplate(PicturesOnlyExportTemplate()); }

void TFormForumExport::SetTemplate(const TGrowJournalExportTemplate &t)
{
    const TTemplateFieldInfo *fields = TemplateFields();
    for (int i = 0; i < kTemplateFieldCount; ++i) {
        const TTemplateFieldInfo &f = fields[i];
        // Multi-line fields are stored as comma text and shown one item per line, joined with
        // CRLF. The editor's newline handling turns these back into plain newlines.
        SetEditorText(f.Field, f.MultiLine ? CommaTextToList(t.*f.Field).join(QStringLiteral("\r\n")) : t.*f.Field);
    }
}

TGrowJournalExportTemplate TFormForumExport::TemplateFromEditors() const
{
    TGrowJournalExportTemplate t;
    const TTemplateFieldInfo *fields = TemplateFields();
    for (int i = 0; i < kTemplateFieldCount; ++i) {
        const TTemplateFieldInfo &f = fields[i];
        const QString text = EditorText(f.Field);
        if (f.MultiLine)
            t.*f.Field = ListToCommaText(text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n")));
        else
            t.*f.Field = text;
    }
    return t;
}

QWidget *TFormForumExport::EditorOf(QString TGrowJournalExportTemplate::*field) const
{
    const TTemplateFieldInfo *fields = TemplateFields();
    // A linear search of the field table, matching by member pointer.
    for (int i = 0; i < kTemplateFieldCount; ++i)
        if (fields[i].Field == field)
            return Editors.value(QString::fromLatin1(fields[i].Editor));
    return nullptr;
}

QString TFormForumExport::EditorText(QString TGrowJournalExportTemplate::*field) const
{
    QWidget *editor = EditorOf(field);
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        return EditorPlainText(*memo->document()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    return QString();
}

void TFormForumExport::SetEditorText(QString TGrowJournalExportTemplate::*field, const QString &text)
{
    QWidget *editor = EditorOf(field);
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
}

void TFormForumExport::UpdateSelectedTemplate()
{
    const int index = cxComboBox1->currentIndex() - 2;
    if (index < 0 || index >= GrowJournalExportTemplates.size())
        return;
    TGrowJournalExportTemplate t = TemplateFromEditors();
    // The entry keeps its stored name. Only the field contents come from the editors.
    t.TemplateName = GrowJournalExportTemplates.at(index).TemplateName;
    GrowJournalExportTemplates[index] = t;
    if (SaveTemplates())
        MarkTemplateSaved();
}

void TFormForumExport::SaveTemplateAs()
{
    TGrowJournalExportTemplate t = TemplateFromEditors();
    QString name;
    // Cancelling the name prompt saves nothing. The name is not checked against existing ones, so
    // duplicates can be added.
    if (!UiRunner().InputQuery(this, QStringLiteral(u"Сохранение нового шаблона"), QStringLiteral(u"Название: "), name))
        return;
    t.TemplateName = name;
    DynAdd(GrowJournalExportTemplates, t);
    // The new entry is appended to the combo box, and the current choice stays where it was.
    cxComboBox1->addItem(name);
    if (SaveTemplates())
        MarkTemplateSaved();
}

void TFormForumExport::cxButton3Click()
{
    if (cxComboBox1->currentIndex() > 1)
        UpdateSelectedTemplate();
}

void TFormForumExport::cxButton4Click() { SaveTemplateAs(); }

void TFormForumExport::cxButton5Click()
{
    const int index = cxComboBox1->currentIndex();
    // Built-in templates and indexes past the list are ignored.
    if (index < 2 || index - 2 >= GrowJournalExportTemplates.size())
        return;
    DynDelete(GrowJournalExportTemplates, index - 2);
    cxComboBox1->removeItem(index);
    // The result of the save is not used: the list and the combo box are already changed either
    // way.
    SaveTemplates();
    cxComboBox1->setCurrentIndex(0);
    ShowTemplate();
}

// Photo filter ----------------------------------------------------------------------------------------------

void TFormForumExport::cxComboBox2PropertiesEditValueChanged()
{
    // With no project bound, the photo list is left as it is.
    if (!ProjectView)
        return;
    // The project may have moved since the window was bound.
    if (JamShellList1->Folder() != fSource->ProjectPicturesPath())
        JamShellList1->SetFolder(fSource->ProjectPicturesPath());
    // The source supplies both filter strings: one for @-marked days and one for all days.
    JamShellList1->SetFilter(cxComboBox2->currentIndex() == 0 ? fSource->GetAtChecekDaysMediaFilterString()
                                                              : fSource->GetAllDaysMediaFilterString());
}

void TFormForumExport::cxButton9Click() { cxComboBox2PropertiesEditValueChanged(); }

void TFormForumExport::cxButton1Click() { JamShellList1->SetAllChecked(true); }

void TFormForumExport::cxButton2Click() { JamShellList1->SetAllChecked(false); }

bool TFormForumExport::IsImageAllowedToUpload(const QString &FileName) const
{
    // The first name match wins, ignoring ASCII case. A file not in the list is never allowed.
    for (int i = 0; i < JamShellList1->Count(); ++i)
        if (SameTextIgnoringAsciiCase(JamShellList1->Item(i).Name, FileName))
            return JamShellList1->IsChecked(i);
    return false;
}

// Options and the run ---------------------------------------------------------------------------------------

bool TFormForumExport::OnlyMarkedDays() const { return cxCheckBox4->isChecked(); }
bool TFormForumExport::OnlyMarkedPlants() const { return cxCheckBox1->isChecked(); }
bool TFormForumExport::UploadPictures() const { return cxCheckBox3->isChecked(); }
bool TFormForumExport::MakePreviews() const { return cxCheckBox2->isChecked(); }

void TFormForumExport::cxCheckBox3PropertiesEditValueChanged()
{
    // Previews are editable only when uploading is on and no run is going.
    cxCheckBox2->setEnabled(cxCheckBox3->isChecked() && inWork);
}

void TFormForumExport::SetOptionsEditable(bool editable)
{
    // The four independent options follow editable. The preview option also needs uploading to be
    // on.
    for (QCheckBox *box : {cxCheckBox6, cxCheckBox3, cxCheckBox4, cxCheckBox1})
        box->setEnabled(editable);
    cxCheckBox2->setEnabled(editable && cxCheckBox3->isChecked());
}

void TFormForumExport::cxButton6Click()
{
    if (!inWork || !ProjectView)
        return;
    // Clearing inWork first blocks closing, tab changes, rebinding and template reloads while the
    // run pumps events.
    inWork = false;
    SetOptionsEditable(false);
    cxButton6->setEnabled(false);
    cxButton7->setEnabled(true);
    cxButton4->setEnabled(false);
    // The run keeps its own guard on the window: it may go while the run pumps events.
    const QPointer<QObject> view = ProjectView;
    TForumExportSource *source = fSource;
    source->ProcExportToForum(*this);
    inWork = true;
    SetOptionsEditable(true);
    cxButton7->setEnabled(false);
    cxButton4->setEnabled(true);
    // If the project asked to close during the run, it is unbound now that the run is over.
    if (view && source->ClosePending())
        ProjectViewGone();
    UpdateGenerateButton();
}

void TFormForumExport::cxButton7Click()
{
    // The abort is sent only when a project is still bound. The result and the progress are
    // cleared either way.
    if (ProjectView)
        fSource->AbortForumExport();
    ClearResult();
    cxProgressBar1->setValue(0);
}

void TFormForumExport::cxButton8Click()
{
    // Selecting everything shows the user what is being copied.
    cxRichEdit2->selectAll();
    // Like a copy of an empty selection, an empty result leaves the clipboard as it was.
    const QString text = EditorPlainText(*cxRichEdit2->document());
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

bool TFormForumExport::cxPageControl1PageChanging(int newPage)
{
    Q_UNUSED(newPage);
    // Tabs can change only while idle, that is, not during a run.
    return inWork;
}

void TFormForumExport::ScrollDown()
{
    // Moves focus and the caret to the end of the log, so its last line is in view.
    cxRichEdit4->setFocus();
    cxRichEdit4->moveCursor(QTextCursor::End);
    cxRichEdit4->ensureCursorVisible();
}

void TFormForumExport::AddLog(const QString &line)
{
    // As plain text: append() would take a line that looks like markup (a file name such as "2.<i>jpg")
    // for HTML.
    QTextCursor cursor(cxRichEdit4->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(line);
}

void TFormForumExport::ClearRun()
{
    cxRichEdit4->setPlainText(QString::fromUtf16(kLogHeading));
    ClearResult();
    cxProgressBar1->setValue(0);
}

void TFormForumExport::ClearResult()
{
    fResultEntries.clear();
    cxRichEdit2->clear();
}

void TFormForumExport::AddResult(const QString &dayText)
{
    // fResultEntries keeps the text with CRLF unchanged, while the view shows plain newlines.
    fResultEntries.append(dayText);
    QString shown = dayText;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cxRichEdit2->appendPlainText(shown);
}

void TFormForumExport::SetProgress(int percent) { cxProgressBar1->setValue(percent); }

} // namespace sprout
