#include "reports/viewer/ReportHelp.h"

#include "shell/AppState.h"
#include "shell/Messages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace reports {

bool reportHelpAvailable()
{
    // The program's help window is not part of this build yet.
    return false;
}

void showReportHelp(QWidget *owner)
{
    // The program's help window is not part of this build yet; until it is wired in here, the
    // user learns where the help file is expected instead of getting no answer at all.
    const QString path = shell::AppState::instance().helpFilePath;
    const QString text = QFileInfo::exists(path)
                             ? QCoreApplication::translate("reports", "The help file \"%1\" cannot be shown.").arg(path)
                             : QCoreApplication::translate("reports", "The help file \"%1\" is missing.").arg(path);
    shell::Messages::critical(owner, text);
}

}  // namespace reports
