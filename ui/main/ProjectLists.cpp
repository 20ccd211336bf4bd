#include "ui/main/ProjectLists.h"

#include "platform/files/SafeFile.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace sprout {

QStringList ReadPathList(const QString &file)
{
    QByteArray bytes;
    if (!ReadWholeFile(file, bytes))
        return {};
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The decoder takes the byte order from the mark and drops it.
        auto decoder = QStringDecoder(QStringDecoder::Utf16);
        text = decoder(bytes);
    } else {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        text = QString::fromUtf8(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start an empty one.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

bool WritePathList(const QString &file, const QStringList &paths, QString *error)
{
    QByteArray bytes;
    for (const QString &p : paths) {
        bytes += p.toUtf8();
        bytes += "\n";
    }
    // The same list again (as at every start) is not written and synced anew.
    return WriteFileIfChanged(file, bytes, nullptr, error);
}

void TRecentList::Add(const QString &path)
{
    for (qsizetype i = fItems.size() - 1; i >= 0; --i)
        if (SameTextIgnoringAsciiCase(fItems[i], path))
            fItems.removeAt(i);
    fItems.prepend(path);
    while (fItems.size() > kMax)
        fItems.removeLast();
}

void TRecentList::Replace(const QString &from, const QString &to)
{
    for (qsizetype i = fItems.size() - 1; i >= 0; --i)
        if (SameTextIgnoringAsciiCase(fItems[i], from))
            fItems.removeAt(i);
    Add(to);
}

void TRecentList::SetItems(const QStringList &items) { fItems = items.mid(0, kMax); }

void TRecentList::RemoveMissing()
{
    for (qsizetype i = fItems.size() - 1; i >= 0; --i)
        if (!QFileInfo(fItems[i]).isFile())
            fItems.removeAt(i);
}

} // namespace sprout
