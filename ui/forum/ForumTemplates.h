#pragma once
// The forum export's templates: the two built-in ones, the comma text that a multi-line field is kept in,
// the twenty editable fields by name, and the shared file templates.dat.
//
// Comma text: the lines joined by ","; a line holding a comma, a double quote, a space or any character
// from code 0 to 32 is written in double quotes with inner quotes doubled, other lines (and empty ones)
// bare; a list of exactly one empty line is written as two double quotes. Reading splits at commas and at
// unquoted blanks and control characters and skips the blanks between items, so every list written reads
// back unchanged.

#include "engine/types/Types.h"

#include <QString>
#include <QStringList>

namespace sprout {

QString ListToCommaText(const QStringList &lines);
QStringList CommaTextToList(const QString &text);

// One editable field of a template: its member, the editor that shows it, whether the editor holds several
// lines (kept as comma text in the field) and the caption of the editor's group on the form.
struct TTemplateFieldInfo
{
    QString TGrowJournalExportTemplate::*Field;
    const char *Editor;
    bool MultiLine;
    const char16_t *Caption;
};

// The twenty fields after TemplateName, in the record's order.
constexpr int kTemplateFieldCount = 20;
const TTemplateFieldInfo *TemplateFields();

// The built-in templates: list item 0 (journal and feeding table) and item 1 (pictures only).
TGrowJournalExportTemplate DefaultExportTemplate();
TGrowJournalExportTemplate PicturesOnlyExportTemplate();
QString DefaultTemplateCaption();
QString PicturesOnlyTemplateCaption();

// templates.dat beside the projects folder: the folder's path (no trailing separator) directly followed by
// the file name.
QString TemplatesFilePath(const QString &defaultProjectsPath);

} // namespace sprout
