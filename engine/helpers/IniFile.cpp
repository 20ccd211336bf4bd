/*
 * Keeps an INI file as an ordered list of lines, so edits leave comments, blank lines and order in
 * place. Load reads the raw bytes and turns each line into a TLine that ParseLine classifies as a
 * section header, a key=value entry or other text. Lookups walk that list and match names without
 * regard to case. SetString replaces or inserts a line in memory only; Save writes the whole list
 * back through an atomic file write. A file that exists but could not be read blocks Save, so it
 * is not overwritten with less than it held.
 */
#include "engine/helpers/IniFile.h"

#include "platform/files/SafeFile.h"

#include <QFileInfo>

namespace sprout {

namespace {

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Removes one pair of matching single or double quotes; a lone quote or a mismatched pair is kept.
QString Unquoted(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

QString OneLine(QString value)
{
    // CRLF is replaced first so it becomes one space rather than two; without these replacements a
    // value could split into extra lines of the file.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// A value is read back with its surrounding blanks and one pair of enclosing quotes taken off; one that would
// lose either is written inside a pair of double quotes, which reading takes off again, so 'Tomato' or
// " Tomato " comes back as it was.
QString Storable(const QString &value)
{
    const bool blankEdged = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    return blankEdged || Unquoted(value).size() != value.size() ? QLatin1Char('"') + value + QLatin1Char('"')
                                                                  : value;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : fFileName(fileName) { Load(); }

// Blank lines, ';' lines, a bracket with no closing one and a line with no usable '=' stay
// unclassified but keep their text for saving.
TIniFile::TLine TIniFile::ParseLine(const QString &text)
{
    TLine line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return line;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = TLine::Section;
            line.section = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // eq > 0 rejects a line that starts with '=', which would have an empty key.
    if (eq > 0) {
        line.kind = TLine::Entry;
        line.key = t.left(eq).trimmed();
        line.value = Unquoted(t.mid(eq + 1).trimmed());
    }
    return line;
}

void TIniFile::Load()
{
    fLines.clear();
    const QFileInfo info(fFileName);
    // A missing file leaves the list empty; fReadable is not changed here.
    if (!info.exists())
        return;
    QByteArray bytes;
    if (!ReadWholeFile(fFileName, bytes, &fLastError)) {
        fReadable = false;
        return;
    }
    // A UTF-8 byte order mark is dropped and is not written back by Save.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Split as bytes: each line keeps its own bytes for writing back.
    QList<QByteArray> lines = bytes.split('\n');
    // The empty piece after a final newline is dropped so saving does not add a blank line on each
    // round trip; the "\r" before each newline is cut too, so Save writes LF endings.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
        TLine line = ParseLine(QString::fromUtf8(l));
        line.fromFile = true;
        line.bytes = std::move(l);
        fLines.append(std::move(line));
    }
}

bool TIniFile::Save()
{
    if (!fReadable) {
        fLastError = QStringLiteral(u"%1: файл не удалось прочитать, поэтому он не перезаписан").arg(fFileName);
        return false;
    }
    QByteArray bytes;
    for (const TLine &l : fLines) {
        // Lines read from disk go back byte for byte, even if they were not valid UTF-8; other
        // lines are encoded from their text.
        bytes += l.fromFile ? l.bytes : l.text.toUtf8();
        bytes += '\n';
    }
    return WriteFileAtomically(fFileName, bytes, &fLastError);
}

qsizetype TIniFile::FindSection(const QString &section) const
{
    const QString name = section.trimmed();
    // Only the first header with the name counts, so FindKey and ReadSection never search a
    // repeated section later in the file.
    for (qsizetype i = 0; i < fLines.size(); ++i)
        if (fLines[i].kind == TLine::Section && SameName(fLines[i].section, name))
            return i;
    return -1;
}

qsizetype TIniFile::SectionEnd(qsizetype header) const
{
    // Returns the index of the next header, or the list size when the section runs to the end.
    qsizetype i = header + 1;
    while (i < fLines.size() && fLines[i].kind != TLine::Section)
        ++i;
    return i;
}

qsizetype TIniFile::FindKey(const QString &section, const QString &key) const
{
    const qsizetype header = FindSection(section);
    if (header < 0)
        return -1;
    const QString name = key.trimmed();
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (fLines[i].kind == TLine::Entry && SameName(fLines[i].key, name))
            return i;
    return -1;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype i = FindKey(section, key);
    return i < 0 ? defaultValue : fLines[i].value;
}

void TIniFile::SetString(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    const QString line = keyName + QLatin1Char('=') + Storable(OneLine(value));
    const qsizetype existing = FindKey(sectionName, keyName);
    if (existing >= 0) {
        // The whole line is replaced, so only the first matching key in the section changes and
        // its original spacing is lost.
        fLines[existing] = ParseLine(line);
    } else {
        qsizetype header = FindSection(sectionName);
        if (header < 0) {
            // A new section is separated from earlier content by one blank line unless the last
            // line is already blank.
            if (!fLines.isEmpty() && !fLines.back().text.trimmed().isEmpty())
                fLines.append(ParseLine(QString()));
            fLines.append(ParseLine(QLatin1Char('[') + sectionName + QLatin1Char(']')));
            header = fLines.size() - 1;
        }
        // After the section's last non-blank line, so a blank line before the next section stays there.
        qsizetype at = SectionEnd(header);
        // For lines "[A]", "x=1", "", "[B]", SectionEnd is 3, the walk back stops at 2, and the
        // new entry lands right after "x=1".
        while (at > header + 1 && fLines[at - 1].text.trimmed().isEmpty())
            --at;
        fLines.insert(at, ParseLine(line));
    }
}

bool TIniFile::WriteStrings(const QString &section, const QList<QPair<QString, QString>> &keyValues)
{
    // Every key is set before a single Save; if Save fails, the in-memory lines still hold the new
    // values.
    for (const auto &[key, value] : keyValues)
        SetString(section, key, value);
    return Save();
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    // A header that appears more than once is listed once, with the spelling of its first
    // occurrence.
    for (const TLine &l : fLines)
        if (l.kind == TLine::Section && !names.contains(l.section, Qt::CaseInsensitive))
            names.append(l.section);
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const qsizetype header = FindSection(section);
    if (header < 0)
        return keys;
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (fLines[i].kind == TLine::Entry && !keys.contains(fLines[i].key, Qt::CaseInsensitive))
            keys.append(fLines[i].key);
    return keys;
}

} // namespace sprout
