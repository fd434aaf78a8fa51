#pragma once

#include <QGuiApplication>

namespace kerfan::cli {

// Fonts, needed by every painted output, come with a GUI application; kerfan-cli never shows a
// window, so it runs on the offscreen platform. Qt's notes about the session would be taken for
// failures on stderr, so only its critical messages are passed on.
class HeadlessGui {
public:
    HeadlessGui();

private:
    int m_argc = 1;
    char m_name[11] = "kerfan-cli";
    char* m_argv[2] = {m_name, nullptr};
    QGuiApplication m_application;
};

} // namespace kerfan::cli
