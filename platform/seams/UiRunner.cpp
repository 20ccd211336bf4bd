/*
 * Shows message boxes, text questions and file choosers as real Qt dialogs, and lets an installed
 * runner take their place. Message-box buttons travel as a bit set of TMsgButton. kButtons maps
 * each bit to its Qt button in both directions and fixes the order in which buttons are searched
 * and added. KeepingAnswer picks the button that becomes both the default and the Escape answer,
 * and it is also the answer when the box returns something unmapped. The file choosers share
 * RunFileDialog, which starts a dialog given no folder where the last document was chosen and
 * remembers the new choice.
 */
#include "platform/seams/UiRunner.h"

#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/TitleWidth.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace sprout {
namespace {

TWidgetUiRunner g_widgetRunner;
TUiRunner *g_runner = nullptr;

struct TButtonMap
{
    int Ours;
    QMessageBox::StandardButton Qt;
};

// The order of this table is the order buttons are added to a box and the order FirstButton
// searches.
const TButtonMap kButtons[] = {
    {mbOK, QMessageBox::Ok},       {mbCancel, QMessageBox::Cancel}, {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},       {mbAbort, QMessageBox::Abort},   {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},
};

QMessageBox::StandardButton QtButton(int ours)
{
    for (const TButtonMap &b : kButtons)
        if (b.Ours == ours)
            return b.Qt;
    // A value with no single matching entry, such as mbNone, maps to Ok.
    return QMessageBox::Ok;
}

} // namespace

int FirstButton(int buttons)
{
    // Example: for mbYes | mbNo (12) the result is mbYes, because Yes comes before No in the
    // table.
    for (const TButtonMap &b : kButtons)
        if (buttons & b.Ours)
            return b.Ours;
    return mbOK;
}

int KeepingAnswer(int buttons)
{
    // Example: mbYes | mbNo | mbCancel gives mbCancel, mbYes | mbNo gives mbNo, and mbOK alone
    // gives mbOK through FirstButton.
    if (buttons & mbCancel)
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    return FirstButton(buttons);
}

TUiRunner &UiRunner() { return g_runner ? *g_runner : g_widgetRunner; }

void SetUiRunner(TUiRunner *runner) { g_runner = runner; }

QString OpenPictureName(QWidget *parent, const QString &caption, const QString &filter)
{
    const QString file = UiRunner().OpenFileName(parent, caption, StartFolder(TFileKind::Pictures), filter);
    // This is called even when the dialog was cancelled and file is empty.
    RememberChosenFile(TFileKind::Pictures, file);
    return file;
}

QStringList OpenPictureNames(QWidget *parent, const QString &caption, const QString &filter)
{
    const QStringList files = UiRunner().OpenFileNames(parent, caption, StartFolder(TFileKind::Pictures), filter);
    if (!files.isEmpty())
        RememberChosenFile(TFileKind::Pictures, files.constFirst());
    return files;
}

int TWidgetUiRunner::MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text,
                                int buttons)
{
    return MessageBox(parent, kind, caption, text, buttons, {});
}

int TWidgetUiRunner::MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text,
                                int buttons, const QList<QPair<int, QString>> &labels)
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
    // Buttons are added in table order. A label replaces a button's text only when that button's
    // bit is in the set, so labels for absent buttons are ignored.
    for (const TButtonMap &b : kButtons)
        if (buttons & b.Ours) {
            QPushButton *button = box.addButton(b.Qt);
            for (const auto &[ours, label] : labels)
                if (ours == b.Ours)
                    button->setText(label);
        }
    // A box asked for no buttons still gets Ok so it can be closed. KeepingAnswer(mbNone) also
    // yields mbOK, so that button becomes its default.
    if (buttons == mbNone)
        box.addButton(QMessageBox::Ok);
    // Left to itself the box makes its first button ("Да") the default and takes Escape as "Нет".
    if (QAbstractButton *keeping = box.button(QtButton(KeepingAnswer(buttons)))) {
        // This runs only when the keeping button is in the box; Enter and Escape then both choose
        // it.
        box.setDefaultButton(qobject_cast<QPushButton *>(keeping));
        box.setEscapeButton(keeping);
    }
    FitWidthToTitle(box);
    const int answer = box.exec();
    for (const TButtonMap &b : kButtons)
        if (answer == b.Qt)
            return b.Ours;
    // An answer outside the table counts as the keeping answer, so nothing unexpected is taken as
    // consent.
    return KeepingAnswer(buttons);
}

int TWidgetUiRunner::ExecDialog(QDialog &dialog)
{
    FitWidthToTitle(dialog);
    return dialog.exec();
}

bool TWidgetUiRunner::InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    (void)dialog.sizeHint(); // makes the dialog's layout, which the fit widens
    FitWidthToTitle(dialog);
    // On cancel, value keeps the caller's default unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

namespace {

// The files chosen in a prepared file dialog, or none when cancelled. A dialog whose caller named no folder
// starts where the last such dialog's file was chosen.
QStringList RunFileDialog(QFileDialog &dialog, const QString &folder)
{
    // Only a call with no folder starts at the remembered Documents place and updates it. A folder
    // the caller names stays as the constructor set it.
    if (folder.isEmpty())
        dialog.setDirectory(StartFolder(TFileKind::Documents));
    PrepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (folder.isEmpty() && !files.isEmpty())
        RememberChosenFile(TFileKind::Documents, files.constFirst());
    return files;
}

QString FirstOf(const QStringList &files) { return files.isEmpty() ? QString() : files.constFirst(); }

} // namespace

QString TWidgetUiRunner::OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return FirstOf(RunFileDialog(dialog, folder));
}

QStringList TWidgetUiRunner::OpenFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                           const QString &filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return RunFileDialog(dialog, folder);
}

QString TWidgetUiRunner::SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter, const QString &defaultSuffix, TExistingFile existing)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With RefusedByTheCaller the dialog does not ask before overwriting, because the caller turns
    // down an existing file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, existing == TExistingFile::RefusedByTheCaller);
    // The dialog is given the suffix without a leading dot: both ".txt" and "txt" become "txt".
    dialog.setDefaultSuffix(defaultSuffix.startsWith(QLatin1Char('.')) ? defaultSuffix.mid(1) : defaultSuffix);
    return FirstOf(RunFileDialog(dialog, folder));
}

QString TWidgetUiRunner::FolderName(QWidget *parent, const QString &caption, const QString &folder)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return FirstOf(RunFileDialog(dialog, folder));
}

} // namespace sprout
