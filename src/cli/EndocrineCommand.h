#pragma once

#include "OptionReader.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace cli {

// `vorlan endocrine`: the endocrine page's Preview Report without the page. `args` are the words
// after "endocrine". Prints CurrentReportCode=CODE and then Field=value for every field of the
// stored row; with --out also renders the sheet. Returns the command's exit code.
CommandSpec endocrineCommandSpec();
int runEndocrineCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err);

}  // namespace cli
