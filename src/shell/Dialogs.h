#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace shell {

// The platform's common dialogs, behind hooks that tests replace with scripted answers.
namespace Dialogs {

// Returns the chosen file, or an empty string when the user cancelled.
using OpenFileHook = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;
QString openFile(QWidget *parent, const QString &title, const QString &filter);
void setOpenFileHook(OpenFileHook hook);  // empty hook: the real dialog

// The printer set-up dialog; the program uses nothing it returns.
using PrinterSetupHook = std::function<void(QWidget *parent)>;
void printerSetup(QWidget *parent);
void setPrinterSetupHook(PrinterSetupHook hook);

}  // namespace Dialogs

}  // namespace shell
