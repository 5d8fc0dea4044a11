#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// Exit codes of every command.
enum ExitCode { Done = 0, Refused = 1, WrongUsage = 2, DatabaseOrFileError = 3 };

// True when the arguments ask for a command rather than the desktop program.
bool isCommand(const QStringList &arguments);

// Runs one command (arguments without the program name) and returns its exit code.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

}  // namespace cli
