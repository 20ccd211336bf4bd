// Writes the moon photograph that the engine embeds: moongen <output.png>
#include "MoonPhoto.h"


#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: moongen <output.png>\n");
        return 2;
    }
    const QImage photo = moongen::DrawMoonPhoto();
    if (!photo.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "moongen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
