#pragma once

namespace shell {

class frmMain;

// Gives the main window the pages that exist and connects each protocol page to its report
// window: a stored preview opens (or rebinds) that window with the record just stored.
void registerPages(frmMain &mainWindow);

}  // namespace shell
