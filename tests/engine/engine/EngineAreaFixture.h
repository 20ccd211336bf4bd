#pragma once

// An engine with a new project and the models the project window would hand it: the day grid, the album
// list, the scheme list, the page list, the gallery view, the notebook document and the moon picture.

#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"
#include "EngineResultMessage.h"

#include "platform/seams/Clock.h"
#include "engine/store/GalleryMemory.h"
#include "engine/store/SchemesMemory.h"
#include "platform/files/SafeFile.h"
#include "platform/picture/PictureImage.h"
#include "platform/richtext/RichDocument.h"
#include "platform/shelllist/ShellListModel.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace sprout::galleryarea {

using namespace journalcols; // cells are read by their names in the column map

inline QByteArray ReadBytes(const QString &path)
{
    QByteArray bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
}

inline std::unique_ptr<TGridTableView> MakeView(const QString &name, int columns)
{
    auto view = std::make_unique<TGridTableView>(name);
    for (int c = 0; c < columns; ++c) {
        TGridColumn column;
        column.Name = name + QString::number(c);
        view->AddColumn(column);
    }
    return view;
}

// Column values of every record of a view.
inline QList<QVariantList> Rows(const TGridTableView &view)
{
    QList<QVariantList> rows;
    const TGridDataController *data = view.DataController();
    for (int r = 0; r < data->RecordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < view.ColumnCount(); ++c)
            row << data->Value(r, c);
        rows << row;
    }
    return rows;
}

class EngineArea : public ::testing::Test
{
protected:
    EngineArea()
        : DayGrid(MakeView(QStringLiteral("days"), kDayMoon + 1)),
          AlbumGrid(MakeView(QStringLiteral("albums"), kAlbumCount + 1)),
          SchemeGrid(MakeView(QStringLiteral("schemes"), kSchemeName + 1)),
          PageGrid(MakeView(QStringLiteral("pages"), kPageName + 1))
    {
    }

    // Hands the models to an engine as the project window does.
    void Wire(TSproutholdEngine &engine)
    {
        engine.AttachModels({.cxGridTimetable = DayGrid.get(),
                             .cxSchemesGrid = SchemeGrid.get(),
                             .cxGalleryAlbumsGrid = AlbumGrid.get(),
                             .cxNoteBookGrid = PageGrid.get(),
                             .MoonImage = &Moon,
                             .JamGallery = &Gallery,
                             .cxTRichViewEdit = &Page});
    }

    // A new project of Days days, one record per day in the day grid.
    void Create(int days = 3)
    {
        static int counter = 0;
        Wire(Engine);
        Engine.ProjectName = QStringLiteral("Area %1").arg(++counter);
        QString error;
        ASSERT_TRUE(sprouttest::WithMessage(Engine.CreateNewProject(DayCount(2014, 5, 1), uint32_t(days)), error)) << error.toStdString();
        ASSERT_TRUE(Engine.prjGalleryMemory);
        ASSERT_TRUE(Engine.prjSchemesList);
        while (DayGrid->DataController()->RecordCount() < days)
            DayGrid->DataController()->AppendRecord();
        Gallery.SetFolder(Engine.ProjectPicturesPath);
        Gallery.SetFilter(QStringLiteral("/"));
    }

    static double DayCount(int y, int m, int d) { return DateTimeToDayCount(QDateTime(QDate(y, m, d), QTime(0, 0))); }

    QString Pictures() const { return Engine.ProjectPicturesPath; }

    // Picture files with distinct contents in the Pictures folder.
    void PutPictures(const QStringList &names)
    {
        for (const QString &n : names)
            WriteBytes(Pictures() + "/" + n, ("picture " + n).toUtf8());
    }

    // Focuses an album row and shows its pictures, as the gallery tab does.
    void FocusAlbum(int record)
    {
        AlbumGrid->DataController()->SetFocusedRecordIndex(record);
        Gallery.SetFilter(Engine.prjGalleryMemory->GetAlbumFilesForFilter(uint32_t(record)));
    }

    void SelectPictures(const QStringList &names)
    {
        QList<int> indexes;
        for (const QString &n : names) {
            const int i = Gallery.IndexOf(n);
            ASSERT_GE(i, 0) << n.toStdString();
            indexes << i;
        }
        Gallery.SetSelection(indexes);
    }

    std::unique_ptr<TGridTableView> DayGrid, AlbumGrid, SchemeGrid, PageGrid;
    TShellListModel Gallery;
    TRichDocument Page;
    TPictureImage Moon;
    TSproutholdEngine Engine;
};

} // namespace sprout::galleryarea
