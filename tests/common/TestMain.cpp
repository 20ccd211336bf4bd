// Shared main of every test executable: a QApplication on the offscreen platform, a Russian default
// locale, and a private HOME / XDG folder set per process, so tests run in parallel and never touch the
// user's own files.
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

std::string g_home;
std::atomic<int> g_scratch{0};

void SetEnv(const char *name, const std::string &value) { ::setenv(name, value.c_str(), 1); }

std::string MakePrivateHome()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "sprouttest-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    const std::string home = tmpl;
    for (const char *sub : {"/config", "/data", "/cache", "/runtime", "/Documents"})
        std::filesystem::create_directories(home + sub);
    ::chmod((home + "/runtime").c_str(), 0700);
    SetEnv("HOME", home);
    SetEnv("XDG_CONFIG_HOME", home + "/config");
    SetEnv("XDG_DATA_HOME", home + "/data");
    SetEnv("XDG_CACHE_HOME", home + "/cache");
    SetEnv("XDG_RUNTIME_DIR", home + "/runtime");
    ::unsetenv("XDG_DOCUMENTS_DIR");
    // CI runs as root: the file-type registration of an administrator must never reach system folders.
    SetEnv("SPROUT_REGISTRATION_ROOT", home + "/registration");
    return home;
}

// SPROUT_TEST_LOCALE names the locale a run is meant to prove: a locale the machine has not got falls back to
// C without a word, and the run would prove nothing.
bool LocaleInEffect()
{
    const char *wanted = std::getenv("SPROUT_TEST_LOCALE");
    if (!wanted || !*wanted)
        return true;
    const char *numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (numeric && std::strcmp(numeric, wanted) == 0)
        return true;
    std::fprintf(stderr, "The locale %s is not in effect (LC_NUMERIC is %s): make it with locale-gen or localedef\n",
                 wanted, numeric ? numeric : "unknown");
    return false;
}

} // namespace

namespace sprouttest {

QString TestHome() { return QString::fromStdString(g_home); }

QString MakeScratchDir(const QString &hint)
{
    const QString path = TestHome() + QStringLiteral("/t/") + hint + QString::number(++g_scratch);
    QDir().mkpath(path);
    return path;
}

bool WriteAgedFile(const QString &path, const QByteArray &bytes, int ageSeconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return ageSeconds == 0
        || file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

} // namespace sprouttest

int main(int argc, char **argv)
{
    g_home = MakePrivateHome();
    if (!std::getenv("QT_QPA_PLATFORM"))
        SetEnv("QT_QPA_PLATFORM", "offscreen");

    ::testing::InitGoogleTest(&argc, argv);
    int rc = 0;
    {
        QApplication app(argc, argv); // sets the C library's locale from the environment, as in the programs
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        rc = LocaleInEffect() ? RUN_ALL_TESTS() : 2;
    }
    std::error_code ec;
    std::filesystem::remove_all(g_home, ec);
    return rc;
}
