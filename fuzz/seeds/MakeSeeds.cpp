// Seed files for the fuzz targets, made by the program's own writers. A leading mode byte is 0 where the
// target reads the bytes as they are, 1 where it adds the header itself (see each target).

#include "engine/encoding/DynArray.h"
#include "engine/helpers/IniFile.h"
#include "engine/store/ChartMemory.h"
#include "engine/store/GalleryMemory.h"
#include "engine/store/SchemesMemory.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "platform/edits/NumberText.h"
#include "platform/os/HandOver.h"
#include "platform/diagram/Diagram.h"
#include "platform/grid/GridModel.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichPageFormat.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "ui/main/ProjectLists.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <zlib.h>

using namespace sprout;

namespace {

// Set once in main from the only argument, before any seed function runs, because every Put builds
// its folder from it. While it is still empty, Put would write under "/<target>/corpus".
QString gRoot;

// Writes one seed as <root>/<target>/corpus/<name>, making the folders as needed and replacing any
// file of that name. A failed open or a short write ends the whole program with status 1, so a run
// never leaves a corpus partly written without saying so.
void Put(const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString dir = gRoot + QLatin1Char('/') + target + QStringLiteral("/corpus");
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Prepends the one mode byte that each target reads before its input, e.g. Mode(1, "ab") gives the
// three bytes 1, 'a', 'b'.
QByteArray Mode(char mode, const QByteArray &bytes) { return QByteArray(1, mode) + bytes; }

// Builds the calendar seeds: one plain event with custom fields, one all-day event, and one
// repeating event for each recurrence kind. Each kind sets a different field: weekly has week
// days, monthly the day number 31, daily a count of 10, and yearly an end.
void CalendarSeeds()
{
    TSchedulerStorage storage;
    TSchedulerEvent plain = storage.CreateEvent();
    plain.Start = 45000.25;
    plain.Finish = 45000.5;
    plain.Caption = QStringLiteral(u"Полив");
    plain.Message = QStringLiteral("tomatoes");
    plain.SetCustomField(QStringLiteral("IconIndex"), 3);
    plain.SetCustomField(QStringLiteral("uid"), QStringLiteral("abc"));
    storage.PostEvent(plain);
    TSchedulerEvent allDay = storage.CreateEvent();
    allDay.Start = 45001;
    allDay.Finish = 45002;
    allDay.AllDayEvent = true;
    allDay.LabelColor = 0x0000ff;
    storage.PostEvent(allDay);
    // All four kinds go through the same loop, so each kind is written with the same start and
    // finish and differs only in its recurrence.
    const TRecurrenceKind kinds[] = {TRecurrenceKind::Daily, TRecurrenceKind::Weekly, TRecurrenceKind::Monthly,
                                     TRecurrenceKind::Yearly};
    for (TRecurrenceKind kind : kinds) {
        TSchedulerEvent e = storage.CreateEvent();
        e.Start = 45003.5;
        e.Finish = 45003.75;
        TSchedulerRecurrence rec;
        rec.Kind = kind;
        rec.Periodicity = 2;
        rec.WeekDays = kind == TRecurrenceKind::Weekly ? 0x15 : 0;
        rec.DayNumber = kind == TRecurrenceKind::Monthly ? 31 : 0;
        // Only the daily event gets a count; the others get -1.
        rec.Count = kind == TRecurrenceKind::Daily ? 10 : -1;
        if (kind == TRecurrenceKind::Yearly)
            rec.Until = 46000;
        e.Recurrence = rec;
        storage.PostEvent(e);
    }
    // Serialized once, so the whole-file seed and the payload seed hold the same events.
    const QByteArray file = storage.Serialize();
    Put(QStringLiteral("calendar"), QStringLiteral("events-file"), Mode(0, file));
    // Drops the first 20 bytes of the file, and mode 1 tells the target to add its own header to
    // what is left.
    Put(QStringLiteral("calendar"), QStringLiteral("events-payload"), Mode(1, file.mid(20)));
    // A storage with no events posted still yields a file, and that file covers the empty case.
    Put(QStringLiteral("calendar"), QStringLiteral("empty-file"), Mode(0, TSchedulerStorage().Serialize()));
}

// Recovers the uncompressed page data from an encoded page. The data length is read big-endian at
// offset 12, and the zlib stream runs from offset 16 to the end, which is the layout the richpage
// target builds in WithHeader. The buffer is sized to exactly that length, so a stream that does
// not fit makes uncompress fail, and the program then exits with status 1.
QByteArray Inflated(const QByteArray &page)
{
    const quint32 length = qFromBigEndian<quint32>(page.constData() + 12);
    QByteArray data(qsizetype(length), Qt::Uninitialized);
    uLongf size = length;
    if (uncompress(reinterpret_cast<Bytef *>(data.data()), &size,
                   reinterpret_cast<const Bytef *>(page.constData() + 16), uLong(page.size() - 16))
        != Z_OK)
        std::exit(1);
    return data;
}

// Makes a page that uses several document features in one file: a paragraph, bold coloured text, a
// disc list, a table with merged cells, a framed block, an embedded PNG, and twips as the unit.
void RichPageSeeds()
{
    TRichDocument doc;
    doc.AppendParagraph(QStringLiteral(u"Рассада"));
    QTextCursor cursor(doc.Document());
    // Every moveTo End before a table, frame or picture places the next insert after what came
    // before. Without it the insert would land inside the list or the table.
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 10, 10));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("bold"), bold);
    cursor.insertList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
    cursor.movePosition(QTextCursor::End);
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    QTextTable *table = cursor.insertTable(2, 3, tableFormat);
    // Merges the first two cells of row 0, so the saved page carries a cell span.
    table->mergeCells(0, 0, 1, 2);
    table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("cell"));
    cursor.movePosition(QTextCursor::End);
    QTextFrameFormat frameFormat;
    frameFormat.setBorder(2);
    cursor.insertFrame(frameFormat)->firstCursorPosition().insertText(QStringLiteral("frame"));
    cursor.movePosition(QTextCursor::End);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    doc.InsertPicture(cursor, png);
    doc.SetDocumentUnit(TRichDocumentUnit::Twips);
    const QByteArray page = EncodeRichPage(doc);
    Put(QStringLiteral("richpage"), QStringLiteral("page-file"), Mode(0, page));
    // The same page twice: as the whole encoded file with mode 0, and as its inflated data with
    // mode 1, for the target to compress and wrap again.
    Put(QStringLiteral("richpage"), QStringLiteral("page-data"), Mode(1, Inflated(page)));
    TRichDocument empty;
    const QByteArray emptyPage = EncodeRichPage(empty);
    // An empty document's data covers the smallest tree the decoder accepts.
    Put(QStringLiteral("richpage"), QStringLiteral("empty-data"), Mode(1, Inflated(emptyPage)));
}

// Gives a master view and a detail view five columns each, then sets values away from their
// defaults, so the layout bytes carry each setting: column order, a hidden column, a width, and a
// sort order on both views.
void GridSeeds()
{
    TGridTableView master(QStringLiteral("cxGridTimetable"));
    TGridTableView detail(QStringLiteral("detail"));
    for (int i = 0; i < 5; ++i) {
        TGridColumn column;
        column.Name = QStringLiteral("col") + QString::number(i);
        // Column 3 is marked not stored in the layout, so the seed includes a column that the
        // layout leaves out.
        column.StoredInLayout = i != 3;
        master.AddColumn(column);
        column.Name = QStringLiteral("det") + QString::number(i);
        detail.AddColumn(column);
    }
    master.SetDetailView(&detail);
    master.SetColumnOrder({4, 2, 0, 1, 3});
    master.SetColumnVisible(1, false);
    master.SetColumnWidth(2, 120);
    master.SetSorting(2, TGridSortOrder::Descending);
    detail.SetSorting(0, TGridSortOrder::Ascending);
    Put(QStringLiteral("gridlayout"), QStringLiteral("master-detail"), master.LayoutBytes());
    // A fresh view with no columns added, so its layout holds no column settings.
    Put(QStringLiteral("gridlayout"), QStringLiteral("designed"), TGridTableView(QStringLiteral("v")).LayoutBytes());
}

// Reads back a file that one of the program's writers has just made; a file that cannot be opened
// ends the program with status 1.
QByteArray ReadBack(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::exit(1);
    return file.readAll();
}

// Writes the first INI seed with the program's own writer, then copies the file as written.
void IniSeeds(const QString &scratch)
{
    const QString path = scratch + QStringLiteral("/project.ini");
    // Removed first so the writer starts from no file, and the seed holds just the two sections
    // written here.
    QFile::remove(path);
    TIniFile ini(path);
    ini.WriteStrings(QStringLiteral("Project"), {{QStringLiteral("Name"), QStringLiteral(u"Огород 2026")},
                                                 {QStringLiteral("Version"), QStringLiteral("690")}});
    ini.WriteStrings(QStringLiteral("Options"), {{QStringLiteral("ShowMoon"), QStringLiteral("1")},
                                                 {QStringLiteral("Quoted"), QStringLiteral("\" spaced \"")},
                                                 {QStringLiteral("Color"), QStringLiteral("$00FF00")}});
    Put(QStringLiteral("inifile"), QStringLiteral("project"), ReadBack(path));
    // Written by hand to hold what the writer never produces: a byte-order mark, CRLF ends, a
    // comment, a key before any section, blanks around a key and value, a key repeated in another
    // case, and a section name with blanks that differs from "A" only in case. The inifile target
    // skips its line check for such input.
    Put(QStringLiteral("inifile"), QStringLiteral("comments-crlf"),
        QByteArray("\xEF\xBB\xBF; comment\r\nloose=1\r\n[A]\r\nk = v \r\nK=dup\r\n\r\n[ a ]\r\nx=0x1F\r\n"));
}

void PathListSeeds(const QString &scratch)
{
    const QString path = scratch + QStringLiteral("/recent.txt");
    WritePathList(path, {QStringLiteral(u"/home/user/Документы/Огород.sproj"), QStringLiteral("/tmp/b.sproj")});
    Put(QStringLiteral("pathlist"), QStringLiteral("recent"), ReadBack(path));
    // Built by hand as UTF-16 with a leading U+FEFF and CRLF line ends. The bytes are copied
    // straight from QString's memory, so they are in the host's byte order.
    const QString utf16 = QStringLiteral(u"\uFEFF/a/Сад.sproj\r\n/b.sproj\r\n");
    Put(QStringLiteral("pathlist"), QStringLiteral("utf16"),
        QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2));
}

// The first byte of a scheme seed: bit 0 as for the other targets, the rest the kind of file.
void DiagramSeeds()
{
    // Builds a scheme with a layer, two blocks joined by a straight and a curved line, a picture,
    // a gradient, and a group. The order of steps matters: only block a is selected when the layer
    // and gradient are set, and both blocks are then grouped.
    TDiagram d;
    d.AddLayer(QStringLiteral(u"Грядки"));
    const qint32 a = d.AddBlock(TDiagramShape::RoundRect, QRectF(10, 10, 120, 60), QStringLiteral(u"Томаты"));
    const qint32 b = d.AddBlock(TDiagramShape::Ellipse, QRectF(200, 30, 90, 90), QStringLiteral(u"Огурцы"));
    TLineEnd atA, atB;
    atA.Block = a;
    atB.Block = b;
    d.AddLine(TLineKind::Side, atA, atB);
    d.AddLine(TLineKind::Curve, atB, atA);
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    d.SetPicture(b, png);
    d.Select({a});
    d.SetLayerOfSelection(QStringLiteral(u"Грядки"));
    d.SetProperty(TDiagramProperty::Gradient, int(TGradientKind::Radial));
    d.Select({a, b});
    d.Group();
    // Saved before SelectAll, so the scheme file holds the grouped blocks without any selection
    // change made for the copy.
    const QByteArray scheme = d.SaveToBytes();
    d.SelectAll();
    const QByteArray fragment = d.CopySelection();
    const QByteArray block = EncodeDiagram(d.Content(), TDiagramFileKind::LibraryBlock);
    Put(QStringLiteral("diagram"), QStringLiteral("scheme-file"), Mode(0, scheme));
    // Drops the first kDiagramHeaderSize bytes; bit 0 of the mode asks the target to add the
    // header again.
    Put(QStringLiteral("diagram"), QStringLiteral("scheme-body"), Mode(1, scheme.mid(kDiagramHeaderSize)));
    Put(QStringLiteral("diagram"), QStringLiteral("empty-body"), Mode(1, TDiagram().SaveToBytes().mid(kDiagramHeaderSize)));
    Put(QStringLiteral("diagram"), QStringLiteral("block-file"), Mode(2, block));
    // By the rule in the comment above: mode 2 leaves bit 0 clear with kind 1, and mode 5 sets bit
    // 0 with kind 2.
    Put(QStringLiteral("diagram"), QStringLiteral("fragment-body"), Mode(5, fragment.mid(kDiagramHeaderSize)));
}

// A journal as the program makes it: devices, fertilisers, plants with feedings, reminders, photos, notes,
// a recipe; and an empty one.
void JournalSeeds()
{
    TSproutholdJournalMemory journal;
    // Asks for 4 days; the loop below indexes DayItems[0] to DayItems[3], so it needs at least
    // that many.
    journal.NewProject(QStringLiteral(u"Огород"), 46000.0, 4);
    journal.AddDevice(QStringLiteral(u"Лампа"), 250);
    journal.AddDevice(QStringLiteral(u"Насос"), 40);
    journal.AddSoil(QStringLiteral(u"Азот"), QStringLiteral(u"мл"));
    journal.AddSoil(QStringLiteral(u"Калий"), QStringLiteral(u"г"));
    journal.AddPlant(QStringLiteral(u"Томат"), QStringLiteral(u"Мочковатая"), 46000.0, 46004.0,
                     QStringLiteral(u"Вегетация"), 0);
    journal.AddPlant(QStringLiteral(u"Огурец"), QString(), 46001.0, 46003.0, QStringLiteral(u"Цветение"), 2);
    TReportSoilItems amounts(3);
    for (uint32_t d = 0; d < 4; ++d) {
        TDayItem &day = journal.ilVerdello[0].DayItems[d];
        day.ReportNote = QStringLiteral(u"Полив, день %1").arg(d + 1);
        day.ReportTemperature = QStringLiteral("24");
        day.ReportRh = QStringLiteral("55");
        day.ReportCO2 = QStringLiteral("800");
        journal.SetDeviceReportWork(0, d, 1080, true);
        // Device 1 runs 30 * d on even days only: 0, 30, 60, 90, switched on for d = 0 and 2.
        journal.SetDeviceReportWork(1, d, 30 * d, d % 2 == 0);
        journal.AddRemind(d, QStringLiteral(u"Подкормка"), quint16(d), QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
        journal.AddPhoto(d, QStringLiteral("%1.jpg").arg(d + 1));
        for (uint32_t p = 0; p < 2; ++p) {
            for (uint32_t k = 0; k < 3; ++k)
                amounts[k].Weight = (d + p + k) % 4 * 0.25L;
            journal.AddPlantStuff(p, d, amounts, QStringLiteral("6.2"), QStringLiteral("1.4"), QStringLiteral("21"), false);
        }
    }
    // Copies the plant-0 item of day 1 that AddPlantStuff made above, so the recipe is a real
    // feeding under another name.
    TReportPlantItem recipe = journal.ilVerdello[0].DayItems[1].ReportPlantItems[0];
    recipe.Name = QStringLiteral(u"Рецепт");
    journal.ilVerdello[0].TemplateStuffItems.append(recipe);
    Put(QStringLiteral("journalload"), QStringLiteral("garden"), SaveProjects(journal.ilVerdello));
    TSproutholdJournalMemory empty;
    // A one-day project with nothing else added is the smallest journal the writer makes.
    empty.NewProject(QStringLiteral("Empty"), 46000.0, 1);
    Put(QStringLiteral("journalload"), QStringLiteral("one-day"), SaveProjects(empty.ilVerdello));
}

// The first byte picks the store: 0 gallery.dat, 1 charts.dat, 2 schemes.dat.
void StoreSeeds()
{
    // Two photos share one album name, and the video goes to the default album.
    TSproutholdGallery gallery;
    gallery.AddMediaFile(QStringLiteral("1.jpg"), QStringLiteral(u"Рассада"));
    gallery.AddMediaFile(QStringLiteral("2.png"), QStringLiteral(u"Рассада"));
    gallery.AddMediaFile(QStringLiteral("3.mp4"), DefaultAlbumName());
    Put(QStringLiteral("stores"), QStringLiteral("gallery"), Mode(0, SaveArray(gallery.Gallery)));
    TSproutholdChartMemory charts;
    charts.AddChart(QStringLiteral(u"Рост"), 250, 30);
    charts.AddSerie(0, QStringLiteral(u"Томат"), 0x0000FF);
    charts.AddSerie(0, QStringLiteral(u"Огурец"), 0x00FF00);
    for (int x = 0; x < 5; ++x) {
        charts.AddPoint(0, 0, 10.5L * x, x);
        charts.AddPoint(0, 1, 7.25L * x, 2 * x);
    }
    // A second chart with zero values and no series, next to a filled one.
    charts.AddChart(QStringLiteral(u"Пустой"), 0, 0);
    Put(QStringLiteral("stores"), QStringLiteral("charts"), Mode(1, SaveArray(charts.Charts)));
    TSproutholdSchemes schemes;
    schemes.AddScheme(QStringLiteral(u"Грядки"), QStringLiteral("1.sch"));
    schemes.AddScheme(QStringLiteral(u"Теплица"), QStringLiteral("2.sch"));
    Put(QStringLiteral("stores"), QStringLiteral("schemes"), Mode(2, SaveArray(schemes.Schemes)));
}

// The first byte is where the target cuts the message short.
void HandOverSeeds()
{
    // The target cuts at data[0] % (message size + 1). Mode 20 therefore cuts this long message
    // after 20 bytes, past the 12-byte minimum that the target requires of any complete message.
    Put(QStringLiteral("handover"), QStringLiteral("project"),
        Mode(20, EncodeHandOverMessage(1, QStringLiteral(u"/home/ира/Документы/Sprouthold/Томаты 2026.spproject"))));
    // Mode 3 cuts inside the header: 3 is less than 12.
    Put(QStringLiteral("handover"), QStringLiteral("other-kind"), Mode(3, EncodeHandOverMessage(7, QStringLiteral("x"))));
    // Mode 0 gives the empty prefix; the message carries an empty text.
    Put(QStringLiteral("handover"), QStringLiteral("empty"), Mode(0, EncodeHandOverMessage(1, QString())));
}

// The first byte picks the locale (0 Russian, 1 C, 2 English; +0x80 for UTF-16 text).
void NumberSeeds()
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    int n = 0;
    // Numbers the files n1, n2, and so on in call order, so each seed gets its own name.
    const auto put = [&n](char mode, const QString &text) {
        Put(QStringLiteral("numbertext"), QStringLiteral("n%1").arg(++n), Mode(mode, text.toUtf8()));
    };
    put(0, FormatExtended(1.5L, 2, false, ru));
    put(0, FormatExtended(1234567.125L, 3, true, ru));
    put(0, FormatExtended(-2.5e20L, 4, false, ru));
    put(0, FormatGridFloat(0.1));
    put(1, FormatExtended(1e-5L, 8, false, QLocale::c()));
    // Written by hand for mode 2: a comma in English text, which a reader may take as a group
    // mark.
    put(2, QStringLiteral("1,500"));
    // Blanks around the number and an exponent, which no formatter above writes.
    put(0, QStringLiteral(" -7e3 "));
    const QString utf16 = FormatExtended(42.75L, 2, true, ru);
    Put(QStringLiteral("numbertext"), QStringLiteral("utf16"),
        Mode(char(0x80), QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)));
}

// Encodes one image through QImageWriter. A quality of -1 leaves the writer's default, and
// progressive scan is off unless asked for. A format that cannot be written ends the program, so a
// missing image plugin shows up as an error and not as a silent gap in the corpus.
QByteArray Encoded(const QImage &image, const char *format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot encode a %s picture\n", format);
        std::exit(1);
    }
    return bytes;
}

// Builds one PNG chunk: a big-endian length of the data alone, the four type letters, the data,
// then the zlib CRC-32 over type and data.
QByteArray PngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
                          crc.data());
    return chunk + body + crc;
}

// A PNG of the given size with its first rows, all black (and clear, in colour), packed into a few kilobytes:
// one bit a pixel in grey, four bytes in colour with alpha.
QByteArray BlackPng(quint32 width, quint32 height, qsizetype rowsGiven, bool colour)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = colour ? 8 : 1; // bit depth
    header[9] = colour ? 6 : 0; // RGBA or grey
    // Grey at one bit a pixel takes (width + 7) / 8 bytes a row; for example, 65535 gives 8192.
    // Colour with alpha takes 4 bytes a pixel.
    const qsizetype rowBytes = colour ? qsizetype(width) * 4 : qsizetype((width + 7) / 8);
    // Each row starts with a filter byte, hence 1 + rowBytes, and all bytes are zero. Only
    // rowsGiven rows are stored, however tall the header says the picture is.
    const QByteArray rows(rowsGiven * (1 + rowBytes), '\0');
    // For 2048 colour rows this is 2048 * 8193 = 16,779,264 zero bytes. At level 9 they compress
    // to a small fraction of that.
    QByteArray packed(qsizetype(compressBound(uLong(rows.size()))), '\0');
    uLongf length = uLongf(packed.size());
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &length, reinterpret_cast<const Bytef *>(rows.constData()),
                  uLong(rows.size()), 9) != Z_OK)
        std::exit(1);
    packed.resize(qsizetype(length));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", packed)
        + PngChunk("IEND", {});
}

// A JPEG with an Exif orientation tag, as cameras leave a photo taken upright: 6, turn right to show.
QByteArray JpegTurned(const QByteArray &jpeg)
{
    const QByteArray exif = QByteArray::fromHex("ffe10022" "457869660000"   // APP1, "Exif"
                                                "4d4d002a00000008"             // big-endian TIFF, IFD at 8
                                                "0001" "011200030000000100060000" // one entry: orientation 6
                                                "00000000");                   // no further IFD
    // Inserted right after the two-byte start-of-image marker, so the Exif segment comes before
    // every segment of the encoded picture.
    return jpeg.left(2) + exif + jpeg.mid(2);
}

// A JPEG whose frame header claims another size.
QByteArray JpegClaiming(QByteArray jpeg, quint16 width, quint16 height)
{
    // Finds the baseline frame header. A JPEG without one, such as a progressive one, ends the
    // program, so only the baseline photo is passed in.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0)
        std::exit(1);
    // After the marker come a two-byte length and one precision byte, so the height sits at +5 and
    // the width at +7, both big-endian.
    qToBigEndian<quint16>(height, jpeg.data() + frame + 5);
    qToBigEndian<quint16>(width, jpeg.data() + frame + 7);
    return jpeg;
}

// Photos as a grower's camera or a scan leaves them, in the formats the program reads most (Qt writes no
// GIF: those are written out by hand), and size bombs: headers that promise giga-pixels, and a picture of
// 4 million pixels packed into a few kilobytes.
void PictureSeeds()
{
    // A gradient, so the JPEG and PNG encoders get varying pixels and not one flat colour.
    QImage photo(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(40 + x * 4, 120 + y * 3, 60));
    // Transparent with a half-opaque diagonal, so the PNG carries alpha. Its indexed copy gives a
    // palette PNG.
    QImage leaf(12, 12, QImage::Format_ARGB32);
    leaf.fill(Qt::transparent);
    for (int i = 2; i < 10; ++i)
        leaf.setPixel(i, i, qRgba(30, 140, 40, 200));
    // Kept as well for bomb-header.jpg, which needs a baseline frame header to rewrite.
    const QByteArray jpeg = Encoded(photo, "jpeg", 80);
    const auto put = [](const char *name, const QByteArray &bytes) {
        Put(QStringLiteral("pictures"), QLatin1String(name), bytes);
    };
    put("photo.jpg", jpeg);
    put("photo-progressive.jpg", Encoded(photo, "jpeg", 60, true));
    put("photo-turned.jpg", JpegTurned(Encoded(photo, "jpeg", 70)));
    put("photo.png", Encoded(photo, "png"));
    put("leaf-alpha.png", Encoded(leaf, "png"));
    put("leaf-indexed.png", Encoded(leaf.convertToFormat(QImage::Format_Indexed8), "png"));
    // One transparent pixel; and an animation of two frames, one pixel each.
    const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    put("pixel.gif", gif);
    put("frames.gif", QByteArray::fromHex("47494638396102000100800000ffffff000000"
                                          "21ff0b4e45545343415045322e300301000000"
                                          "21f90400 0a000000 2c000000000100010000 0202440100"
                                          "21f90400 0a000000 2c010000000100010000 0202440100 3b"));
    put("bomb-header.png", BlackPng(65535, 65535, 1, false));
    put("bomb-scheme-limit.png", BlackPng(8192, 8192, 1, false));
    // 2048 by 2048 is the 4 million pixels packed small. Every row is given, so a reader that
    // decodes it fully does the whole work.
    put("bomb-packed.png", BlackPng(2048, 2048, 2048, true));
    put("bomb-header.jpg", JpegClaiming(jpeg, 65500, 65500));
    // A copy of the one-pixel GIF with its size fields set to 0xffff in little-endian, the byte
    // order GIF uses.
    QByteArray gifBomb = gif;
    qToLittleEndian<quint16>(0xffff, gifBomb.data() + 6); // the screen
    qToLittleEndian<quint16>(0xffff, gifBomb.data() + 8);
    qToLittleEndian<quint16>(0xffff, gifBomb.data() + 32); // the image
    qToLittleEndian<quint16>(0xffff, gifBomb.data() + 34);
    put("bomb-header.gif", gifBomb);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application exists, so the seeds can be made with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication is made, so options that Qt takes from the command line are
    // not counted.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <fuzz folder>\n");
        return 2;
    }
    gRoot = QString::fromLocal8Bit(argv[1]);
    // A folder of this process's own, named by its id, so runs made at the same time do not write
    // each other's INI and path-list files. It is removed only when main returns normally; an
    // std::exit path leaves it behind.
    const QString scratch = QDir::tempPath() + QStringLiteral("/sprout-seeds-") + QString::number(getpid());
    QDir().mkpath(scratch);
    // Each function writes only its own targets' folders, so the order only has to come after
    // gRoot is set.
    CalendarSeeds();
    RichPageSeeds();
    GridSeeds();
    IniSeeds(scratch);
    PathListSeeds(scratch);
    DiagramSeeds();
    JournalSeeds();
    StoreSeeds();
    HandOverSeeds();
    NumberSeeds();
    PictureSeeds();
    QDir(scratch).removeRecursively();
    return 0;
}
