/*
 * Reads a command's words through a QCommandLineParser built from a CommandSpec, then applies the
 * spec's own rules, and builds the help text. read registers -h/--help and every OptionSpec,
 * parses, and returns at once when help is asked; otherwise it checks the positional count,
 * required, repeated and empty values, and finally scans every value and word for control
 * characters. help lays out the synopsis, summary, an option table and the notes, with wrapped
 * doing every line break.
 */
#include "OptionReader.h"

#include "ExitCode.h"
#include "shell/ControlCharacters.h"

#include <QCommandLineParser>

namespace cli {

namespace {

OptionError usageError(const QString &message)
{
    return OptionError{WrongUsage, message};
}

QString dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

}  // namespace

std::variant<ParsedOptions, OptionError> OptionReader::read(const CommandSpec &command, const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-weight" is read as "--weight", never as the letters w, e, i …
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Help is registered for every command; when it is set, read returns before any required
    // option or positional count is checked.
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(helpOption);
    for (const OptionSpec &spec : command.options)
        parser.addOption(spec.valueName.isEmpty() ? QCommandLineOption(spec.name)
                                                  : QCommandLineOption(spec.name, spec.description, spec.valueName));

    // The parser skips the first word, the program's name.
    if (!parser.parse(QStringList{QStringLiteral("vorlan")} + arguments))
        return usageError(parser.errorText());

    ParsedOptions parsed;
    if (parser.isSet(helpOption)) {
        parsed.help = true;
        return parsed;
    }

    parsed.positional = parser.positionalArguments();
    // The word count must equal positionalNames exactly: with names {"PATH"}, two words report the
    // second one as unexpected, and none reports "PATH is missing".
    if (parsed.positional.size() > command.positionalNames.size())
        return usageError(
            QStringLiteral("unexpected word \"%1\"").arg(parsed.positional.at(command.positionalNames.size())));
    if (parsed.positional.size() < command.positionalNames.size())
        return usageError(QStringLiteral("%1 is missing").arg(command.positionalNames.at(parsed.positional.size())));

    for (const OptionSpec &spec : command.options) {
        if (!parser.isSet(spec.name)) {
            if (spec.required)
                return usageError(QStringLiteral("%1 is required").arg(dashed(spec.name)));
            continue;
        }
        // A flag stores one empty string, so isSet finds it and value() gives an empty text; a
        // valued option keeps one entry per occurrence, so "--x a --x b" gives two.
        const QStringList values = spec.valueName.isEmpty() ? QStringList{QString()} : parser.values(spec.name);
        if (values.size() > 1 && !spec.repeatable)
            return usageError(QStringLiteral("%1 is given more than once").arg(dashed(spec.name)));
        for (const QString &value : values)
            if (spec.nonEmpty && value.isEmpty())
                return usageError(
                    QStringLiteral("%1 needs a %2, not an empty text").arg(dashed(spec.name), spec.valueName));
        parsed.given.insert(spec.name, values);
    }

    // Checked last, so that wrong usage is reported as such whatever the values hold.
    for (const OptionSpec &spec : command.options)
        for (const QString &value : parsed.values(spec.name))
            if (shell::hasControlCharacter(value))
                return OptionError{Refused, shell::controlCharacterMessage(dashed(spec.name))};
    // By this point the word count equals positionalNames, so index i always names the word being
    // checked.
    for (int i = 0; i < parsed.positional.size(); ++i)
        if (shell::hasControlCharacter(parsed.positional.at(i)))
            return OptionError{Refused, shell::controlCharacterMessage(command.positionalNames.at(i))};
    return parsed;
}

// The first word on a line is always placed, so a single word wider than 100 columns is never
// split. A word moves to the next line when column + 1 + its length exceeds 100: at column 95 a
// five-letter word breaks, a four-letter one still fits. Runs of spaces collapse to one.
QString OptionReader::wrapped(const QString &text, int indent, int firstColumn)
{
    constexpr int width = 100;
    QString result;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) {
            result += QLatin1Char('\n');
            // Every paragraph after an explicit line break starts at column 0, not at indent.
            firstColumn = 0;
        }
        int column = firstColumn;
        bool lineStarted = false;
        for (const QString &word : paragraphs.at(p).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (lineStarted && column + 1 + word.size() > width) {
                result += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
                column = indent;
                lineStarted = false;
            }
            if (lineStarted) {
                result += QLatin1Char(' ');
                ++column;
            }
            result += word;
            column += static_cast<int>(word.size());
            lineStarted = true;
        }
    }
    return result;
}

QString OptionReader::help(const CommandSpec &command)
{
    // The left part is padded out to column 26 when it is at most 24 characters long; "
    // --database LOCATION" is 21 and gets 5 spaces. From 25 characters on, the description starts
    // on the next line at column 26, so at least two spaces always separate the two.
    constexpr int descriptionColumn = 26;
    QString text = QStringLiteral("Usage: ") + wrapped(command.synopsis, 13, 7) + QLatin1Char('\n') +
                   wrapped(command.summary, 0, 0) + QLatin1Char('\n');
    QList<OptionSpec> options = command.options;
    // Help is added to a copy so that it is listed last, as an option without a value.
    options << OptionSpec{QStringLiteral("help"), QString(), QStringLiteral("this help")};
    text += QStringLiteral("Options:\n");
    for (const OptionSpec &spec : options) {
        QString left = QStringLiteral("  ") + dashed(spec.name);
        if (!spec.valueName.isEmpty())
            left += QLatin1Char(' ') + spec.valueName;
        text += left;
        if (left.size() >= descriptionColumn - 1)
            text += QLatin1Char('\n') + QString(descriptionColumn, QLatin1Char(' '));
        else
            text += QString(descriptionColumn - left.size(), QLatin1Char(' '));
        QString description = spec.description;
        if (spec.repeatable)
            description += QStringLiteral(" (may be given more than once)");
        text += wrapped(description, descriptionColumn, descriptionColumn) + QLatin1Char('\n');
    }
    // The notes are appended as they are, without wrapping.
    if (!command.notes.isEmpty())
        text += command.notes;
    return text;
}

}  // namespace cli
