#pragma once

#include <QIcon>

namespace shell {

// The program's pictures: its own icon, and the toolbar's, each taken from the desktop theme by
// its standard name where the theme has it, else the program's own drawing in the same style.
namespace ProgramIcons {
QIcon program();
// `themeName` is a standard icon name; `ownDrawing` the file name of the program's drawing.
QIcon toolbar(const char *themeName, const char *ownDrawing);
// The program's own drawing alone (for tests, and where no theme icon fits).
QIcon ownDrawing(const char *fileName);
}  // namespace ProgramIcons

}  // namespace shell
