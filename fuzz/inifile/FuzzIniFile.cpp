// Feeds outside bytes to the INI reader as a file, reads every section, then writes one key and checks
// that the key reads back, every other section keeps its values, and every line of the file keeps its
// bytes (a file with LF line ends and no byte-order mark, that does not have the written section already).

#include "engine/helpers/IniFile.h"
#include "fuzz/common/FuzzFiles.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

using namespace sprout;

namespace {

// A section as "key=value" lines, in file order.
QStringList SectionValues(const TIniFile &ini, const QString &section)
{
    QStringList lines;
    for (const QString &key : ini.ReadSection(section))
        lines.append(key + QLatin1Char('=') + ini.ReadString(section, key));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = sproutfuzz::WriteScratch("project.ini", reinterpret_cast<const char *>(data), size);
    const QString ownSection = QStringLiteral("FuzzSection");
    QList<QPair<QString, QStringList>> before;
    {
        TIniFile ini(path);
        for (const QString &section : ini.ReadSections()) {
            if (section.compare(ownSection, Qt::CaseInsensitive) == 0)
                continue;
            before.append({section, SectionValues(ini, section)});
        }
        if (!ini.WriteStrings(ownSection, {{QStringLiteral("Key"), QStringLiteral(u"значение\r\n[x]\nk=v")}}))
            std::abort();
    }
    TIniFile ini(path);
    if (ini.ReadString(ownSection, QStringLiteral("Key")) != QStringLiteral(u"значение [x] k=v"))
        std::abort();
    for (const auto &[section, values] : before)
        if (SectionValues(ini, section) != values)
            std::abort();

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (input.contains('\r') || input.startsWith("\xEF\xBB\xBF") || input.toLower().contains("fuzzsection"))
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QList<QByteArray> written = file.readAll().split('\n');
    QList<QByteArray> original = input.split('\n');
    if (!original.isEmpty() && original.back().isEmpty())
        original.removeLast();
    qsizetype at = 0; // the original lines, in order, among the written ones
    for (const QByteArray &line : original) {
        while (at < written.size() && written[at] != line)
            ++at;
        if (at == written.size())
            std::abort();
        ++at;
    }
    return 0;
}
