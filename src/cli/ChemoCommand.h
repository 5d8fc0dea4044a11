#pragma once

#include "OptionReader.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace cli {

// `vorlan chemo`: the chemotherapy page's Preview Report without the page.
CommandSpec chemoCommandSpec();

// `args` are the words after "chemo"; `databasePath` is the database used unless --database
// names another. Prints CurrentReportCode=CODE and then Field=value for every field of the
// stored row; with --out also renders the sheet. Returns the command's exit code.
int runChemoCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err);

}  // namespace cli
