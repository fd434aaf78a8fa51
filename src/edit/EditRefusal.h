#pragma once

namespace kerfan {

// Why a value edit was refused; None when it was made (or changed nothing).
enum class EditRefusal {
    None,
    EmptyName,        // a component name must not be empty
    DuplicateName,    // another component, or another point of the component, has the name
    UnusableFileName, // the name cannot be a file name
    TooLong,          // longer than its field in the file
    NotGbk,           // a character the gauge's code page cannot hold
};

} // namespace kerfan
