/*
 * Finds a named section in a 64-bit little-endian ELF executable and turns its contents into
 * version strings. ReadVersionBlock opens the file and reads the ELF header, the section header
 * table and the section-name table. It returns the raw bytes of the section whose name matches
 * exactly, and every read goes through ReadAt, which bounds it by the file size. GetEXEVersionData
 * parses those bytes into a key-to-value map, reads the translation entry to build the key prefix,
 * and copies each known field found under that prefix. Any failure becomes an EOSError carrying an
 * errno value.
 */
#include "engine/helpers/VersionData.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace sprout {

namespace {

// The name is compared together with its terminating NUL, so a longer name that starts the same
// does not match.
const char kSectionName[] = ".sprout_version";

// The block: a sequence of NUL-terminated UTF-8 strings, key then value, ended by an empty key.
QHash<QString, QString> ParseBlock(const QByteArray &block)
{
    QHash<QString, QString> values;
    qsizetype pos = 0;
    while (pos < block.size()) {
        const qsizetype keyEnd = block.indexOf('\0', pos);
        // An empty key ends the block; a key or value without its NUL also ends parsing, keeping
        // the pairs read so far.
        if (keyEnd < 0 || keyEnd == pos)
            break;
        const qsizetype valueEnd = block.indexOf('\0', keyEnd + 1);
        if (valueEnd < 0)
            break;
        const QString key = QString::fromUtf8(block.constData() + pos, keyEnd - pos);
        // The first of duplicate keys wins; a later pair with the same key is skipped.
        if (!values.contains(key))
            values.insert(key, QString::fromUtf8(block.constData() + keyEnd + 1, valueEnd - keyEnd - 1));
        pos = valueEnd + 1;
    }
    return values;
}

bool ReadAt(QFile &file, quint64 offset, quint64 size, QByteArray &out)
{
    // size is compared with what remains after offset instead of adding the two, so a huge offset
    // plus size cannot wrap round and pass.
    if (offset > quint64(file.size()) || size > quint64(file.size()) - offset || !file.seek(qint64(offset)))
        return false;
    out = file.read(qint64(size));
    // A short read counts as failure, so callers never see a partial block.
    return quint64(out.size()) == size;
}

} // namespace

bool ReadVersionBlock(const QString &fileName, QByteArray &block, int *error)
{
    const auto fail = [error](int code) {
        if (error)
            *error = code;
        return false;
    };
    // Opened by hand first for the system's own reason of a failure.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    // The errno from open (for instance ENOENT for a missing file) is the code GetEXEVersionData
    // reports.
    if (fd < 0)
        return fail(errno);
    QFile file;
    // From here the QFile closes fd when it is destroyed (AutoCloseHandle); after a failed open,
    // the descriptor is closed by hand before returning.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(EIO);
    }
    // ELF64, little-endian: section headers, their name table, then the section by name.
    QByteArray header;
    // Bytes 4 and 5 hold the ELF class and data encoding; 2 and 1 mean 64-bit and little-endian,
    // the only layout the offsets below read.
    if (!ReadAt(file, 0, 64, header) || !header.startsWith("\x7F" "ELF") || header[4] != 2 || header[5] != 1)
        return fail(ENOEXEC);
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    const quint64 shoff = qFromLittleEndian<quint64>(h + 0x28);
    const quint16 shentsize = qFromLittleEndian<quint16>(h + 0x3A);
    const quint16 shnum = qFromLittleEndian<quint16>(h + 0x3C);
    const quint16 shstrndx = qFromLittleEndian<quint16>(h + 0x3E);
    // Each entry is read up to offset 0x28, so a smaller entry size is rejected, as are a zero
    // count and a name-table index out of range.
    if (shentsize < 64 || shnum == 0 || shstrndx >= shnum)
        return fail(ENODATA);
    QByteArray sections;
    // At most 65535 × 65535 bytes are requested, which the 64-bit product holds; ReadAt still
    // bounds the read by the file size.
    if (!ReadAt(file, shoff, quint64(shentsize) * shnum, sections))
        return fail(ENODATA);
    const auto section = [&](quint16 i) { return reinterpret_cast<const uchar *>(sections.constData()) + quint64(i) * shentsize; };
    QByteArray names;
    const uchar *strtab = section(shstrndx);
    // Offsets 0x18 and 0x20 of a section header hold the section's file offset and size, read here
    // for the name table.
    if (!ReadAt(file, qFromLittleEndian<quint64>(strtab + 0x18), qFromLittleEndian<quint64>(strtab + 0x20), names))
        return fail(ENODATA);
    for (quint16 i = 0; i < shnum; ++i) {
        const uchar *s = section(i);
        const quint32 nameAt = qFromLittleEndian<quint32>(s);
        // The name offset comes from the file, so it is checked to leave room for the whole name
        // and its NUL before memcmp reads.
        if (quint64(nameAt) + sizeof kSectionName > quint64(names.size())
            || std::memcmp(names.constData() + nameAt, kSectionName, sizeof kSectionName) != 0)
            continue;
        // The first section with that name is returned; a later one is never looked at.
        if (!ReadAt(file, qFromLittleEndian<quint64>(s + 0x18), qFromLittleEndian<quint64>(s + 0x20), block))
            return fail(ENODATA);
        return true;
    }
    // A file with no section of that name gets ENODATA, the same code as a malformed table.
    return fail(ENODATA);
}

TEXEVersionData GetEXEVersionData(const QString &fileName)
{
    QByteArray block;
    int error = 0;
    // Each failing path of ReadVersionBlock sets error, so the exception always carries a code.
    if (!ReadVersionBlock(fileName, block, &error))
        throw EOSError::FromErrno(error);
    const QHash<QString, QString> values = ParseBlock(block);

    const QString translation = values.value(QStringLiteral("\\VarFileInfo\\Translation"));
    // Language and code page, two 16-bit numbers as "LLLL CCCC" in hexadecimal.
    const QStringList parts = translation.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool okLang = false;
    bool okPage = false;
    // Fewer than two parts leave both ok flags false, so the check below throws.
    const uint lang = parts.size() >= 2 ? parts[0].toUInt(&okLang, 16) : 0;
    const uint page = parts.size() >= 2 ? parts[1].toUInt(&okPage, 16) : 0;
    if (!okLang || !okPage || lang > 0xFFFF || page > 0xFFFF)
        throw EOSError::FromErrno(ENODATA);
    // Each number is padded to four lower-case hex digits: "A 1" gives the prefix
    // \StringFileInfo\000a0001\, whatever case the translation text used.
    const QString prefix = QStringLiteral("\\StringFileInfo\\%1%2\\")
                               .arg(lang, 4, 16, QLatin1Char('0'))
                               .arg(page, 4, 16, QLatin1Char('0'));

    TEXEVersionData data;
    const struct {
        const char *key;
        QString TEXEVersionData::*field;
    } fields[] = {
        {"CompanyName", &TEXEVersionData::CompanyName},
        {"FileDescription", &TEXEVersionData::FileDescription},
        {"FileVersion", &TEXEVersionData::FileVersion},
        {"InternalName", &TEXEVersionData::InternalName},
        {"LegalCopyright", &TEXEVersionData::LegalCopyright},
        {"LegalTrademarks", &TEXEVersionData::LegalTrademarks},
        {"OriginalFileName", &TEXEVersionData::OriginalFileName},
        {"ProductName", &TEXEVersionData::ProductName},
        {"ProductVersion", &TEXEVersionData::ProductVersion},
        {"Comments", &TEXEVersionData::Comments},
        {"PrivateBuild", &TEXEVersionData::PrivateBuild},
        {"SpecialBuild", &TEXEVersionData::SpecialBuild},
    };
    // Fields missing under the prefix keep their empty default.
    for (const auto &f : fields) {
        const auto it = values.constFind(prefix + QLatin1String(f.key));
        if (it != values.constEnd())
            data.*f.field = *it;
    }
    return data;
}

} // namespace sprout
