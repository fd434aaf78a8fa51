#pragma once

#include "dat/DatReader.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace kerfan::bench {

// What every baseline process starts with: its arguments counted, Qt offscreen, the measurement
// file (the first argument) read. `status` is the exit status when the start failed, else 0.
struct BaselineInput {
    std::unique_ptr<QGuiApplication> app;
    ReadResult read;
    int status = 0;
};

inline BaselineInput StartBaseline(int& argc, char** argv, int arguments, const char* usage) {
    BaselineInput input;
    if (argc != arguments + 1) {
        std::fprintf(stderr, "usage: %s\n", usage);
        input.status = 2;
        return input;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    input.app = std::make_unique<QGuiApplication>(argc, argv);
    input.read = ReadDatPath(argv[1]);
    if (!input.read.Ok())
        input.status = 3;
    return input;
}

} // namespace kerfan::bench
