/*
 * Binds the platform's Save key to a command, active only while focus is inside the given scope
 * widget. A button gets a child action that clicks it.
 */
#include "ui/common/SaveKey.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace sprout {

void GiveSaveKey(QAction &command, QWidget &scope)
{
    command.setShortcuts(QKeySequence::Save);
    command.setShortcutContext(Qt::WidgetWithChildrenShortcut);
    scope.addAction(&command);
}

void GiveSaveKey(QAbstractButton &command, QWidget &scope)
{
    // Parented to the button, the action is deleted with it.
    auto *key = new QAction(&command);
    key->setObjectName(command.objectName() + QStringLiteral("SaveKey"));
    QObject::connect(key, &QAction::triggered, &command, [&command] {
        if (command.isEnabled())
            command.click();
    });
    GiveSaveKey(*key, scope);
}

} // namespace sprout
