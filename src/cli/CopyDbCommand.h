#pragma once

#include "OptionReader.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

CommandSpec copyDbCommandSpec();

// vorlan copy-db FROM TO: copies a whole practice database to a new location, a file or a server
// either way; prints each table's rows copied.
int runCopyDbCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

}  // namespace cli
