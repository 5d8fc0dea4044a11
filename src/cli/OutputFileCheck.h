#pragma once

#include "OptionReader.h"

#include <QString>
#include <optional>

namespace cli {

// The checks on --out that a command makes before it reads or stores anything, so that a file
// it cannot write never costs the stored record, and the database is never written over.
class OutputFileCheck {
public:
    // Nothing when `outFile` can be written. Wrong usage (exit 2): an empty name, a suffix other
    // than .pdf, .png or .txt, the database itself (or, for .png, one of the page files the
    // export would write). File error (exit 3): a folder that does not exist or cannot be
    // written, or a name that is a folder. `database` is the location in use (a file path or
    // a server URL).
    static std::optional<OptionError> check(const QString &outFile, const QString &database);
};

}  // namespace cli
