#pragma once

#include "OptionReader.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace cli {

// `vorlan history [--family chemo|endocrine] [--patient TEXT] [--limit N]`: the preview history,
// newest first, one entry a line, tab-separated: id, time (ISO 8601, UTC), workstation, user,
// protocol code, patient. Exit codes as every command's.
CommandSpec historyCommandSpec();
int runHistoryCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err);

// `vorlan sheet --history ID --out FILE`: renders one history entry with its own sheet. `idText`
// as typed; refuses (exit 1) an id the history does not hold.
int renderHistoryEntry(const QString &idText, const QString &outFile, const QString &databasePath, QTextStream &err);

}  // namespace cli
