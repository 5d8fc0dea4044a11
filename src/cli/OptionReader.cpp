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
    for (int i = 0; i < parsed.positional.size(); ++i)
        if (shell::hasControlCharacter(parsed.positional.at(i)))
            return OptionError{Refused, shell::controlCharacterMessage(command.positionalNames.at(i))};
    return parsed;
}

QString OptionReader::help(const CommandSpec &command)
{
    QString text = QStringLiteral("Usage: %1\n%2\n").arg(command.synopsis, command.summary);
    if (!command.options.isEmpty()) {
        text += QStringLiteral("Options:\n");
        for (const OptionSpec &spec : command.options) {
            QString left = dashed(spec.name);
            if (!spec.valueName.isEmpty())
                left += QLatin1Char(' ') + spec.valueName;
            text += QStringLiteral("  %1").arg(left, -24);
            if (left.size() > 22)
                text += QStringLiteral("\n  %1").arg(QString(), -24);
            text += spec.description;
            if (spec.repeatable)
                text += QStringLiteral(" (may be given more than once)");
            text += QLatin1Char('\n');
        }
        text += QStringLiteral("  %1%2\n").arg(QStringLiteral("--help"), -24).arg(QStringLiteral("this help"));
    }
    if (!command.notes.isEmpty())
        text += command.notes;
    return text;
}

}  // namespace cli
