#pragma once

#include <QByteArray>
#include <QString>

namespace sprouttest {

// The private home folder that this test process runs in (HOME, XDG_* point below it).
QString TestHome();

// A fresh, empty folder below the test home, unique within the process.
QString MakeScratchDir(const QString &hint = QStringLiteral("scratch"));

// Writes a file as a save of ageSeconds ago would have left it (its modification time that far back); false
// when it could not be written.
bool WriteAgedFile(const QString &path, const QByteArray &bytes, int ageSeconds);

} // namespace sprouttest
