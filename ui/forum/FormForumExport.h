#pragma once
// The forum export window: the template editors with the built-in and saved templates, the photo filter
// list, the options of a run, its progress and log, and the text to paste into a forum. It is made once
// with the program and bound, by the export command, to one project window whose renderer fills it.

#include "engine/types/Types.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace sprout {

class TForumExportSource;
class TShellListModel;
class TShellListView;

class TFormForumExport : public QWidget
{
    Q_OBJECT
public:
    explicit TFormForumExport(QWidget *parent = nullptr);
    ~TFormForumExport() override;

    // The project window whose journal is exported; cleared when that window goes.
    QPointer<QObject> ProjectView;
    // True while no export runs.
    bool inWork = true;
    TGrowJournalExportTemplates GrowJournalExportTemplates;
    // The projects folder; templates.dat lies beside it. Set by the main window at its first show.
    QString DefaultProjectsPath;
    QString TemplatesFile() const;

    // Binds the window to a project window (its pictures and photo filter) and shows it without blocking.
    // While a run is under way the binding stays and the window is only brought to the front.
    void BindProjectView(TForumExportSource *view);

    // The text of a template editor as the renderer reads it: a multi-line editor's lines joined by CR LF
    // with no CR LF after the last.
    QString EditorText(QString TGrowJournalExportTemplate::*field) const;
    void SetEditorText(QString TGrowJournalExportTemplate::*field, const QString &text);

    // Options of a run.
    bool OnlyMarkedDays() const;
    bool OnlyMarkedPlants() const;
    bool UploadPictures() const;
    bool MakePreviews() const;

    // What a run writes.
    void AddLog(const QString &line);
    void ClearResult();
    void AddResult(const QString &dayText);
    QStringList ResultEntries() const { return fResultEntries; }
    void SetProgress(int percent);

    // Handlers and methods.
    void FormShow();
    void LoadTemplates();
    bool SaveTemplates(); // false, after saying why, when the file could not be written
    void cxComboBox1PropertiesCloseUp();
    void ShowTemplate();
    void SetDefaultTemplate();
    void SetPicturesOnlyTemplate();
    void UpdateSelectedTemplate();
    void SaveTemplateAs();
    void cxButton3Click();
    void cxButton4Click();
    void cxButton5Click();
    void cxComboBox2PropertiesEditValueChanged();
    void cxButton9Click();
    void cxButton1Click();
    void cxButton2Click();
    bool IsImageAllowedToUpload(const QString &FileName) const;
    void cxCheckBox3PropertiesEditValueChanged();
    void cxButton6Click();
    void cxButton7Click();
    void cxButton8Click();
    bool cxPageControl1PageChanging(int newPage);
    void ScrollDown();

    // Controls.
    QTabWidget *cxPageControl1 = nullptr;
    QComboBox *cxComboBox1 = nullptr;   // templates
    QPushButton *cxButton3 = nullptr;   // "Сохранить"
    QPushButton *cxButton4 = nullptr;   // "Сохранить как ..."
    QPushButton *cxButton5 = nullptr;   // "Удалить"
    QHash<QString, QWidget *> Editors;  // the twenty template editors by name
    TShellListModel *JamShellList1 = nullptr;
    TShellListView *JamShellList1View = nullptr;
    QPushButton *cxButton1 = nullptr;   // "Отметить все"
    QPushButton *cxButton2 = nullptr;   // "Снять все"
    QComboBox *cxComboBox2 = nullptr;   // @-days or all days
    QPushButton *cxButton9 = nullptr;   // "Обновить"
    QCheckBox *cxCheckBox6 = nullptr;   // image filter
    QCheckBox *cxCheckBox3 = nullptr;   // upload
    QCheckBox *cxCheckBox2 = nullptr;   // previews
    QCheckBox *cxCheckBox4 = nullptr;   // @-days only
    QCheckBox *cxCheckBox1 = nullptr;   // @-plants only
    QPlainTextEdit *cxMemo1 = nullptr;  // upload limits
    QPushButton *cxButton6 = nullptr;   // "Сгенерировать текст"
    QPushButton *cxButton7 = nullptr;   // "Отменить"
    QProgressBar *cxProgressBar1 = nullptr;
    QTextEdit *cxRichEdit4 = nullptr;   // log
    QPlainTextEdit *cxRichEdit2 = nullptr; // result
    QPushButton *cxButton8 = nullptr;   // "Копировать"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *CreateFormatPage();
    QWidget *CreateFilterPage();
    QWidget *CreatePreparePage();
    void SetTemplate(const TGrowJournalExportTemplate &t);
    // Whether the user changed an editor since its template was shown or saved.
    bool TemplateEdited() const;
    void MarkTemplateSaved();
    TGrowJournalExportTemplate TemplateFromEditors() const;
    QWidget *EditorOf(QString TGrowJournalExportTemplate::*field) const;
    void SetOptionsEditable(bool editable);
    void ProjectViewGone();
    void UpdateGenerateButton();
    void ClearRun(); // the log back to its heading, no result, no progress

    // What ProjectView exports; read only while ProjectView is set.
    TForumExportSource *fSource = nullptr;
    QStringList fResultEntries;
    int fShownPage = 2;
};

inline QPointer<TFormForumExport> FormForumExport;

// The name of the image host in the upload option's caption.
QString ImageHostName();

} // namespace sprout
