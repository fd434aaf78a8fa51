/*
 * Runs the built command line program as a child process for the tests and makes the small
 * pictures and components they feed it. RunCli() gathers the exit code and both output streams,
 * and can cap the size of the files the child writes.
 */
#include "CliTestSupport.h"

#include "fs/FilePath.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>

#include <csignal>

namespace kerfan::test {

CliRun RunCli(const std::vector<std::string>& args, long long fileSizeLimit) {
    QStringList arguments;
    for (const auto& arg : args)
        arguments << QString::fromUtf8(arg);
    QProcess process;
    if (fileSizeLimit > 0) {
        // Runs in the child between fork and exec, so the limit never touches the test process;
        // the limit and the ignored signal both survive the exec.
        process.setChildProcessModifier([fileSizeLimit] {
            // A write past the limit then fails (EFBIG) instead of stopping the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                               static_cast<rlim_t>(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QString::fromUtf8(KERFAN_CLI_PATH), arguments);
    CliRun run;
    // A failed start, a crash or a run over 120 seconds returns the defaults, whose exit code of
    // -1 matches no normal exit.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::string Arg(const std::filesystem::path& path) {
    return PathToUtf8(path);
}

std::string PictureBytes(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

RawComponent Named(const std::string& name, std::vector<RawPoint> points) {
    RawComponent component;
    component.name = name;
    component.points = std::move(points);
    return component;
}

RawComponent CutShort() {
    RawComponent component;
    component.points = {RawPoint{}};
    component.declaredPoints = 2;
    return component;
}

} // namespace kerfan::test
