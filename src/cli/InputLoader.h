#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace kerfan {
class CKerfanDoc;
}

namespace kerfan::cli {

// The FILE... arguments every subcommand takes.
void AddInputFiles(CLI::App& command, std::vector<std::string>& paths);

// Loads the files as the open command does with several selected: the first replaces, each
// further one is appended. Stops at the first file that fails, reports it and returns kExitInput.
// A picture that cannot be read later (its file changed) is reported on stderr.
// `firstComponents`, when given, receives for each file the index of its first component.
int LoadInputs(const std::vector<std::string>& paths, CKerfanDoc& doc,
               std::vector<std::size_t>* firstComponents = nullptr);

} // namespace kerfan::cli
