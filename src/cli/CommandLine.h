#pragma once

#include "ExitCode.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// True when the arguments ask for a command rather than the desktop program (which takes
// nothing but --database).
bool isCommand(const QStringList &arguments);

// True when the command lays out or draws a sheet, so that it needs the fonts and therefore the
// (headless) GUI stack: a sheet to write (--out), or the names a chemotherapy preview checks for
// fitting on its sheet. Every other command, and any that will only answer wrong usage or
// --help, runs without starting the GUI stack at all.
bool needsFonts(const QStringList &arguments);

// Runs one command (arguments without the program name) and returns its exit code.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The whole help: every command with every option, the valid values and the exit codes.
QString fullHelp();

}  // namespace cli
