#pragma once
// The dialog runner of the tests: it shows nothing, records what the code asked and answers from queues.

#include "ScopedSeams.h"

#include "platform/seams/UiRunner.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace sprout {

// Records what was shown and answers from queues. An empty queue answers the first button of the set (not
// the keeping answer of a real box), Rejected, cancel, no file.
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
                         const QString &defaultSuffix, TExistingFile existing = TExistingFile::AskToReplace) override;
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
class TScopedUiRunner : public TScopedSeam
{
public:
    explicit TScopedUiRunner(TUiRunner &runner);
};

} // namespace sprout
