// Writes the start-up benchmark's project into a folder, to open it by hand or under a profiler:
//   bench_app_project FOLDER [DAYS]   (1000 days unless told)
#include "../common/BigProject.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [DAYS]\n", argv[0]);
        return 2;
    }
    const uint32_t days = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1000;
    const QString file = sproutbench::TProjectOnDisk::Write(sproutbench::BuildJournal(days), QString::fromLocal8Bit(argv[1]));
    std::printf("%s\n", qPrintable(file));
    return 0;
}
