#pragma once
// For readers that take a file name: each input goes to one scratch file of this process.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <unistd.h>

namespace sproutfuzz {

inline QString ScratchPath(const char *name)
{
    static const QString dir = [] {
        const QString d = QDir::tempPath() + QStringLiteral("/sprout-fuzz-") + QString::number(::getpid());
        QDir().mkpath(d);
        return d;
    }();
    return dir + QLatin1Char('/') + QLatin1String(name);
}

inline QString WriteScratch(const char *name, const char *data, std::size_t size)
{
    const QString path = ScratchPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(data, qint64(size)) != qint64(size))
        std::abort();
    return path;
}

} // namespace sproutfuzz
