/*
 * Holds the pieces several commands share: the --database and --out option specs, the choice
 * between --database and the stored database, the exit-code text, and the reading and reporting of
 * a command's words. A command's run calls readOrAnswer first, which reports refusals through
 * report, so every refusal reaches standard error in the same shape.
 */
#include "CommonOptions.h"

#include "ExitCode.h"

namespace cli::CommonOptions {

OptionSpec database()
{
    return OptionSpec{
        QStringLiteral("database"),
        QStringLiteral("LOCATION"),
        QStringLiteral("use this database (a file path, or postgresql://[user@]host[:port]/database) instead of "
                       "the practice's stored one"),
        false,
        false,
        true};
}

OptionSpec out(bool required)
{
    // `required` is passed straight into the spec, so a command decides whether --out is required;
    // endocrine passes false.
    return OptionSpec{QStringLiteral("out"),
                      QStringLiteral("FILE"),
                      QStringLiteral("write the sheet to FILE: .pdf, .png (one file per page: FILE.png, "
                                     "FILE-2.png, …) or .txt (the text export)"),
                      false,
                      required,
                      true};
}

// The choice rests on whether --database was given (isSet), not on whether its value is empty.
QString databaseOf(const ParsedOptions &options, const QString &stored)
{
    return options.isSet(QStringLiteral("database")) ? options.value(QStringLiteral("database")) : stored;
}

std::variant<ParsedOptions, int> readOrAnswer(const CommandSpec &command, const QStringList &arguments,
                                              QTextStream &out, QTextStream &err)
{
    std::variant<ParsedOptions, OptionError> read = OptionReader::read(command, arguments);
    if (const auto *error = std::get_if<OptionError>(&read))
        return report(*error, command, err);
    ParsedOptions &options = std::get<ParsedOptions>(read);
    if (options.help) {
        out << OptionReader::help(command);
        // The cast makes the variant hold its int alternative, the exit code that tells the caller
        // to stop.
        return int(Done);
    }
    // Moves the parsed options out, since read is a local that is not used again.
    return std::move(options);
}

QString exitCodesHelp()
{
    return QStringLiteral("Exit codes:\n"
                          "  0  done\n"
                          "  1  refused by one of the program's own rules (the message on standard error)\n"
                          "  2  wrong usage: an unknown or repeated option, a missing or invalid value\n"
                          "  3  database or file error; a file that cannot be written is left as it was\n");
}

int report(const OptionError &error, const CommandSpec &command, QTextStream &err)
{
    // An unnamed command is the program itself (the desktop program's options).
    const QString who = command.name.isEmpty() ? QStringLiteral("vorlan") : QStringLiteral("vorlan ") + command.name;
    err << who << ": " << error.message << '\n';
    // The usage line and the --help hint follow only for wrong usage (exit 2); other refusals
    // print just the message.
    if (error.exitCode == WrongUsage)
        err << "Usage: " << OptionReader::wrapped(command.synopsis, 13, 7) << '\n'
            << QStringLiteral("\"%1 --help\" lists every option.").arg(who) << '\n';
    // Flushed here because callers return the exit code straight away.
    err.flush();
    return error.exitCode;
}

}  // namespace cli::CommonOptions
