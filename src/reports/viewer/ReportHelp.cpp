/*
 * Forwards the report windows' help requests to the shell's help, at the report-window topic.
 */
#include "reports/viewer/ReportHelp.h"

#include "shell/Help.h"

namespace reports {

bool reportHelpAvailable()
{
    return shell::Help::available();
}

void showReportHelp(QWidget *owner)
{
    shell::Help::show(owner, QStringLiteral("report-window"));
}

}  // namespace reports
