/*
 * Supplies the program's icons. toolbar prefers the desktop theme's icon by name and falls back to
 * the drawing compiled under :/icons/; every drawing lookup first registers that resource, once.
 */
#include "app/ProgramIcons.h"

#include <QString>

// Resources compiled into a static library are registered by hand, once.
static void registerIconResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace shell::ProgramIcons {

QIcon ownDrawing(const char *fileName)
{
    registerIconResources();
    return QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(fileName));
}

QIcon program()
{
    return ownDrawing("vorlan.svg");
}

QIcon toolbar(const char *themeName, const char *ownDrawingFile)
{
    const QString name = QString::fromLatin1(themeName);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return ownDrawing(ownDrawingFile);
}

}  // namespace shell::ProgramIcons
