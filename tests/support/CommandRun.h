#pragma once

#include <QString>
#include <QTextStream>
#include <functional>

// What one command printed and returned, for tests of the command-line interface.
struct CommandRun {
    int exitCode = -1;
    QString out;
    QString err;

    static CommandRun of(const std::function<int(QTextStream &out, QTextStream &err)> &command)
    {
        CommandRun run;
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        run.exitCode = command(out, err);
        out.flush();
        err.flush();
        return run;
    }
};
