#pragma once

namespace kerfan::cli {

// On Windows the installer lays Qt's plugins (the JPEG reader among them) out beside the
// programs, where Qt looks only once an application object exists; info decodes pictures without
// one. This points Qt there from the start. Elsewhere the system's plugin folder serves.
void UsePluginsBesideProgram();

} // namespace kerfan::cli
