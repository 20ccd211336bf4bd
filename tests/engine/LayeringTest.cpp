// The engine and the platform models know no widgets: none of their files includes a QtWidgets header, a
// header of ui/, or a platform header that is not itself headless. The build writes the list of those files
// (every source of the engine and of each platform library that links no widget library).
// The windows the main window holds tell it what it needs to know (signals, callbacks it hands them): none of
// their files includes a header of ui/main.
// A file includes a project header only of its own library or of one it links: the build writes, for each
// library and program, the files it lists and the libraries of its link closure.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

QStringList ReadLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What a file includes, as written between the brackets or quotes.
QStringList Includes(const QString &text)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = include.globalMatch(text); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

class TLayerRule
{
public:
    explicit TLayerRule(const QSet<QString> &headless) : fHeadless(headless)
    {
        const QDir qt(QStringLiteral(SPROUT_QT_HEADERS));
        const QStringList widgets = QDir(qt.filePath(QStringLiteral("QtWidgets"))).entryList(QDir::Files);
        QSet<QString> shared;
        for (const char *module : {"QtCore", "QtGui"})
            for (const QString &name : QDir(qt.filePath(QLatin1String(module))).entryList(QDir::Files))
                shared.insert(name);
        // A few compatibility headers stand in both QtGui and QtWidgets; they are QtGui's.
        for (const QString &name : widgets)
            if (!shared.contains(name))
                fWidgetHeaders.insert(name);
    }

    std::size_t WidgetHeaderCount() const { return fWidgetHeaders.size(); }

    // Why an include is not allowed in a headless file, or empty when it is.
    QString Reason(const QString &include) const
    {
        if (include == QLatin1String("QtWidgets") || include.startsWith(QLatin1String("QtWidgets/")))
            return QStringLiteral("QtWidgets module");
        if (fWidgetHeaders.contains(include))
            return QStringLiteral("QtWidgets header");
        if (include.startsWith(QLatin1String("ui/")))
            return QStringLiteral("ui/ header");
        if (include.startsWith(QLatin1String("platform/")) && !fHeadless.contains(include))
            return QStringLiteral("platform widget header");
        return {};
    }

private:
    QSet<QString> fHeadless;
    QSet<QString> fWidgetHeaders;
};

QSet<QString> HeadlessFiles()
{
    const QStringList lines = ReadLines(QStringLiteral(SPROUT_HEADLESS_FILES));
    return QSet<QString>(lines.begin(), lines.end());
}

TEST(Layering, TheRuleTellsWidgetIncludesApart)
{
    const TLayerRule rule({QStringLiteral("platform/grid/GridModel.h")});
    ASSERT_GT(rule.WidgetHeaderCount(), 100u) << "no QtWidgets headers under " SPROUT_QT_HEADERS;
    const struct {
        const char *include;
        bool allowed;
    } cases[] = {
        {"QWidget", false},
        {"QLabel", false},
        {"qwidget.h", false},
        {"QtWidgets", false},
        {"QtWidgets/QTreeView", false},
        {"ui/main/FormMain.h", false},
        {"platform/grid/GridWidgets.h", false},
        {"QString", true},
        {"QImage", true},
        {"QAction", true},
        {"qaction.h", true},
        {"QtGui/QPainter", true},
        {"platform/grid/GridModel.h", true},
        {"engine/store/ChartMemory.h", true},
        {"cmath", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rule.Reason(QLatin1String(c.include)).isEmpty(), c.allowed) << c.include;
    EXPECT_EQ(Includes(QStringLiteral("#include <QWidget>\n  #  include \"ui/a.h\"\n// #include <QLabel>\nint x;\n")),
              QStringList({QStringLiteral("QWidget"), QStringLiteral("ui/a.h")}));
}

TEST(Layering, EngineAndPlatformModelsIncludeNoWidgets)
{
    const QSet<QString> headless = HeadlessFiles();
    ASSERT_FALSE(headless.isEmpty()) << "no list at " SPROUT_HEADLESS_FILES;
    bool engineListed = false;
    for (const QString &file : headless)
        engineListed = engineListed || file.startsWith(QLatin1String("engine/"));
    EXPECT_TRUE(engineListed);
    EXPECT_TRUE(headless.contains(QStringLiteral("platform/grid/GridModel.h")));
    EXPECT_FALSE(headless.contains(QStringLiteral("platform/grid/GridWidgets.h")));

    const TLayerRule rule(headless);
    const QDir source(QStringLiteral(SPROUT_SOURCE_DIR));
    for (const QString &file : headless) {
        QFile f(source.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        for (const QString &include : Includes(QString::fromUtf8(f.readAll()))) {
            const QString reason = rule.Reason(include);
            EXPECT_TRUE(reason.isEmpty()) << file.toStdString() << " includes " << include.toStdString() << " ("
                                          << reason.toStdString() << ")";
        }
    }
}

// Every source and header below the given folders of the source tree, relative to it.
QStringList SourcesBelow(const QStringList &folders)
{
    const QDir source(QStringLiteral(SPROUT_SOURCE_DIR));
    QStringList files;
    for (const QString &folder : folders)
        for (QDirIterator it(source.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files.append(source.relativeFilePath(it.next()));
    return files;
}

// No file of the list includes a header below the folder Forbidden ("ui/main/").
void ExpectNoIncludeBelow(const QStringList &files, QLatin1String forbidden)
{
    const QDir source(QStringLiteral(SPROUT_SOURCE_DIR));
    for (const QString &file : files) {
        QFile f(source.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        for (const QString &include : Includes(QString::fromUtf8(f.readAll())))
            EXPECT_FALSE(include.startsWith(forbidden)) << file.toStdString() << " includes " << include.toStdString();
    }
}

TEST(Layering, TheMainWindowsPartsIncludeNothingOfTheMainWindow)
{
    const QStringList files = SourcesBelow({QStringLiteral("ui/project"), QStringLiteral("ui/dialogs"),
                                            QStringLiteral("ui/forum"), QStringLiteral("ui/diagram"),
                                            QStringLiteral("ui/common")});
    EXPECT_TRUE(files.contains(QStringLiteral("ui/project/FormProjectView.cpp")));
    ExpectNoIncludeBelow(files, QLatin1String("ui/main/"));
}

// The project window starts the forum export and hands it what it exports, and it opens its dialogs; neither
// the forum code nor the dialogs know the project window.
TEST(Layering, TheForumExportAndTheDialogsIncludeNothingOfTheProjectWindow)
{
    const QStringList files = SourcesBelow({QStringLiteral("ui/forum"), QStringLiteral("ui/dialogs")});
    EXPECT_TRUE(files.contains(QStringLiteral("ui/forum/FormForumExport.cpp")));
    EXPECT_TRUE(files.contains(QStringLiteral("ui/dialogs/JournalDialogs.cpp")));
    ExpectNoIncludeBelow(files, QLatin1String("ui/project/"));
}

// The libraries and programs as the build lists them, and which library each project header belongs to.
// A header belongs to every library that lists it among its sources; one that no library lists, to the
// libraries defined in its folder.
class TLinkClosures
{
public:
    struct TTarget {
        QString name;
        QSet<QString> closure;
        QStringList files;
    };

    explicit TLinkClosures(const QStringList &lines)
    {
        for (const QString &line : lines) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() == 3 && words[0] == QLatin1String("target")) {
                fTargets.append({words[1], {}, {}});
                fByFolder[words[2]].insert(words[1]);
            } else if (words.size() >= 2 && words[0] == QLatin1String("links") && !fTargets.isEmpty()) {
                fTargets.last().closure = QSet<QString>(words.begin() + 1, words.end());
            } else if (words.size() == 2 && words[0] == QLatin1String("file") && !fTargets.isEmpty()) {
                fTargets.last().files.append(words[1]);
                fByFile[words[1]].insert(fTargets.last().name);
            }
        }
    }

    const QList<TTarget> &Targets() const { return fTargets; }

    QSet<QString> Owners(const QString &header) const
    {
        const auto listed = fByFile.constFind(header);
        if (listed != fByFile.constEnd())
            return *listed;
        return fByFolder.value(QFileInfo(header).path());
    }

    // Why a file of the target may not include the header, or empty when it may.
    QString Reason(const TTarget &target, const QString &include) const
    {
        static const QRegularExpression project(QStringLiteral("^(engine|platform|ui|converter)/"));
        if (!project.match(include).hasMatch())
            return {};
        const QSet<QString> owners = Owners(include);
        if (owners.isEmpty())
            return QStringLiteral("a header of no library");
        if (!owners.intersects(target.closure))
            return QStringLiteral("a header of %1, which %2 does not link")
                .arg(QStringList(owners.begin(), owners.end()).join(QLatin1Char(' ')), target.name);
        return {};
    }

private:
    QList<TTarget> fTargets;
    QHash<QString, QSet<QString>> fByFile;
    QHash<QString, QSet<QString>> fByFolder;
};

TEST(Layering, TheClosureRuleFindsHeadersOfLibrariesNotLinked)
{
    const TLinkClosures closures({
        QStringLiteral("target grid platform/grid"),
        QStringLiteral("links grid base"),
        QStringLiteral("file platform/grid/GridModel.h"),
        QStringLiteral("target grid_widgets platform/grid"),
        QStringLiteral("links grid_widgets grid base"),
        QStringLiteral("file platform/grid/GridWidgets.h"),
        QStringLiteral("target base platform/base"),
        QStringLiteral("links base"),
        QStringLiteral("file platform/base/DayCount.h"),
        QStringLiteral("target edits platform/edits"),
        QStringLiteral("links edits"),
    });
    ASSERT_EQ(closures.Targets().size(), 4);
    const auto &grid = closures.Targets()[0];
    const auto &gridWidgets = closures.Targets()[1];
    const struct {
        const TLinkClosures::TTarget &target;
        const char *include;
        bool allowed;
    } cases[] = {
        {grid, "platform/grid/GridModel.h", true},
        {grid, "platform/base/DayCount.h", true},
        {grid, "platform/grid/GridWidgets.h", false}, // same folder, another library
        {gridWidgets, "platform/grid/GridModel.h", true},
        {grid, "platform/edits/DecimalPoint.h", false}, // listed by no library: its folder's
        {gridWidgets, "platform/nowhere/Lost.h", false},
        {grid, "QString", true},
        {grid, "tests/common/TestEnv.h", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(closures.Reason(c.target, QLatin1String(c.include)).isEmpty(), c.allowed)
            << c.target.name.toStdString() << " " << c.include;
    EXPECT_EQ(closures.Owners(QStringLiteral("platform/edits/DecimalPoint.h")), QSet<QString>({QStringLiteral("edits")}));
}

TEST(Layering, EveryProjectIncludeIsOfALibraryLinked)
{
    const TLinkClosures closures(ReadLines(QStringLiteral(SPROUT_LINK_CLOSURES)));
    ASSERT_FALSE(closures.Targets().isEmpty()) << "no list at " SPROUT_LINK_CLOSURES;
    EXPECT_EQ(closures.Owners(QStringLiteral("platform/grid/GridWidgets.h")),
              QSet<QString>({QStringLiteral("platform_grid_widgets")}));
    const QDir source(QStringLiteral(SPROUT_SOURCE_DIR));
    for (const auto &target : closures.Targets())
        for (const QString &file : target.files) {
            QFile f(source.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            for (const QString &include : Includes(QString::fromUtf8(f.readAll()))) {
                const QString reason = closures.Reason(target, include);
                EXPECT_TRUE(reason.isEmpty()) << file.toStdString() << " includes " << include.toStdString()
                                              << " (" << reason.toStdString() << ")";
            }
        }
}

} // namespace
