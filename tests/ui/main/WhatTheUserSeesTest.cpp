// What a user sees first: where the focus is when a dialog opens again, indicators that stand out on the
// dark rows, the program's icon, undecorated titles, and window arrangements kept between runs.
#include "ui/dialogs/DialogFocus.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/main/FormMain.h"
#include "ui/main/MainDialogs.h"
#include "ui/main/Skin.h"
#include "ui/common/WindowState.h"
#include "ui/project/JournalTab.h"
#include "ui/common/ProjectGrids.h"

#include "platform/seams/UiRunner.h"
#include "PixelContrast.h"

#include "ScriptedUiRunner.h"
#include "FileDialogKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace sprout;

namespace {

QList<QDialog *> ProgramDialogs(TFormMain &w)
{
    QList<QDialog *> dialogs = {FormPlant.data(), FormSoil.data(), FormDevice.data(), FormStuff.data(),
                                FormWeightEdit.data(), FormTimetable.data(), FormAlbumName.data(),
                                FormDaysCheck.data()};
    dialogs += w.findChildren<QDialog *>(QStringLiteral("FormNewProject"));
    dialogs += w.findChildren<QDialog *>(QStringLiteral("FormProjectName"));
    return dialogs;
}

} // namespace

TEST(DialogFocus, EveryDialogOpensWithTheFocusInItsFirstFieldEachTime)
{
    TFormMain w;
    w.MakeDialogs();
    const QList<QDialog *> dialogs = ProgramDialogs(w);
    ASSERT_EQ(dialogs.size(), 10);
    for (QDialog *d : dialogs) {
        ASSERT_TRUE(d);
        SCOPED_TRACE(d->metaObject()->className());
        QWidget *first = FirstDialogField(*d);
        ASSERT_TRUE(first);
        EXPECT_FALSE(qobject_cast<QPushButton *>(first));
        for (int show = 1; show <= 2; ++show) {
            SCOPED_TRACE(show);
            d->show();
            QApplication::processEvents();
            EXPECT_EQ(d->focusWidget(), first->focusProxy() ? first->focusProxy() : first);
            // The user leaves the dialog with its "Ok" (or last button) focused.
            const QList<QPushButton *> buttons = d->findChildren<QPushButton *>();
            ASSERT_FALSE(buttons.isEmpty());
            buttons.back()->setFocus();
            d->hide();
        }
    }
}

TEST(DialogFocus, TheNewProjectNameTakesWhatIsTypedOnTheSecondShow)
{
    TFormMain w;
    w.MakeDialogs();
    auto *d = w.findChild<QDialog *>(QStringLiteral("FormNewProject"));
    ASSERT_TRUE(d);
    auto *name = d->findChild<QLineEdit *>(QStringLiteral("cxTextEdit1"));
    for (int show = 1; show <= 2; ++show) {
        d->show();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        name->clear();
        ASSERT_TRUE(d->focusWidget());
        QTest::keyClicks(d->focusWidget(), QStringLiteral("Tomat"));
        EXPECT_EQ(name->text(), QStringLiteral("Tomat")) << show;
        d->findChild<QPushButton *>(QStringLiteral("btnOk"))->setFocus();
        d->hide();
    }
}

// The file dialogs (open a project, save it as, add pictures) take a file name typed as they open: the
// focus is in their file name box, not in the folder list above it. Typed there, the name went nowhere and
// Enter chose the preset name or nothing.
TEST(DialogFocus, TheFileDialogsTakeTheFileNameTypedAsTheyOpen)
{
    TFormMain w; // the program's dialog focus is in place
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path();
    QFile existing(dir + QStringLiteral("/Tomat.spproject"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    TWidgetUiRunner real;
    TScopedUiRunner realScope{real};
    sprouttest::TFileDialogKeys keys;
    struct TCase
    {
        const char *What;
        QString Typed;
        std::function<QString()> Run;
        QString Chosen;
    };
    const TCase cases[] = {
        {"save as", QStringLiteral(u"Огурцы"),
         [&] {
             return UiRunner().SaveFileName(&w, QStringLiteral(u"Сохранить как"), dir + QStringLiteral("/Tomat.spproject"),
                                            QStringLiteral("*.spproject (*.spproject)"), QStringLiteral(".spproject"));
         },
         dir + QStringLiteral(u"/Огурцы.spproject")},
        {"open", QStringLiteral("Tomat.spproject"),
         [&] {
             return UiRunner().OpenFileName(&w, QStringLiteral(u"Открыть"), dir,
                                            QStringLiteral("spproject (*.spproject)"));
         },
         dir + QStringLiteral("/Tomat.spproject")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        keys.Type(c.Typed);
        const QString chosen = c.Run();
        EXPECT_EQ(keys.FocusedAtOpen.toStdString(), "fileNameEdit");
        EXPECT_EQ(QDir::cleanPath(chosen).toStdString(), QDir::cleanPath(c.Chosen).toStdString());
    }
}

namespace {

// How many pixels of an indicator drawn on a row colour stand out from it clearly.
// An indicator drawn on a row colour, in a 20-pixel square.
QImage Indicator(QStyle::PrimitiveElement element, QStyle::State state, const QColor &row,
                 const QPalette &palette = DarkGreyPalette())
{
    TSkinStyle style;
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(row);
    QStyleOptionViewItem option;
    option.rect = QRect(2, 2, 16, 16);
    option.palette = palette;
    option.state = state;
    QPainter p(&image);
    style.drawPrimitive(element, &option, &p);
    return image;
}

int ContrastingPixels(QStyle::PrimitiveElement element, QStyle::State state, const QColor &row)
{
    const QImage image = Indicator(element, state, row);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAbs(qGray(image.pixel(x, y)) - qGray(row.rgb())) >= 60;
    return count;
}

} // namespace

TEST(Skin, CheckAndRadioIndicatorsStandOutOnEveryRowColour)
{
    const QPalette palette = DarkGreyPalette();
    const QColor rows[] = {palette.color(QPalette::Base), palette.color(QPalette::AlternateBase),
                           palette.color(QPalette::Window), palette.color(QPalette::Highlight)};
    const QStyle::State base = QStyle::State_Enabled;
    const QStyle::State states[] = {base | QStyle::State_Off, base | QStyle::State_On,
                                    base | QStyle::State_Off | QStyle::State_HasFocus,
                                    base | QStyle::State_On | QStyle::State_HasFocus};
    for (const QStyle::PrimitiveElement element :
         {QStyle::PE_IndicatorItemViewItemCheck, QStyle::PE_IndicatorCheckBox, QStyle::PE_IndicatorRadioButton})
        for (const QColor &row : rows)
            for (const QStyle::State state : states) {
                SCOPED_TRACE(testing::Message() << "element " << element << " row " << row.name().toStdString()
                                                << " state " << int(state));
                // At least the frame around the box (a 16-pixel square has about 50 frame pixels).
                EXPECT_GE(ContrastingPixels(element, state, row), 30);
            }
    // The mark itself shows: a ticked box differs from an unticked one, a chosen radio button from another.
    for (const QStyle::PrimitiveElement element : {QStyle::PE_IndicatorCheckBox, QStyle::PE_IndicatorRadioButton})
        for (const QColor &row : rows)
            EXPECT_GT(ContrastingPixels(element, base | QStyle::State_On, row),
                      ContrastingPixels(element, base | QStyle::State_Off, row) + 8);
    // Today's light green row of the journal's grids, whose cells hand the indicators a light base: the box
    // keeps a visible outline there (a dark well without one shows as a black square), and its tick shows,
    // the read-only boxes' as well.
    QPalette today = DarkGreyPalette();
    today.setColor(QPalette::Base, Qt::white);
    today.setColor(QPalette::Text, Qt::black);
    const QColor green = TodayRowColor();
    for (const QStyle::State enabled : {base, QStyle::State(QStyle::State_None)}) {
        SCOPED_TRACE(testing::Message() << "enabled " << int(enabled));
        const QImage off = Indicator(QStyle::PE_IndicatorItemViewItemCheck, enabled | QStyle::State_Off, green, today);
        const QImage on = Indicator(QStyle::PE_IndicatorItemViewItemCheck, enabled | QStyle::State_On, green, today);
        int outline = 0, tick = 0;
        for (int y = 0; y < off.height(); ++y)
            for (int x = 0; x < off.width(); ++x) {
                // The well is inside 4..15; the outline is drawn around it.
                const bool ring = (x >= 2 && x <= 17 && y >= 2 && y <= 17) && (x < 4 || x > 15 || y < 4 || y > 15);
                if (ring)
                    outline += qAbs(qGray(off.pixel(x, y)) - qGray(green.rgb())) >= 60;
                tick += qAbs(qGray(on.pixel(x, y)) - qGray(off.pixel(x, y))) >= 60;
            }
        EXPECT_GE(outline, 30);
        EXPECT_GE(tick, 8);
    }
}

// The style's standard icons are read when first used, and are then exactly Fusion's.
// A disabled menu item reads clearly dimmer than an enabled one on the dark skin, yet still reads: the
// contrast of its strongest pixels against the menu is well below that of an enabled item's.
TEST(Skin, DisabledMenuItemsAreDimmed)
{
    TSkinStyle style;
    QMenu menu;
    menu.setStyle(&style);
    menu.setPalette(DarkGreyPalette());
    QAction *enabled = menu.addAction(QStringLiteral(u"Открыть ..."));
    QAction *disabled = menu.addAction(QStringLiteral(u"Переименовать"));
    disabled->setEnabled(false);
    menu.ensurePolished();
    menu.adjustSize();
    const QImage picture = menu.grab().toImage();
    const double scale = picture.width() / double(menu.width());
    const auto contrast = [&](QAction *action) {
        const QRect r = menu.actionGeometry(action);
        return sprout::test::StrongestContrastIn(
            picture, QRect(int(r.x() * scale), int(r.y() * scale), int(r.width() * scale), int(r.height() * scale)));
    };
    const double on = contrast(enabled), off = contrast(disabled);
    EXPECT_GE(on, 6.0);
    EXPECT_GE(off, 1.8) << "a disabled item must still read";
    EXPECT_LE(off, on / 2.5) << "enabled " << on << ", disabled " << off;
}

TEST(Skin, StandardIconsAreFusionsOnceUsed)
{
    TSkinStyle style;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget owner;
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView, QStyle::SP_ToolBarHorizontalExtensionButton,
          QStyle::SP_MessageBoxWarning}) {
        SCOPED_TRACE(int(which));
        const QIcon mine = style.standardIcon(which, nullptr, &owner);
        const QIcon theirs = fusion->standardIcon(which, nullptr, &owner);
        ASSERT_FALSE(mine.isNull());
        EXPECT_EQ(mine.availableSizes(), theirs.availableSizes());
        EXPECT_EQ(mine.actualSize(QSize(32, 32)), theirs.actualSize(QSize(32, 32)));
        for (const int side : {16, 32})
            EXPECT_EQ(mine.pixmap(side).toImage(), theirs.pixmap(side).toImage()) << side;
        // A copy of a used icon, and an icon whose widget is gone, draw the same.
        const QIcon copy = mine;
        EXPECT_EQ(copy.pixmap(16).toImage(), theirs.pixmap(16).toImage());
    }
    // A toolbar's arrow, asked for with an option, follows the option's direction.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOptionToolBar option;
        option.direction = direction;
        const QIcon mine = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, &owner);
        const QIcon theirs = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, &owner);
        EXPECT_EQ(mine.pixmap(16).toImage(), theirs.pixmap(16).toImage()) << int(direction);
    }
    QIcon orphan;
    {
        QWidget gone;
        orphan = style.standardIcon(QStyle::SP_DialogSaveButton, nullptr, &gone);
    }
    EXPECT_EQ(orphan.pixmap(16).toImage(), fusion->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16).toImage());
}

TEST(Skin, TheProgramHasADrawnIcon)
{
    const QByteArray svg = ApplicationIconSvg();
    ASSERT_FALSE(svg.isEmpty());
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    const QPixmap pixmap = ApplicationIcon().pixmap(32, 32);
    ASSERT_FALSE(pixmap.isNull());
    const QImage image = pixmap.toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 200;
    EXPECT_GT(opaque, 32 * 32 / 2);

    TFormMain w;
    EXPECT_FALSE(w.windowIcon().isNull());
}

TEST(Skin, TitlesAreTheProgramsOwnWithoutTheFileName)
{
    const QPalette palette = QApplication::palette();
    ApplySkin();
    // Qt adds " — <display name>" to window titles unless the display name is empty.
    EXPECT_TRUE(QGuiApplication::applicationDisplayName().isEmpty());
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(palette);

    TScriptedUiRunner runner;
    TScopedUiRunner scope(runner);
    TFormMain w;
    w.FormShow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral(u"Sprоuthold"));
    w.dxBarMRUListItem1Click(QStringLiteral("/no/such/project.spproject"));
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Caption, QStringLiteral(u"Sprоuthold"));
}

TEST(WindowState, SplitterPositionsAndWindowGeometrySurviveARestart)
{
    auto make = [] {
        auto root = std::make_unique<QWidget>();
        root->setObjectName(QStringLiteral("StateTestWindow"));
        root->resize(600, 400);
        auto *splitter = new QSplitter(Qt::Vertical, root.get());
        splitter->setObjectName(QStringLiteral("StateTestSplitter"));
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        splitter->resize(600, 400);
        return root;
    };
    auto first = make();
    EXPECT_FALSE(RestoreSplitterStates(*first)); // nothing stored yet
    auto *splitter = first->findChild<QSplitter *>();
    splitter->setSizes({100, 296});
    const QList<int> sizes = splitter->sizes();
    first->setGeometry(40, 50, 640, 420);
    SaveSplitterStates(*first);
    SaveWindowGeometry(*first);

    auto second = make();
    ASSERT_TRUE(RestoreSplitterStates(*second));
    EXPECT_EQ(second->findChild<QSplitter *>()->sizes(), sizes);
    ASSERT_TRUE(RestoreWindowGeometry(*second));
    EXPECT_EQ(second->size(), QSize(640, 420));
}

TEST(Pictures, EventSexAndColumnPicturesAreDistinctDrawings)
{
    QList<QImage> images;
    for (const QPixmap &p : EventPictures())
        images << p.toImage();
    for (const QIcon &icon : PlantSexPictures())
        images << icon.pixmap(16, 16).toImage();
    for (const TDayColumnPicture which :
         {TDayColumnPicture::Reminds, TDayColumnPicture::Note, TDayColumnPicture::Media})
        images << DayColumnPicture(which).pixmap(16, 16).toImage();
    ASSERT_EQ(images.size(), 35 + 4 + 3);
    for (int i = 0; i < images.size(); ++i) {
        int drawn = 0;
        for (int y = 0; y < images[i].height(); ++y)
            for (int x = 0; x < images[i].width(); ++x)
                drawn += qAlpha(images[i].pixel(x, y)) > 128;
        EXPECT_GE(drawn, 12) << "picture " << i << " is (nearly) empty";
    }
    // Each event picture differs from every other; the column pictures reuse three of them on purpose.
    for (int i = 0; i < 35 + 4; ++i)
        for (int j = i + 1; j < 35 + 4; ++j)
            EXPECT_NE(images[i], images[j]) << i << " and " << j;
}

// The event pictures are drawn once for the program: a second window gets the very same pixmaps.
TEST(Pictures, EventPicturesAreDrawnOnce)
{
    const QList<QPixmap> first = EventPictures(), second = EventPictures();
    ASSERT_EQ(first.size(), 35);
    ASSERT_EQ(second.size(), 35);
    for (int i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].cacheKey(), second[i].cacheKey()) << i;
}
