/*
 * Keeps window geometry and splitter states in one INI settings object in the user's scope. The
 * keys are "<root object name>/<splitter object name>" and "<window object name>/geometry", so the
 * object names must be the same when saving and when restoring. Every save writes to disk at once
 * through sync.
 */
#include "ui/common/WindowState.h"

#include <QSplitter>
#include <QWidget>

namespace sprout {
namespace {

QString SplitterKey(const QWidget &root, const QSplitter &splitter)
{
    return root.objectName() + QStringLiteral("/") + splitter.objectName();
}

} // namespace

QSettings &UserSettings()
{
    // A function-local static, made on the first call and shared by every caller.
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Sprouthold"),
                              QStringLiteral("ProjectSproutholdV2"));
    return settings;
}

void SaveSplitterStates(QWidget &root)
{
    // Unnamed splitters are skipped, because the key is built from the name. Two splitters with
    // the same name under one root would share a key.
    for (const QSplitter *splitter : root.findChildren<QSplitter *>())
        if (!splitter->objectName().isEmpty())
            UserSettings().setValue(SplitterKey(root, *splitter), splitter->saveState());
    UserSettings().sync();
}

bool RestoreSplitterStates(QWidget &root)
{
    bool any = false;
    for (QSplitter *splitter : root.findChildren<QSplitter *>()) {
        const QVariant state = UserSettings().value(SplitterKey(root, *splitter));
        if (!splitter->objectName().isEmpty() && state.isValid())
            any = splitter->restoreState(state.toByteArray()) || any;
    }
    return any;
}

void KeepSplitterStates(QWidget &root)
{
    for (QSplitter *splitter : root.findChildren<QSplitter *>())
        QObject::connect(splitter, &QSplitter::splitterMoved, &root, [&root] { SaveSplitterStates(root); });
}

void SaveWindowGeometry(QWidget &window)
{
    UserSettings().setValue(window.objectName() + QStringLiteral("/geometry"), window.saveGeometry());
    UserSettings().sync();
}

bool RestoreWindowGeometry(QWidget &window)
{
    const QVariant geometry = UserSettings().value(window.objectName() + QStringLiteral("/geometry"));
    return geometry.isValid() && window.restoreGeometry(geometry.toByteArray());
}

} // namespace sprout
