#pragma once

class QWidget;

namespace reports {

// Opens the program's help at the report window's topic, owned by `owner` (the report windows'
// Help button). The one place where the report windows reach the help system.
void showReportHelp(QWidget *owner);

// Whether there is help to show: the Help buttons are disabled while there is none.
bool reportHelpAvailable();

}  // namespace reports
