#pragma once
// Answers Qt's own file dialogs as their user does: the name typed where the focus is as a dialog opens, then
// Enter. A message box that the keys bring up is noted and answered with Escape; a dialog the keys left open
// is closed, so a test never waits.

#include "TypeText.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace sprouttest {

class TFileDialogKeys
{
public:
    TFileDialogKeys()
    {
        QObject::connect(&fPoll, &QTimer::timeout, [this] { Answer(); });
    }
    ~TFileDialogKeys() { fPoll.stop(); }

    // Before each dialog: what the next one is to be typed.
    void Type(const QString &name)
    {
        fName = name;
        fTyped = false;
        FocusedAtOpen.clear();
        Messages.clear();
        fPoll.start(20);
    }

    QString FocusedAtOpen; // the object name of the widget that had the focus as the dialog opened
    QStringList Messages;  // the texts of the message boxes, in order

private:
    void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            Messages << box->text();
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        auto *files = qobject_cast<QFileDialog *>(modal);
        if (!files || !files->isVisible())
            return;
        if (fTyped) {
            files->reject();
            return;
        }
        fTyped = true;
        QApplication::setActiveWindow(files);
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : files;
        FocusedAtOpen = focus->objectName();
        if (auto *edit = qobject_cast<QLineEdit *>(focus))
            edit->selectAll(); // a name given beforehand is typed over
        TypeText(focus, fName);
        // Queued: a question that Enter brings up must find this timer free to answer it.
        QTimer::singleShot(0, files, [files] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : files, Qt::Key_Return);
        });
    }

    QTimer fPoll;
    QString fName;
    bool fTyped = false;
};

} // namespace sprouttest
