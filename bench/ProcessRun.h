#pragma once

// Runs a program to its end and reports what it cost: the wall time, and the processor time
// (user and system) of the process itself, as the kernel accounted it.

#include <QString>
#include <QStringList>

struct ProcessCost {
    double wallMs = 0;
    double cpuMs = 0;
    int exitCode = -1;  // -1: it could not start, or a signal ended it
};

// Standard output and error go to /dev/null; `environment` entries ("NAME=value") are added to
// this process's own environment.
ProcessCost runProcess(const QString &program, const QStringList &arguments, const QStringList &environment = {});
