#pragma once

#include "shell/AppState.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace shell {

// The start-up sequence: forms the program-wide state from the settings, in order. A step that
// fails is reported through `reportError` and skipped; the state it would have set keeps its
// previous value, and the next step runs.
class StartUp {
public:
    using ErrorReporter = std::function<void(const QString &description)>;

    static void formState(AppState &state, const ErrorReporter &reportError);

    // "PrintCalc" as stored: the leading number, rounded half to even; nullopt with `error`
    // when it does not fit a 16-bit integer.
    static std::optional<int16_t> parsePrintCalc(const QString &text, QString *error);

    // On the very first run (no "DBFPath" nor "DatabaseURL" stored and no database in the default
    // folder), creates
    // the database there. Never creates one anywhere else. Returns false with `error` on failure.
    static bool createFirstRunDatabase(const AppState &state, QString *error);

    // The whole desktop start: state, first-run database, then the main window. A non-empty
    // `databaseOverride` (the --database option) is used instead of the stored database for this
    // run; no database is created then. Returns the application's exit code.
    static int runDesktop(const QString &databaseOverride = QString());
};

}  // namespace shell
