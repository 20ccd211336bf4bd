#pragma once

// A small INI file with the semantics of the Windows profile functions, in UTF-8:
//   [Section]
//   Key=Value
// Sections and keys are matched ignoring letter case and surrounding blanks; the first of duplicate keys
// wins; a value loses its surrounding blanks and one pair of surrounding quotes when read; lines starting
// with ";" are comments; lines before the first section belong to no section. A missing key reads as the
// default (empty). Writing keeps every other line of the file as it was: a known key is replaced in place, a
// new key goes after the last entry of its section, a new section at the end of the file.
//
// Each write goes to disk at once, through WriteFileAtomically. A file that exists but cannot be read is
// never overwritten: writes then fail.

#include <QPair>
#include <QString>
#include <QStringList>

namespace sprout {

class TIniFile {
public:
    explicit TIniFile(const QString &fileName);

    QString FileName() const { return fFileName; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;

    // Keys of one section in one save: a program stopped part-way leaves the file with all of them or with
    // none. False (reason in LastError) when the file could not be written. Line breaks in a value become
    // blanks: a value is one line, and must never add keys of its own. A value with blanks at either end or
    // inside a pair of quotes is written quoted, so that it reads back as it was.
    bool WriteStrings(const QString &section, const QList<QPair<QString, QString>> &keyValues);

    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const; // the keys, in file order

    QString LastError() const { return fLastError; }

private:
    struct TLine {
        QString text;    // as in the file
        QString section; // for a section header: its name
        QString key;     // for an entry: its key (trimmed)
        QString value;   // for an entry: its value as read
        enum Kind { Other, Section, Entry } kind = Other;
        // A line read from the file is written back as these bytes, so text in another encoding (an old
        // ANSI file) survives a write elsewhere in the file.
        bool fromFile = false;
        QByteArray bytes;
    };

    void Load();
    bool Save();
    void SetString(const QString &section, const QString &key, const QString &value); // in memory only
    static TLine ParseLine(const QString &text);
    qsizetype FindSection(const QString &section) const;             // index of its header line or -1
    qsizetype SectionEnd(qsizetype header) const;                    // index of the next header or size
    qsizetype FindKey(const QString &section, const QString &key) const;

    QString fFileName;
    QList<TLine> fLines;
    bool fReadable = true;
    QString fLastError;
};

} // namespace sprout
