/*
 * Routes the open-file and printer set-up dialogs through optional hooks kept in file-level
 * std::function variables. While a hook is set it answers in place of the Qt dialog; setting an
 * empty hook brings the Qt dialog back.
 */
#include "Dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace shell::Dialogs {

namespace {
OpenFileHook openFileHook;
PrinterSetupHook printerSetupHook;
}  // namespace

QString openFile(QWidget *parent, const QString &title, const QString &filter)
{
    if (openFileHook)
        return openFileHook(parent, title, filter);
    // An empty start folder lets Qt choose where to open; Cancel yields an empty string.
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

void setOpenFileHook(OpenFileHook hook)
{
    openFileHook = std::move(hook);
}

void printerSetup(QWidget *parent)
{
    if (printerSetupHook) {
        printerSetupHook(parent);
        return;
    }
    // A fresh local printer on each call, so whatever is chosen in the dialog goes no further than
    // this function.
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.exec();
}

void setPrinterSetupHook(PrinterSetupHook hook)
{
    printerSetupHook = std::move(hook);
}

}  // namespace shell::Dialogs
