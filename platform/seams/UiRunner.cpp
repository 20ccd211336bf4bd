#include "platform/seams/UiRunner.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace sprout {
namespace {

TWidgetUiRunner g_widgetRunner;
TUiRunner *g_runner = nullptr;

struct TButtonMap
{
    int Ours;
    QMessageBox::StandardButton Qt;
};

const TButtonMap kButtons[] = {
    {mbOK, QMessageBox::Ok},       {mbCancel, QMessageBox::Cancel}, {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},       {mbAbort, QMessageBox::Abort},   {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},
};

int FirstButton(int buttons)
{
    for (const TButtonMap &b : kButtons)
        if (buttons & b.Ours)
            return b.Ours;
    return mbOK;
}

QStringList TakeFiles(std::deque<QStringList> &queue)
{
    if (queue.empty())
        return {};
    QStringList files = queue.front();
    queue.pop_front();
    return files;
}

} // namespace

TUiRunner &UiRunner() { return g_runner ? *g_runner : g_widgetRunner; }

void SetUiRunner(TUiRunner *runner) { g_runner = runner; }

int TWidgetUiRunner::MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text,
                                int buttons)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case TMsgKind::Information: icon = QMessageBox::Information; break;
    case TMsgKind::Warning: icon = QMessageBox::Warning; break;
    case TMsgKind::Error: icon = QMessageBox::Critical; break;
    case TMsgKind::Confirmation: icon = QMessageBox::Question; break;
    case TMsgKind::Custom: break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, parent);
    // Messages name files, folders and servers' answers: a name with "<b>" in it is shown as it is, never read
    // as markup that would hide or restyle part of the message.
    box.setTextFormat(Qt::PlainText);
    for (const TButtonMap &b : kButtons)
        if (buttons & b.Ours)
            box.addButton(b.Qt);
    if (buttons == mbNone)
        box.addButton(QMessageBox::Ok);
    const int answer = box.exec();
    for (const TButtonMap &b : kButtons)
        if (answer == b.Qt)
            return b.Ours;
    return (buttons & mbCancel) ? mbCancel : FirstButton(buttons);
}

int TWidgetUiRunner::ExecDialog(QDialog &dialog) { return dialog.exec(); }

bool TWidgetUiRunner::InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

QString TWidgetUiRunner::OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QStringList TWidgetUiRunner::OpenFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                           const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString TWidgetUiRunner::SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix.startsWith(QLatin1Char('.')) ? defaultSuffix.mid(1) : defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TWidgetUiRunner::FolderName(QWidget *parent, const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

int TScriptedUiRunner::MessageBox(QWidget *, TMsgKind kind, const QString &caption, const QString &text,
                                  int buttons)
{
    Messages.append({kind, caption, text, buttons});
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
    auto handler = std::move(DialogHandlers.front());
    DialogHandlers.pop_front();
    const int result = handler(dialog);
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
    if (!answer)
        return false;
    value = *answer;
    return true;
}

QString TScriptedUiRunner::OpenFileName(QWidget *, const QString &caption, const QString &, const QString &)
{
    FileCaptions.append(caption);
    const QStringList files = TakeFiles(FileAnswers);
    return files.isEmpty() ? QString() : files.constFirst();
}

QStringList TScriptedUiRunner::OpenFileNames(QWidget *, const QString &caption, const QString &, const QString &)
{
    FileCaptions.append(caption);
    return TakeFiles(FileAnswers);
}

QString TScriptedUiRunner::SaveFileName(QWidget *, const QString &caption, const QString &, const QString &,
                                        const QString &)
{
    FileCaptions.append(caption);
    const QStringList files = TakeFiles(FileAnswers);
    return files.isEmpty() ? QString() : files.constFirst();
}

QString TScriptedUiRunner::FolderName(QWidget *, const QString &caption, const QString &)
{
    FileCaptions.append(caption);
    const QStringList files = TakeFiles(FileAnswers);
    return files.isEmpty() ? QString() : files.constFirst();
}

} // namespace sprout
