// The serial baseline of read-marks, as a whole process: load the file and decode every picture
// once, one after another on one core, as the picture decoder does for the program.
#include "dat/DatReader.h"
#include "render/PictureDecoder.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kerfan_decode_baseline FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const kerfan::ReadResult read = kerfan::ReadDatPath(argv[1]);
    if (!read.Ok())
        return 3;
    long long pixels = 0;
    for (const auto& component : read.components)
        for (const auto& point : component->arrPoints)
            pixels += kerfan::DecodePicture(*point->pPicture).width();
    return pixels > 0 ? 0 : 1;
}
