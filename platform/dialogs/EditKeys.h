#pragma once
// The keys of the editing commands that every editor of the program shares.

#include <QKeySequence>
#include <QList>

namespace sprout {

// The platform's redo keys and Ctrl+Y: where the platform's key is Ctrl+Shift+Z, growers still press the
// other one.
inline QList<QKeySequence> RedoKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    return keys;
}

} // namespace sprout
