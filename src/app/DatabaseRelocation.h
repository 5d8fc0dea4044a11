#pragma once

#include "practice/DatabaseLocation.h"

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
    // changes DatabasePath, DatabaseFolder and the stored "DBFPath" (and empties a stored
    // "DatabaseURL", which would otherwise still win over the file), then says so. Every failure
    // is reported and leaves every path and setting as it was. An empty `chosen` is a cancel.
    static bool apply(QWidget *parent, const QString &chosen);

    // The whole command: information box, file dialog, then apply().
    static bool run(QWidget *parent);

    // The connection test of a practice database on a server, before anything is changed: an
    // empty string when it answers and is a Vorlan database, otherwise what is wrong, naming the
    // server.
    static QString testServer(const practice::DatabaseLocation &location);

    // Points this workstation at a practice database on a server: tests the connection first, and
    // only when it passes changes DatabasePath and the stored "DatabaseURL" (which wins over
    // "DBFPath"), then says so. The location holds no password; libpq finds it in ~/.pgpass,
    // PGPASSWORD or PGSERVICE. Every failure is reported and leaves every setting as it was.
    static bool applyServer(QWidget *parent, const practice::DatabaseLocation &location);
};

}  // namespace shell
