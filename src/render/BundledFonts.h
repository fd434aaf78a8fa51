#pragma once

namespace kerfan {

// Makes the fonts in the "fonts" folder beside the program known to Qt, as the Windows installer
// lays them out: the reports are then set in the report font where the system lacks it. Nothing
// happens without that folder. Needs the application object.
void AddBundledFonts();

} // namespace kerfan
