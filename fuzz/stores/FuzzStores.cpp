// Feeds outside bytes as one store file of a project whose journal is whole: the first byte picks
// gallery.dat, charts.dat or schemes.dat, the rest is the file. The whole project loads whatever the store
// holds; the store's list fills its grid row for row; every album's filter, every chart drawn. After a
// change is saved, the file the user had is either what the store read (saved back the same) or kept
// aside, never lost.

#include "fuzz/common/FuzzProject.h"

#include "engine/encoding/DynArray.h"
#include "engine/store/GalleryMemory.h"
#include "engine/store/SchemesMemory.h"
#include "engine/store/SproutholdJournalMemory.h"

#include <cstdint>
#include <cstdlib>

using namespace sprout;

namespace {

const char *const kStores[] = {"gallery.dat", "charts.dat", "schemes.dat"};

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The journal every input's project has: two plants, a fertiliser, three days.
QByteArray Journal()
{
    static const QByteArray bytes = [] {
        TSproutholdJournalMemory journal;
        journal.NewProject(QStringLiteral("Fuzz"), 46000, 3);
        journal.AddSoil(QStringLiteral(u"Азот"), QStringLiteral(u"мл"));
        journal.AddPlant(QStringLiteral(u"Томат"), QString(), 46000, 46003, QString(), 0);
        journal.AddPlant(QStringLiteral(u"Огурец"), QString(), 46000, 46003, QString(), 1);
        return SaveProjects(journal.ilVerdello);
    }();
    return bytes;
}

// The file as it was, somewhere in the folder after the save: as it is, or set aside.
bool KeptSomewhere(const QByteArray &bytes)
{
    QDir dir(sproutfuzz::ProjectFolder());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        if (ReadFile(dir.filePath(name)) == bytes)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sproutfuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int store = data[0] % 3;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString projectFile = sproutfuzz::ProjectFile();
    sproutfuzz::CleanProjectFolder();
    sproutfuzz::PutProjectFile("journal.dat", Journal());
    sproutfuzz::PutProjectFile(kStores[store], bytes);
    const QString storePath = sproutfuzz::ProjectFolder() + QLatin1Char('/') + QLatin1String(kStores[store]);

    sproutfuzz::TWindowModels models;
    TSproutholdEngine engine;
    models.Attach(engine);
    engine.ProjectFilePath = projectFile;
    if (engine.LoadProject().IsFailed())
        std::abort(); // a store never costs the project
    if (ReadFile(storePath) != bytes)
        std::abort(); // nor does the load change it

    TEngineResult saved = TEngineResult::Done();
    switch (store) {
    case 0: {
        const QStringList albums = engine.GalleryAlbumNames();
        if (models.Albums.DataController()->RecordCount() != albums.size())
            std::abort();
        for (int a = 0; a < albums.size() && a < 64; ++a) {
            models.Albums.DataController()->SetFocusedRecordIndex(a);
            const QString filter = engine.GalleryAlbumFilter(a);
            if (filter.isEmpty())
                std::abort();
            // The album's view shows its own pictures only.
            if (filter != QLatin1String("/")) {
                QStringList own;
                for (const TMediaItem &item : engine.prjGalleryMemory->Gallery[a].MediaItems)
                    own.append(item.FileName);
                for (const QString &name : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    if (!own.contains(name))
                        std::abort();
            }
        }
        engine.GalleryRefreshAlbums();
        sproutfuzz::DrawGrid(models.Albums);
        saved = engine.RenameAlbum(QStringLiteral(u"Урожай"));
        if (albums.isEmpty())
            saved = engine.SaveGallery();
        break;
    }
    case 1: {
        const TSproutholdCharts *charts = engine.ChartRecords();
        if (!charts || models.Charts.DataController()->RecordCount() != charts->size())
            std::abort();
        for (int c = 0; c < charts->size() && c < 16; ++c) {
            models.Charts.DataController()->SetFocusedRecordIndex(c);
            engine.LoadChart(c, true);
            sproutfuzz::DrawChart(models.ChartView);
            sproutfuzz::DrawGrid(models.ChartPoints);
            if (!charts->at(c).SerieItems.isEmpty()) {
                engine.ChartSerieVisible(c, 0, false);
                sproutfuzz::DrawChart(models.ChartView);
            }
        }
        saved = engine.NewChart(QStringLiteral(u"Рост"), 100, 30);
        break;
    }
    default: {
        const TSchemeItems *schemes = engine.SchemeItems();
        if (!schemes || models.Schemes.DataController()->RecordCount() != schemes->size())
            std::abort();
        sproutfuzz::DrawGrid(models.Schemes);
        saved = schemes->isEmpty() ? engine.NewScheme(QStringLiteral(u"Грядки"), QStringLiteral("1.sch"))
                                   : engine.EditScheme(0, QStringLiteral(u"Грядки"));
        break;
    }
    }
    if (saved.IsFailed())
        std::abort();
    if (!bytes.isEmpty() && !KeptSomewhere(bytes)) {
        // Not kept as it was: only when what the store read is what it wrote, changed as asked.
        TGalleryItems g;
        TSproutholdCharts c;
        TSchemeItems s;
        const bool decoded = store == 0 ? LoadArray(bytes, g) : store == 1 ? LoadArray(bytes, c) : LoadArray(bytes, s);
        if (!decoded)
            std::abort(); // an unreadable file was overwritten
    }
    return 0;
}
