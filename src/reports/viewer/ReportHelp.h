#pragma once

class QWidget;

namespace reports {

// Opens the program's help at its default topic, owned by `owner` (the report windows' Help
// button). The one place where the report windows reach the help system.
void showReportHelp(QWidget *owner);

}  // namespace reports
