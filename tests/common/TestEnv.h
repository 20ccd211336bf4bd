#pragma once

#include <QString>

namespace sprouttest {

// The private home folder that this test process runs in (HOME, XDG_* point below it).
QString TestHome();

// A fresh, empty folder below the test home, unique within the process.
QString MakeScratchDir(const QString &hint = QStringLiteral("scratch"));

} // namespace sprouttest
