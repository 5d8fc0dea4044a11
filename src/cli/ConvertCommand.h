#pragma once

#include "OptionReader.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace cli {

// `vorlan convert ASPECT VALUE [--gravimetric-to-si]`: the converter's summary for one row of the
// conversions table ("For Glucose: 5 mmol/l = 90.1 mg/dl"). VALUE is taken as typed, as the
// converter's value box takes it.
CommandSpec convertCommandSpec();
int runConvertCommand(const QStringList &args, const QString &storedDatabase, QTextStream &out, QTextStream &err);

}  // namespace cli
