#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace sprout {

enum class TMsgKind { Information, Warning, Error, Confirmation, Custom };

// What a save chooser does when the chosen file is there already.
enum class TExistingFile { AskToReplace, RefusedByTheCaller };

// Message-box buttons; a set is an OR of these. The answer is one of them.
enum TMsgButton : int {
    mbNone = 0,
    mbOK = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
    mbAbort = 16,
    mbRetry = 32,
    mbIgnore = 64,
};

// The answer of a question that loses nothing: "Отмена" where the set offers it, else "Нет" (the "Да" of a
// question deletes, replaces or discards), else the first button. A message box makes it its default button
// and the answer of Escape and of its close box, so a key pressed without reading never throws work away.
// A question whose "Нет" would drop work (leave it unsaved) offers "Отмена" as well.
int KeepingAnswer(int buttons);
// The first button of the set in the boxes' order (OK, Cancel, Yes, No, Abort, Retry, Ignore); OK for none.
int FirstButton(int buttons);

// Every modal thing the programs show goes through the runner, so tests can install one that answers it headless.
class TUiRunner
{
public:
    virtual ~TUiRunner() = default;
    virtual int MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text,
                           int buttons) = 0;
    // As MessageBox, with texts of their own on some buttons (button, text) in place of the standard ones.
    virtual int MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text,
                           int buttons, const QList<QPair<int, QString>> &labels) = 0;
    // Shows a dialog modally; returns its result (QDialog::Accepted or Rejected).
    virtual int ExecDialog(QDialog &dialog) = 0;
    // A one-line text question; false when cancelled. value holds the default on entry.
    virtual bool InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value) = 0;
    // File choosers: the chosen path, or an empty text when cancelled.
    virtual QString OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter) = 0;
    virtual QStringList OpenFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter) = 0;
    // A caller that never replaces an existing file (it refuses one and says why) has the chooser ask nothing
    // about it; others have it ask before a file is replaced.
    virtual QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter, const QString &defaultSuffix,
                                 TExistingFile existing = TExistingFile::AskToReplace) = 0;
    virtual QString FolderName(QWidget *parent, const QString &caption, const QString &folder) = 0;
};

TUiRunner &UiRunner();
void SetUiRunner(TUiRunner *runner); // not owned; nullptr goes back to the real runner

// Pictures to open, asked through the runner: the dialog starts in the Pictures folder, later where the last
// pictures were chosen. A dialog given no folder starts where the last file was chosen, at first in Documents.
QString OpenPictureName(QWidget *parent, const QString &caption, const QString &filter);
QStringList OpenPictureNames(QWidget *parent, const QString &caption, const QString &filter);

// The runner that shows real windows.
class TWidgetUiRunner : public TUiRunner
{
public:
    int MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text,
                   int buttons) override;
    int MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text, int buttons,
                   const QList<QPair<int, QString>> &labels) override;
    int ExecDialog(QDialog &dialog) override;
    bool InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value) override;
    QString OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) override;
    QStringList OpenFileNames(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter) override;
    QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                         const QString &defaultSuffix, TExistingFile existing = TExistingFile::AskToReplace) override;
    QString FolderName(QWidget *parent, const QString &caption, const QString &folder) override;
};

} // namespace sprout
