#pragma once

#include <QString>

class QWidget;

namespace shell {

// Pointing this workstation at the practice database on a server. Only windows opened
// afterwards use the new file; windows already open keep their own connection.
class DatabaseRelocation {
public:
    // The part of `locn` before the first "Vorlan.mdb", found without regard to case: for a path
    // that ends in that name, the folder with its trailing separator.
    static QString PathFromLocn(const QString &locn);

    // The steps after the file dialog: checks the chosen file, and only when every check passes
    // changes DatabasePath, DatabaseFolder and the stored "DBFPath", then says so. Every failure
    // is reported and leaves every path and setting as it was. An empty `chosen` is a cancel.
    static bool apply(QWidget *parent, const QString &chosen);

    // The whole command: information box, file dialog, then apply().
    static bool run(QWidget *parent);
};

}  // namespace shell
