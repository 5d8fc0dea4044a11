#pragma once

#include "OptionReader.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace cli {

// `vorlan sheet --code CODE --out FILE`: renders the stored record of CODE's family with CODE's
// sheet, through the same binding and checks as the report window.
CommandSpec sheetCommandSpec();

// `args` are the words after "sheet"; `databasePath` is the database used unless --database
// names another. Exit codes: 0 done, 1 refused (no sheet for the code, or the sheet cannot be
// filled in), 2 wrong usage, 3 database or file error.
int runSheetCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err);

}  // namespace cli
