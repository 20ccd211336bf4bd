#pragma once
// The recent-projects list and the list of projects open at the last close: one project-file path per
// line, UTF-8 without a byte-order mark (a mark, if a file has one, is honoured on reading).

#include <QString>
#include <QStringList>

#include "engine/helpers/TextHelpers.h"

namespace sprout {

QStringList ReadPathList(const QString &file);
// False, with the reason in *error when given, when the file could not be written.
bool WritePathList(const QString &file, const QStringList &paths, QString *error = nullptr);

// At most kMax paths, newest first; adding a path that is already there moves it to the top.
class TRecentList
{
public:
    static constexpr int kMax = 5;

    void Add(const QString &path);
    // A project moved to another file: its old path goes, the new one comes to the top as with Add.
    void Replace(const QString &from, const QString &to);
    void SetItems(const QStringList &items); // keeps the first kMax
    // Drops, from the last entry to the first, every entry whose file does not exist.
    void RemoveMissing();
    const QStringList &Items() const { return fItems; }

private:
    QStringList fItems;
};

} // namespace sprout
