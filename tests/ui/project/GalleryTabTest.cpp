#include "ui/project/FormProjectView.h"
#include "engine/engine/JournalColumns.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/project/GalleryTab.h"
#include "ChildRun.h"
#include "RecordingLauncher.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"

#include "engine/engine/SproutholdEngine.h"
#include "engine/store/GalleryMemory.h"
#include "platform/files/SafeFile.h"
#include "platform/grid/GridWidgets.h"
#include "platform/seams/Launcher.h"
#include "platform/seams/UiRunner.h"
#include "platform/shelllist/ShellListModel.h"
#include "platform/shelllist/ShellListView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace sprout;
using namespace sprout::journalcols;

namespace {

struct TAlbum
{
    QString Name;
    QStringList Files;
    bool operator==(const TAlbum &) const = default;
};

QComboBox *Box(QDialog &d) { return d.findChild<QComboBox *>(QStringLiteral("cxComboBox1")); }
QPushButton *CancelButton(QDialog &d) { return d.findChild<QPushButton *>(QStringLiteral("btnCancel")); }

void PrintTo(const TAlbum &album, std::ostream *os)
{
    *os << album.Name.toStdString() << ": " << album.Files.join(QLatin1Char(',')).toStdString();
}

// A project window on a fresh project with two pictures of each kind waiting outside it.
struct GalleryTab : ::testing::Test
{
    void SetUp() override
    {
        static int counter = 0;
        SetLauncher(&launcher);
        w.MioVerdello->ProjectName = QStringLiteral(u"Галерея %1 %2").arg(QCoreApplication::applicationPid()).arg(++counter);
        ASSERT_TRUE(w.NewProject(46082, 30));
        projectPath = w.MioVerdello->ProjectPath;
        projectFile = w.MioVerdello->ProjectFilePath;
        outside = sprouttest::MakeScratchDir(QStringLiteral("gallery"));
        for (const auto &[name, format] : {std::pair{"a.JPG", "JPEG"}, {"b.png", "PNG"}, {"c.jpg", "JPEG"}}) {
            QImage image(20, 14, QImage::Format_RGB32);
            image.fill(QColor(QString::fromLatin1(name).startsWith(u'a') ? Qt::red : Qt::darkGreen));
            ASSERT_TRUE(image.save(outside + QLatin1Char('/') + QString::fromLatin1(name), format));
        }
    }
    void TearDown() override
    {
        SetLauncher(nullptr);
        QDir(projectPath).removeRecursively();
        QFile::remove(projectFile);
    }
    QString Outside(const char *name) const { return outside + QLatin1Char('/') + QString::fromLatin1(name); }
    // The albums as gallery.dat holds them.
    QList<TAlbum> Stored() const
    {
        TSproutholdGallery gallery;
        gallery.LoadFromFile(projectPath + QStringLiteral("/gallery.dat"));
        QList<TAlbum> albums;
        for (const TGalleryAlbum &album : gallery.Gallery) {
            TAlbum a{album.Name, {}};
            for (const TMediaItem &item : album.MediaItems)
                a.Files.append(item.FileName);
            albums.append(a);
        }
        return albums;
    }
    QStringList PicturesFolder() const
    {
        return QDir(projectPath + QStringLiteral("/Pictures")).entryList(QDir::Files, QDir::Name);
    }
    // Answers the album dialog with the text, or closes it with its close box.
    void AlbumAnswer(std::optional<QString> text, QStringList *offered = nullptr, bool *cancelShown = nullptr)
    {
        runner.DialogHandlers.push_back([text, offered, cancelShown](QDialog &d) {
            auto &form = dynamic_cast<TFormAlbumName &>(d);
            QComboBox *box = Box(form);
            if (offered) {
                offered->clear();
                for (int i = 0; i < box->count(); ++i)
                    offered->append(box->itemText(i));
                offered->append(box->currentText());
            }
            if (cancelShown)
                *cancelShown = !CancelButton(form)->isHidden();
            if (!text)
                return int(QDialog::Rejected);
            box->setCurrentText(*text);
            return int(QDialog::Accepted);
        });
    }
    void Add(const QStringList &files, std::optional<QString> album)
    {
        runner.FileAnswers.push_back(files);
        AlbumAnswer(album);
        w.dxBarButton153->trigger();
    }
    TGridDataController *Albums() { return w.cxGridTableView2->DataController(); }
    void Focus(int album) { w.cxGridTableView2->FocusRecord(Albums(), album); }

    TScriptedUiRunner runner;
    TScopedUiRunner runnerScope{runner};
    TRecordingLauncher launcher;
    QString projectPath, projectFile, outside;
    TFormProjectView w;
};

} // namespace

TEST(GalleryAlbumDialog, NameRule)
{
    struct Case
    {
        bool accepted;
        QString text, name;
    };
    const Case cases[] = {
        {false, QStringLiteral(u"Лето"), QStringLiteral(u"Без альбома")}, // the close box
        {true, QString(), QStringLiteral(u"Без альбома")},
        {true, QStringLiteral("   "), QStringLiteral(u"Без альбома")},
        {true, QStringLiteral(" \t\n"), QStringLiteral(u"Без альбома")},
        {true, QStringLiteral(u" Лето "), QStringLiteral(u" Лето ")}, // as typed, not trimmed
        {true, QStringLiteral(u"Лето"), QStringLiteral(u"Лето")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AlbumNameFromDialog(c.accepted, c.text), c.name) << c.text.toStdString();
}

TEST(GalleryOpenDialog, FilterListsPictureTypesAndVideos)
{
    const QStringList entries = OpenPictureDialogFilter().split(QStringLiteral(";;"));
    ASSERT_GE(entries.size(), 3);
    EXPECT_TRUE(entries.first().contains(QStringLiteral("*.png")));
    EXPECT_TRUE(entries.first().contains(QStringLiteral("*.jpg")));
    EXPECT_TRUE(entries.first().endsWith(QStringLiteral("*.avi *.mp4 *.wmv)")));
    EXPECT_TRUE(entries.contains(QStringLiteral("PNG (*.png)")));
    EXPECT_EQ(entries.last(), QStringLiteral(u"Все файлы (*)"));
}

TEST_F(GalleryTab, AddingPutsCopiesIntoTheChosenAlbum)
{
    QStringList offered;
    bool cancelShown = true;
    runner.FileAnswers.push_back({Outside("a.JPG"), Outside("b.png")});
    AlbumAnswer(QStringLiteral(u"Лето"), &offered, &cancelShown);
    w.dxBarButton153->trigger();
    EXPECT_EQ(offered, QStringList{QStringLiteral(u"Без альбома")}); // no albums yet, the default text
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(Stored(), (QList<TAlbum>{{QStringLiteral(u"Лето"), {QStringLiteral("1.JPG"), QStringLiteral("2.png")}}}));
    EXPECT_EQ(PicturesFolder(), (QStringList{QStringLiteral("1.JPG"), QStringLiteral("2.png")}));

    // The close box puts them into "Без альбома"; the dialog offers the albums there are.
    runner.FileAnswers.push_back({Outside("c.jpg")});
    AlbumAnswer(std::nullopt, &offered);
    w.dxBarButton170->trigger();
    EXPECT_EQ(offered, (QStringList{QStringLiteral(u"Лето"), QStringLiteral(u"Без альбома")}));
    EXPECT_EQ(Stored().value(1), (TAlbum{QStringLiteral(u"Без альбома"), {QStringLiteral("3.jpg")}}));

    // "Добавить в альбом ..." adds to the focused album without asking for a name.
    Focus(0);
    runner.FileAnswers.push_back({Outside("c.jpg")});
    w.dxBarButton174->trigger();
    EXPECT_EQ(Stored().value(0).Files, (QStringList{QStringLiteral("1.JPG"), QStringLiteral("2.png"), QStringLiteral("4.jpg")}));
    EXPECT_EQ(Albums()->Value(0, kAlbumCount).toInt(), 3);

    // A cancelled file dialog does nothing.
    const QList<TAlbum> before = Stored();
    runner.FileAnswers.push_back({});
    w.dxBarButton153->trigger();
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(runner.DialogHandlers.empty());
}

TEST_F(GalleryTab, FocusedAlbumShowsItsPicturesAndCommandsFollowTheSelection)
{
    Add({Outside("a.JPG"), Outside("b.png")}, QStringLiteral(u"Лето"));
    Add({Outside("c.jpg")}, QStringLiteral(u"Осень"));
    // No album focused: the view shows nothing, and the album menu offers nothing.
    EXPECT_EQ(w.JamShellList2->Count(), 0);
    w.dxBarPopupMenu8Popup();
    for (QAction *a : {w.dxBarButton174, w.dxBarButton172, w.dxBarButton173})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();

    Focus(0);
    EXPECT_EQ(w.JamShellList2->Filter(), QStringLiteral("1.JPG;2.png;"));
    EXPECT_EQ(w.JamShellList2->Names(), (QStringList{QStringLiteral("1.JPG"), QStringLiteral("2.png")}));
    w.dxBarPopupMenu8Popup();
    for (QAction *a : {w.dxBarButton174, w.dxBarButton172, w.dxBarButton173})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // Nothing selected: delete and move are off, on the bar and in the pop-up (which a right click on the
    // empty background opens too).
    EXPECT_FALSE(w.dxBarButton155->isEnabled());
    emit w.JamShellList2View->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(w.dxBarPopupMenu7->isVisible());
    EXPECT_FALSE(w.dxBarButton169->isEnabled());
    EXPECT_FALSE(w.dxBarButton171->isEnabled());
    EXPECT_TRUE(w.dxBarButton170->isEnabled());
    w.dxBarPopupMenu7->close();
    w.JamShellList2->SetSelected(1, true);
    EXPECT_TRUE(w.dxBarButton155->isEnabled());
    w.dxBarPopupMenu7Popup();
    EXPECT_TRUE(w.dxBarButton169->isEnabled());
    EXPECT_TRUE(w.dxBarButton171->isEnabled());
    w.JamShellList2->ClearSelection();
    EXPECT_FALSE(w.dxBarButton155->isEnabled());

    Focus(1);
    EXPECT_EQ(w.JamShellList2->Names(), QStringList{QStringLiteral("3.jpg")});
}

TEST_F(GalleryTab, DeletingPicturesAndAlbumsAsksFirst)
{
    Add({Outside("a.JPG"), Outside("b.png")}, QStringLiteral(u"Лето"));
    Add({Outside("c.jpg")}, QStringLiteral(u"Осень"));
    Focus(0);
    w.JamShellList2->SetSelected(0, true);
    runner.MessageAnswers.push_back(mbNo);
    w.dxBarButton155->trigger();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Caption, QStringLiteral(u"Подтверждение удаления"));
    EXPECT_EQ(runner.Messages[0].Text, QStringLiteral(u"Удалить выбранные фото?"));
    EXPECT_EQ(runner.Messages[0].Buttons, mbYes | mbNo);
    EXPECT_EQ(PicturesFolder().size(), 3);

    runner.MessageAnswers.push_back(mbYes);
    w.dxBarButton171->trigger();
    EXPECT_EQ(Stored().value(0).Files, QStringList{QStringLiteral("2.png")});
    EXPECT_EQ(PicturesFolder(), (QStringList{QStringLiteral("2.png"), QStringLiteral("3.jpg")}));
    EXPECT_FALSE(w.dxBarButton155->isEnabled());

    Focus(1);
    runner.MessageAnswers.push_back(mbNo);
    w.dxBarButton173->trigger();
    EXPECT_EQ(runner.Messages.last().Text, QStringLiteral(u"Удалить выбранный альбом?"));
    EXPECT_EQ(Stored().size(), 2);
    runner.MessageAnswers.push_back(mbYes);
    w.dxBarButton173->trigger();
    EXPECT_EQ(Stored(), (QList<TAlbum>{{QStringLiteral(u"Лето"), {QStringLiteral("2.png")}}}));
    EXPECT_EQ(PicturesFolder(), QStringList{QStringLiteral("2.png")});
}

// Deleting the album of the last row leaves no row focused and the view empty: no neighbour takes its place
// (its pictures would show as if the user had chosen it).
TEST_F(GalleryTab, DeletingTheLastAlbumFocusesNoOther)
{
    Add({Outside("a.JPG"), Outside("b.png")}, QStringLiteral(u"Лето"));
    Add({Outside("c.jpg")}, QStringLiteral(u"Осень"));
    w.resize(1200, 800);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.cxPageControl1->setCurrentIndex(1); // "Галерея"
    QCoreApplication::processEvents();
    // The user clicks the last album's row.
    TGridTable *table = w.GridOf(w.cxGridTableView2)->MasterTable();
    const QRect row = table->visualRect(w.GridOf(w.cxGridTableView2)->Model()->IndexOfRecord(-1, 1, journalcols::kAlbumName));
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(table->hasFocus());
    ASSERT_EQ(Albums()->FocusedRecordIndex(), 1);
    ASSERT_EQ(w.JamShellList2->Count(), 1);
    runner.MessageAnswers.push_back(mbYes);
    w.dxBarButton173->trigger();
    // The question and the menu took the keyboard focus; it comes back to the list as they close.
    table->clearFocus();
    table->setFocus(Qt::PopupFocusReason);
    QTest::qWait(50);
    EXPECT_EQ(Stored(), (QList<TAlbum>{{QStringLiteral(u"Лето"), {QStringLiteral("1.JPG"), QStringLiteral("2.png")}}}));
    EXPECT_EQ(Albums()->FocusedRecordIndex(), -1);
    EXPECT_EQ(w.JamShellList2->Filter(), QStringLiteral("/"));
    EXPECT_EQ(w.JamShellList2->Count(), 0);
    w.dxBarPopupMenu8Popup();
    for (QAction *a : {w.dxBarButton174, w.dxBarButton172, w.dxBarButton173})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

// The picture dialog opens in the user's Pictures folder, then where the pictures chosen last came from; not
// in the program's working folder. The real dialogs, answered as the user would.
TEST_F(GalleryTab, ThePictureDialogOpensInPicturesThenWhereTheLastPicturesCameFrom)
{
    if (!sprouttest::InChildRun()) { // a process of its own: nothing chosen before in it
        QString output;
        EXPECT_TRUE(sprouttest::RunAgainInChild({}, &output)) << output.toStdString();
        return;
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(QFile::copy(Outside("b.png"), pictures + QStringLiteral("/own.png")));
    TWidgetUiRunner real;
    TScopedUiRunner realScope{real};
    QStringList opened;
    QString choose;
    // Answers whichever dialog is up: the file dialog with the file to choose, the album dialog with OK.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            opened << QDir(files->directory()).absolutePath();
            // The file's whole path typed into the name field, then "Открыть".
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(choose);
            QMetaObject::invokeMethod(files, "accept");
        } else if (auto *album = qobject_cast<QDialog *>(modal)) {
            album->accept();
        }
    });
    answer.start(20);
    choose = Outside("a.JPG");
    w.dxBarButton153->trigger();
    choose = pictures + QStringLiteral("/own.png");
    w.dxBarButton153->trigger();
    w.dxBarButton153->trigger();
    answer.stop();
    EXPECT_EQ(opened, (QStringList{QDir(pictures).absolutePath(), QDir(outside).absolutePath(),
                                   QDir(pictures).absolutePath()}));
    EXPECT_EQ(Stored().value(0).Files.size(), 3);
}

TEST_F(GalleryTab, MovingAndRenaming)
{
    Add({Outside("a.JPG"), Outside("b.png")}, QStringLiteral(u"Лето"));
    // Nothing focused: moving does nothing and asks nothing.
    const qsizetype shown = runner.DialogsShown.size();
    w.dxBarButton169->trigger();
    EXPECT_EQ(runner.DialogsShown.size(), shown);

    Focus(0);
    w.JamShellList2->SetSelected(0, true);
    AlbumAnswer(QStringLiteral("   ")); // spaces only: "Без альбома"
    w.dxBarButton169->trigger();
    EXPECT_EQ(Stored(), (QList<TAlbum>{{QStringLiteral(u"Лето"), {QStringLiteral("2.png")}},
                                       {QStringLiteral(u"Без альбома"), {QStringLiteral("1.JPG")}}}));
    EXPECT_EQ(w.JamShellList2->Names(), QStringList{QStringLiteral("2.png")}); // what is left in the source
    w.JamShellList2->SetSelected(0, true);
    AlbumAnswer(QStringLiteral(u"Без альбома"));
    w.dxBarButton169->trigger();
    EXPECT_EQ(Stored().value(0).Files, QStringList());
    EXPECT_EQ(Albums()->Value(0, kAlbumCount).toInt(), 0); // the album stays, empty
    EXPECT_EQ(w.JamShellList2->Filter(), QStringLiteral("/"));

    // Renaming: Cancel, or OK on the same name, writes nothing.
    QByteArray before;
    ASSERT_TRUE(ReadWholeFile(projectPath + QStringLiteral("/gallery.dat"), before));
    QFile::remove(projectPath + QStringLiteral("/gallery.dat"));
    bool cancelShown = false;
    runner.DialogHandlers.push_back([&cancelShown](QDialog &d) {
        auto &form = dynamic_cast<TFormAlbumName &>(d);
        cancelShown = !CancelButton(form)->isHidden();
        EXPECT_EQ(Box(form)->currentText(), QStringLiteral(u"Лето"));
        EXPECT_EQ(Box(form)->count(), 0);
        Box(form)->setCurrentText(QStringLiteral(u"Зима"));
        return int(QDialog::Rejected);
    });
    w.dxBarButton172->trigger();
    EXPECT_TRUE(cancelShown);
    AlbumAnswer(QStringLiteral(u"Лето"));
    w.dxBarButton172->trigger();
    EXPECT_FALSE(QFile::exists(projectPath + QStringLiteral("/gallery.dat")));
    ASSERT_TRUE(WriteFileAtomically(projectPath + QStringLiteral("/gallery.dat"), before));

    AlbumAnswer(QStringLiteral(u"Зима"));
    w.dxBarButton172->trigger();
    EXPECT_EQ(Stored().value(0).Name, QStringLiteral(u"Зима"));
    EXPECT_EQ(Albums()->Value(0, kAlbumName).toString(), QStringLiteral(u"Зима"));
}

// "Добавить в альбом ..." adds to the album it was chosen on, also when a rename gave an album the name of
// one before it: the pictures went into the first album of that name.
TEST_F(GalleryTab, AddingToAnAlbumOfAnEarlierAlbumsNameFillsThatAlbum)
{
    Add({Outside("a.JPG")}, QStringLiteral("Summer"));
    Add({Outside("b.png")}, QStringLiteral(u"Лето"));
    Add({Outside("c.jpg")}, QStringLiteral(u"Осень"));
    for (const auto &[row, name] : {std::pair{1, QStringLiteral("summer")}, {2, QStringLiteral("Summer")}}) {
        Focus(row);
        AlbumAnswer(name);
        w.dxBarButton172->trigger();
        ASSERT_EQ(Stored().value(row).Name, name);
    }

    Focus(1);
    runner.FileAnswers.push_back({Outside("c.jpg")});
    w.dxBarButton174->trigger();
    Focus(2);
    runner.FileAnswers.push_back({Outside("a.JPG")});
    w.dxBarButton174->trigger();
    EXPECT_EQ(Stored(), (QList<TAlbum>{{QStringLiteral("Summer"), {QStringLiteral("1.JPG")}},
                                       {QStringLiteral("summer"), {QStringLiteral("2.png"), QStringLiteral("4.jpg")}},
                                       {QStringLiteral("Summer"), {QStringLiteral("3.jpg"), QStringLiteral("5.JPG")}}}));
    EXPECT_EQ(Albums()->Value(0, kAlbumCount).toInt(), 1);
    EXPECT_EQ(Albums()->Value(2, kAlbumCount).toInt(), 2);
    EXPECT_EQ(Albums()->FocusedRecordIndex(), 2);
    EXPECT_EQ(w.JamShellList2->Names(), (QStringList{QStringLiteral("3.jpg"), QStringLiteral("5.JPG")}));
}

// Types the text key by key, as a keyboard would (any letters), and presses Enter.
static void Type(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
    QTest::keyClick(target, Qt::Key_Return);
}

// The album name is the text as typed and confirmed with Enter: the drop-down list of albums does not
// swap it for an album whose name differs in the case of its letters ("лето" is not "Лето").
TEST_F(GalleryTab, TheAlbumNameTypedWithEnterStaysAsTyped)
{
    Add({Outside("a.JPG")}, QStringLiteral(u"Лето"));
    for (const QString &typed : {QStringLiteral(u"лето"), QStringLiteral(u"ЛЕТО")}) {
        runner.FileAnswers.push_back({Outside("b.png")});
        QString confirmed;
        runner.DialogHandlers.push_back([typed, &confirmed](QDialog &d) {
            QComboBox *box = Box(d);
            box->lineEdit()->clear();
            Type(box->lineEdit(), typed);
            confirmed = box->currentText();
            return int(QDialog::Accepted);
        });
        w.dxBarButton153->trigger();
        EXPECT_EQ(confirmed, typed);
    }
    const QList<TAlbum> albums = Stored();
    ASSERT_EQ(albums.size(), 3);
    EXPECT_EQ(albums[0], (TAlbum{QStringLiteral(u"Лето"), {QStringLiteral("1.JPG")}}));
    EXPECT_EQ(albums[1], (TAlbum{QStringLiteral(u"лето"), {QStringLiteral("2.png")}}));
    EXPECT_EQ(albums[2], (TAlbum{QStringLiteral(u"ЛЕТО"), {QStringLiteral("3.png")}}));

    // A name that matches an album exactly still finds it.
    runner.FileAnswers.push_back({Outside("c.jpg")});
    runner.DialogHandlers.push_back([](QDialog &d) {
        QComboBox *box = Box(d);
        box->lineEdit()->clear();
        Type(box->lineEdit(), QStringLiteral(u"Лето"));
        return int(QDialog::Accepted);
    });
    w.dxBarButton153->trigger();
    EXPECT_EQ(Stored().value(0).Files, (QStringList{QStringLiteral("1.JPG"), QStringLiteral("4.jpg")}));
}

TEST_F(GalleryTab, ZoomAndOnlyTheDefaultCommand)
{
    EXPECT_EQ(w.cxBarEditItem2->minimum(), 50);
    EXPECT_EQ(w.cxBarEditItem2->maximum(), 800);
    EXPECT_EQ(w.cxBarEditItem2->value(), 90);
    EXPECT_EQ(w.JamShellList2View->ThumbnailSize(), QSize(90, 90));
    w.cxBarEditItem2->setValue(240);
    EXPECT_EQ(w.JamShellList2View->ThumbnailSize(), QSize(240, 240));

    for (const auto &[verb, allowed] : {std::pair{"default", true}, {"DEFAULT", true}, {"Default", true},
                                        {"open", false}, {"delete", false}, {"properties", false}, {"", false}})
        EXPECT_EQ(w.JamShellList2BeforeShellCommand(QString::fromLatin1(verb)), allowed) << verb;

    Add({Outside("b.png")}, QStringLiteral(u"Лето"));
    Focus(0);
    ASSERT_TRUE(w.JamShellList2View->RunDefaultCommand(0));
    ASSERT_EQ(launcher.Calls.size(), 1);
    EXPECT_EQ(launcher.Calls[0].Kind, QStringLiteral("open"));
    EXPECT_EQ(launcher.Calls[0].Target, projectPath + QStringLiteral("/Pictures/1.png"));
}

// A picture that no program can be started for says so; nothing happening at a double click is no answer.
TEST_F(GalleryTab, APictureThatCannotBeOpenedSaysSo)
{
    Add({Outside("b.png")}, QStringLiteral(u"Лето"));
    Focus(0);
    launcher.Result = false;
    const qsizetype before = runner.Messages.size();
    EXPECT_FALSE(w.JamShellList2View->RunDefaultCommand(0));
    ASSERT_EQ(runner.Messages.size(), before + 1);
    EXPECT_EQ(runner.Messages.back().Kind, TMsgKind::Error);
    EXPECT_TRUE(runner.Messages.back().Text.contains(QStringLiteral("1.png"))) << runner.Messages.back().Text.toStdString();

    // A refused command is no failure to report.
    w.JamShellList2View->BeforeShellCommand = [](const QString &) { return false; };
    EXPECT_FALSE(w.JamShellList2View->RunDefaultCommand(0));
    EXPECT_EQ(runner.Messages.size(), before + 1);
}
