#pragma once

// What several commands share: the --database and --out options, the exit codes as the help
// states them, and the way a refusal of the options is written to standard error.

#include "OptionReader.h"

#include <QString>
#include <QTextStream>
#include <variant>

namespace cli {

namespace CommonOptions {
OptionSpec database();
OptionSpec out(bool required);

// The database a command uses: --database when given, otherwise `stored` (the practice's).
QString databaseOf(const ParsedOptions &options, const QString &stored);

// Reads a command's words: the options to act on, or the exit code when there is nothing more
// to do (the help was asked for and printed, or the words were refused and the refusal
// reported).
std::variant<ParsedOptions, int> readOrAnswer(const CommandSpec &command, const QStringList &arguments,
                                              QTextStream &out, QTextStream &err);

// The exit codes, as every help ends.
QString exitCodesHelp();

// Writes `error` to `err` ("vorlan chemo: …"; "vorlan: …" for a command without a name), with
// the command's usage line for wrong usage; returns its exit code.
int report(const OptionError &error, const CommandSpec &command, QTextStream &err);
}  // namespace CommonOptions

}  // namespace cli
