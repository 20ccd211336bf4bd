#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace sprout {

enum class TMsgKind { Information, Warning, Error, Confirmation, Custom };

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

// Every modal thing the programs show goes through the runner, so tests can answer it headless.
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
    virtual QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filter, const QString &defaultSuffix) = 0;
    virtual QString FolderName(QWidget *parent, const QString &caption, const QString &folder) = 0;
};

TUiRunner &UiRunner();
void SetUiRunner(TUiRunner *runner); // not owned; nullptr goes back to the real runner

// The width a window needs for its whole title to show in the title bar: the title in the bar's bold face
// plus the bar's icon and buttons; at most the screen's width.
int TitleBarWidth(const QString &title);
// Makes a window (a dialog, a message box) at least as wide as its title needs, whatever its layout does
// with its size otherwise: captions such as "Подтверждение удаления" are not cut to "Подтверж...".
void FitWidthToTitle(QWidget &window);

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
                         const QString &defaultSuffix) override;
    QString FolderName(QWidget *parent, const QString &caption, const QString &folder) override;
};

// A runner for tests: records what was shown and answers from queues. An empty queue answers the
// default: the first button of the set, Rejected, cancel, no file.
class TScriptedUiRunner : public TUiRunner
{
public:
    struct TShownMessage
    {
        TMsgKind Kind;
        QString Caption;
        QString Text;
        int Buttons;
        QList<QPair<int, QString>> Labels; // the buttons' own texts, when given
    };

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
                         const QString &defaultSuffix) override;
    QString FolderName(QWidget *parent, const QString &caption, const QString &folder) override;

    std::deque<int> MessageAnswers;
    // Each handler fills the dialog it is given and returns QDialog::Accepted or Rejected.
    std::deque<std::function<int(QDialog &)>> DialogHandlers;
    std::deque<std::optional<QString>> InputAnswers; // nullopt = cancel
    std::deque<QStringList> FileAnswers;            // empty list = cancel

    QList<TShownMessage> Messages;
    QStringList DialogsShown; // object names of the dialogs run
    QStringList InputCaptions;
    QStringList FileCaptions;
};

// Installs a runner for the life of a scope.
class TScopedUiRunner
{
public:
    explicit TScopedUiRunner(TUiRunner &runner) { SetUiRunner(&runner); }
    ~TScopedUiRunner() { SetUiRunner(nullptr); }
    TScopedUiRunner(const TScopedUiRunner &) = delete;
    TScopedUiRunner &operator=(const TScopedUiRunner &) = delete;
};

} // namespace sprout
