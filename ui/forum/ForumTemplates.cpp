/*
 * Converts between string lists and a comma text, and supplies the template tables and built-in
 * templates of the forum export. Each template field that holds several lines is stored as one
 * comma text, where an item is quoted when it has a blank, control character, quote or comma. The
 * field table links each template member to its editor name and caption. The default template
 * fills every field, the pictures-only one just those its day text reaches, and the templates file
 * is named from the projects folder.
 */
#include "ui/forum/ForumTemplates.h"

namespace sprout {
namespace {

// Quoting is needed wherever an unquoted read would stop or skip: at any code up to 32 and at a
// comma. A quote is included too, because a quote at an item's start opens a quoted item when
// read.
bool NeedsQuotes(const QString &line)
{
    for (QChar c : line) {
        const char16_t u = c.unicode();
        // NUL as well: a bare NUL would end the item when read.
        if (u <= 32 || u == u'"' || u == u',')
            return true;
    }
    return false;
}

// Blanks and control characters between items; a NUL counts as one, so reading always moves on.
bool IsBlank(QChar c) { return c.unicode() <= 32; }

// Turns literal lines into the comma text a multi-line field holds; for example "a b" and "c"
// become "\"a b\",c".
QString Lines(std::initializer_list<const char16_t *> lines)
{
    QStringList list;
    for (const char16_t *line : lines)
        list.append(QString::fromUtf16(line));
    return ListToCommaText(list);
}

using T = TGrowJournalExportTemplate;

// One entry per template field: the member, its editor's name, a flag and the editor's caption.
// The flag is true exactly for the fields the default template builds with Lines. More
// initializers than kTemplateFieldCount would not compile.
const TTemplateFieldInfo kFields[kTemplateFieldCount] = {
    {&T::DayFormat, "cxRichEdit1", true, u"Формат отображения дня"},
    {&T::DateFormat, "cxTextEdit6", false, u"Формат отображения {day.date}"},
    {&T::BlockReminds, "cxMemo2", true, u"Формат отображения {block.day.reminds}"},
    {&T::RemindListFormat, "cxTextEdit5", false, u"Формат отображения {remind.list}"},
    {&T::BlockElectro, "cxMemo3", true, u"Формат отображения {block.day.electro}"},
    {&T::DeviceListFormat, "cxTextEdit4", false, u"Формат отображения {device.list}"},
    {&T::BlockNote, "cxMemo4", true, u"Формат отображения {block.day.note}"},
    {&T::BlockPictures, "cxMemo5", true, u"Формат отображения {block.day.pictures}"},
    {&T::PictureFormat, "cxTextEdit1", false, u"Формат {pictures}"},
    {&T::PicturePreviewFormat, "cxTextEdit7", false, u"Формат {pictures} с превью"},
    {&T::BlockSolutions, "cxMemo6", true, u"Формат отображения {block.day.solutions}"},
    {&T::SolutionListFormat, "cxTextEdit2", false, u"Формат отображения {solution.list}"},
    {&T::BlockPlants, "cxMemo7", true, u"Формат отображения {block.day.plants}"},
    {&T::PlantListFormat, "cxRichEdit3", true, u"Формат отображения {plant.list}"},
    {&T::BlockPlantSolConsum, "cxMemo8", true, u"Формат отображения {block.plant.solution.consum}"},
    {&T::PlantSolConsumListFormat, "cxTextEdit3", false, u"Формат отображения {plant.solution.consum.list}"},
    {&T::PlantSolEctdsFormat, "cxTextEdit8", false, u"Формат отображения {plant.solution.ectds}"},
    {&T::PlantSolPhFormat, "cxTextEdit9", false, u"Формат отображения {plant.solution.ph}"},
    {&T::PlantSolTemperatureFormat, "cxTextEdit10", false, u"Формат отображения {plant.solution.temperature}"},
    {&T::PlantSolWaterWeightFormat, "cxTextEdit11", false, u"Формат отображения {water.weight}"},
};

// Shared by both built-in templates; the solution item format serves both the day and the plant
// solution lists.
const char16_t *const kDateFormat = u"ddd. dd.mm.yyyy";
const char16_t *const kPictureFormat = u"[img]{picture.url}[/img]";
const char16_t *const kPicturePreviewFormat = u"[url={picture.url}][img]{picture.preview.url}[/img][/url]";
const char16_t *const kSolutionItemFormat = u"[*] {solution.name}: {solution.consum} {solution.measure}";

QString PicturesBlock() { return Lines({u"[b]Картинки[/b]", u"{pictures}"}); }

} // namespace

QString ListToCommaText(const QStringList &lines)
{
    // Without this case a single empty line would give an empty text, which reads back as no lines
    // at all; "" reads back as one empty line.
    if (lines.size() == 1 && lines.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    parts.reserve(lines.size());
    for (const QString &line : lines) {
        if (NeedsQuotes(line)) {
            QString quoted = line;
            // A quote inside an item is doubled, which the reader turns back into one.
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            parts.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
        } else {
            parts.append(line);
        }
    }
    return parts.join(QLatin1Char(','));
}

// Trace of "\"a,b\" , c,": the quoted item gives "a,b", the blanks and comma are skipped, "c" ends
// at the last comma, and that final comma adds "" to give "a,b", "c", "". An empty text gives no
// lines.
QStringList CommaTextToList(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            // A quoted item runs to the next single quote character; a doubled one stands for itself.
            ++i;
            // A quoted item with no closing quote runs to the end of the text.
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const qsizetype start = i;
            // An unquoted item stops at a blank as well as at a comma, so "a b" reads as two
            // items, "a" and "b".
            while (i < n && text[i].unicode() > 32 && text[i] != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        lines.append(item);
        skipBlanks();
        if (i < n && text[i] == u',') {
            // A comma at the very end stands for one more, empty, line.
            if (i + 1 == n)
                lines.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return lines;
}

const TTemplateFieldInfo *TemplateFields() { return kFields; }

// Every field is set here, so this template alone fills all twenty editors.
TGrowJournalExportTemplate DefaultExportTemplate()
{
    TGrowJournalExportTemplate t;
    t.TemplateName = DefaultTemplateCaption();
    t.DayFormat = Lines({u"[b]день:[/b] {day.no} [b]неделя:[/b] {day.week.no} [b]дата:[/b] {day.date} / [b]луна:[/b] "
                        u"{day.moon.illumination} освещености, фаза: {day.moon.phase}, знак: {day.moon.zodiac}",
                        u"[spoiler]", u"{block.day.reminds}", u"{block.day.electro}", u"{block.day.note}",
                        u"{block.day.pictures}", u"{block.day.solutions}", u"{block.day.plants}", u"[/spoiler]"});
    t.DateFormat = QString::fromUtf16(kDateFormat);
    t.BlockReminds = Lines({u"[b]Напоминания[/b]", u"[list={remind.count}]", u"{remind.list}", u"[/list]"});
    t.RemindListFormat = QStringLiteral(u"[*] {remind.text}");
    t.BlockElectro = Lines({u"[b]Электричество[/b]", u"общее потребление: {totalconsum}", u"[list={device.count}]",
                            u"{device.list}", u"[/list]"});
    t.DeviceListFormat = QStringLiteral(u"[*] {device.name} {device.power}, рабочее время {device.worktime}");
    t.BlockNote = Lines({u"[b]Заметка[/b]", u"{Note}"});
    t.BlockPictures = PicturesBlock();
    t.PictureFormat = QString::fromUtf16(kPictureFormat);
    t.PicturePreviewFormat = QString::fromUtf16(kPicturePreviewFormat);
    t.BlockSolutions = Lines({u"[b]Удобрения[/b]", u"[list={solution.count}]", u"{solution.list}", u"[/list]"});
    t.SolutionListFormat = QString::fromUtf16(kSolutionItemFormat);
    t.BlockPlants = Lines({u"[b]Растения[/b] ({plant.count})", u"[list]", u"{plant.list}", u"[/list]"});
    t.PlantListFormat =
        Lines({u"[*] {plant.num}. {plant.roots}, {plant.sort}, {plant.gender}, {plant.stage}, начало: {plant.bday}, "
               u"день: {plant.days} неделя: {palnt.weeks} зрелость: {plant.progress}%",
               u"{plant.solution.ectds}", u"{plant.solution.ph}", u"{plant.solution.temperature}", u"{water.weight}",
               u"{block.plant.solution.consum}"});
    t.BlockPlantSolConsum = Lines({u"[list={plant.solution.count}]", u"{plant.solution.consum.list}", u"[/list]"});
    t.PlantSolConsumListFormat = QString::fromUtf16(kSolutionItemFormat);
    t.PlantSolEctdsFormat = QStringLiteral("EC/TDS: {ectdsvalue}");
    t.PlantSolPhFormat = QStringLiteral("pH: {phvalue}");
    t.PlantSolTemperatureFormat = QStringLiteral(u"Температура: {temperaturevalue}");
    t.PlantSolWaterWeightFormat = QStringLiteral(u"Вода: {waterweightvalue} л.");
    return t;
}

// Fields not set here keep the type's default values. The day text is only the pictures block, so
// a day renders as its pictures.
TGrowJournalExportTemplate PicturesOnlyExportTemplate()
{
    TGrowJournalExportTemplate t;
    t.TemplateName = PicturesOnlyTemplateCaption();
    t.DayFormat = Lines({u"{block.day.pictures}"});
    t.DateFormat = QString::fromUtf16(kDateFormat);
    t.BlockPictures = PicturesBlock();
    t.PictureFormat = QString::fromUtf16(kPictureFormat);
    t.PicturePreviewFormat = QString::fromUtf16(kPicturePreviewFormat);
    return t;
}

QString DefaultTemplateCaption() { return QStringLiteral(u"Экспорт садового журнала и таблицы питания в BB код"); }

QString PicturesOnlyTemplateCaption() { return QStringLiteral(u"Экспорт только картинок"); }

// No separator is inserted, so the folder path must already end with one: "C:/Projects/" gives
// "C:/Projects/templates.dat".
QString TemplatesFilePath(const QString &defaultProjectsPath)
{
    return defaultProjectsPath + QStringLiteral("templates.dat");
}

} // namespace sprout
