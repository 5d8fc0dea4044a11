/*
 * Starts a program with posix_spawn, with its standard output and error sent to /dev/null, then
 * waits for it with wait4 and turns the kernel's usage figures for that child into a ProcessCost.
 * The argument and environment strings are first copied into std::string vectors. The buffers of
 * those vectors back the char* lists that exec needs, so the vectors must stay alive until the
 * spawn returns. A failed spawn or wait returns the default cost, whose exitCode is -1.
 */
#include "ProcessRun.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace {

double milliseconds(const timeval &time)
{
    // For example, 1 s and 250000 µs gives 1000 + 250 = 1250 ms.
    return time.tv_sec * 1e3 + time.tv_usec / 1e3;
}

// The words as the C list exec takes, ending in a null pointer; `words` must outlive it.
std::vector<char *> nullTerminated(std::vector<std::string> &words)
{
    std::vector<char *> list;
    for (std::string &word : words)
        list.push_back(word.data());
    list.push_back(nullptr);
    return list;
}

}  // namespace

ProcessCost runProcess(const QString &program, const QStringList &arguments, const QStringList &environment)
{
    std::vector<std::string> words{program.toStdString()};
    for (const QString &argument : arguments)
        words.push_back(argument.toStdString());
    std::vector<char *> argv = nullTerminated(words);

    std::vector<std::string> variables;
    // The extra entries are appended after the inherited ones, so a name that is already set
    // appears twice in the list the child receives.
    for (char **entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    for (const QString &entry : environment)
        variables.push_back(entry.toStdString());
    std::vector<char *> envp = nullTerminated(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    ProcessCost cost;
    QElapsedTimer timer;
    // The timer starts before the spawn, so the wall time includes creating the process.
    timer.start();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so `program` must name the file itself.
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return cost;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return cost;
    cost.wallMs = timer.nsecsElapsed() / 1e6;
    cost.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    // A child ended by a signal reports -1, the same as one that could not start.
    cost.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}
