/*
 * Each dialog request is recorded first, then answered by popping the front of that kind's queue;
 * an empty queue gives the first button, Rejected, cancel or no file. All four file pickers draw
 * from the one FileAnswers queue, so a test queues their answers in the order the code opens them.
 */
#include "ScriptedUiRunner.h"

#include <QDialog>

namespace sprout {
namespace {

// An empty queue gives an empty list, which reads the same as a cancelled picker.
QStringList TakeFiles(std::deque<QStringList> &queue)
{
    if (queue.empty())
        return {};
    QStringList files = queue.front();
    queue.pop_front();
    return files;
}

// Single-file pickers keep only the first name of a queued list; an empty list gives a null
// string.
QString FirstOf(const QStringList &files) { return files.isEmpty() ? QString() : files.constFirst(); }

} // namespace

int TScriptedUiRunner::MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text,
                                  int buttons)
{
    // Delegates with an empty label list, so both overloads record and answer alike.
    return MessageBox(parent, kind, caption, text, buttons, {});
}

int TScriptedUiRunner::MessageBox(QWidget *, TMsgKind kind, const QString &caption, const QString &text,
                                  int buttons, const QList<QPair<int, QString>> &labels)
{
    Messages.append({kind, caption, text, buttons, labels});
    if (MessageAnswers.empty())
        return FirstButton(buttons);
    const int answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return answer;
}

int TScriptedUiRunner::ExecDialog(QDialog &dialog)
{
    DialogsShown.append(dialog.objectName());
    if (DialogHandlers.empty())
        return QDialog::Rejected;
    // The handler is popped before it runs, so a handler that opens a nested dialog gets the next
    // queued handler.
    auto handler = std::move(DialogHandlers.front());
    DialogHandlers.pop_front();
    const int result = handler(dialog);
    // Keeps dialog.result() in step with the returned value, as after a real exec.
    dialog.setResult(result);
    return result;
}

bool TScriptedUiRunner::InputQuery(QWidget *, const QString &caption, const QString &, QString &value)
{
    InputCaptions.append(caption);
    if (InputAnswers.empty())
        return false;
    const std::optional<QString> answer = InputAnswers.front();
    InputAnswers.pop_front();
    // A queued nullopt still uses up its entry and leaves value as it was.
    if (!answer)
        return false;
    value = *answer;
    return true;
}

QString TScriptedUiRunner::OpenFileName(QWidget *, const QString &caption, const QString &, const QString &)
{
    FileCaptions.append(caption);
    return FirstOf(TakeFiles(FileAnswers));
}

QStringList TScriptedUiRunner::OpenFileNames(QWidget *, const QString &caption, const QString &, const QString &)
{
    FileCaptions.append(caption);
    return TakeFiles(FileAnswers);
}

QString TScriptedUiRunner::SaveFileName(QWidget *, const QString &caption, const QString &, const QString &,
                                        const QString &, TExistingFile)
{
    FileCaptions.append(caption);
    return FirstOf(TakeFiles(FileAnswers));
}

QString TScriptedUiRunner::FolderName(QWidget *, const QString &caption, const QString &)
{
    FileCaptions.append(caption);
    return FirstOf(TakeFiles(FileAnswers));
}

TScopedUiRunner::TScopedUiRunner(TUiRunner &runner) : TScopedSeam([] { SetUiRunner(nullptr); })
{
    SetUiRunner(&runner);
}

} // namespace sprout
