#include "HeadlessGui.h"

#include "CliStatus.h"

#include "render/BundledFonts.h"

namespace kerfan::cli {

namespace {

// Runs before the application is made, which reads the platform and logs through the handler.
int& PrepareEnvironment(int& argc) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            PrintFailure("Qt", text.toStdString());
    });
    return argc;
}

} // namespace

HeadlessGui::HeadlessGui() : m_application(PrepareEnvironment(m_argc), m_argv) {
    AddBundledFonts();
}

} // namespace kerfan::cli
