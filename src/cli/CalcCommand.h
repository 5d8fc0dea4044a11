#pragma once

#include "OptionReader.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace cli {

// `vorlan calc igr|tli|gfr|fec|pcr|nh3|bile-acids OPTIONS [--name TEXT] [--summary]`: runs one
// calculator on values taken as typed text, as the page's boxes take them, and prints its
// interpretation or, with --summary, the whole printed summary (dated `today`). A value the page
// would refuse is refused with the page's message (exit 1).
CommandSpec calcCommandSpec();
int runCalcCommand(const QStringList &args, QTextStream &out, QTextStream &err,
                   const QDate &today = QDate::currentDate());

}  // namespace cli
