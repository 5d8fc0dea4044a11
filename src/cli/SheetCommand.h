#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace cli {

// `vorlan sheet --code CODE --out FILE`: renders the stored record of CODE's family with CODE's
// sheet. `args` are the words after "sheet". Exit codes: 0 done, 1 refused (no sheet for the
// code), 2 wrong usage, 3 database or file error.
int runSheetCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err);

}  // namespace cli
