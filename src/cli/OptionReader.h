#pragma once

// How every command reads its words: one QCommandLineParser-based reader, so that "--x v" and
// "--x=v" work everywhere, an unknown option or a single-valued option given twice is wrong
// usage, and every value is checked for control characters before a command acts on it.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

namespace cli {

struct OptionSpec {
    QString name;         // without the dashes: "weight"
    QString valueName;    // "TEXT"; empty for an option that takes no value
    QString description;  // one line of the help
    bool repeatable = false;
    bool required = false;
    bool nonEmpty = false;  // an empty value is wrong usage (a file name, a location)
};

// A command as the reader and the help see it.
struct CommandSpec {
    QString name;                 // "chemo"
    QString synopsis;             // "vorlan chemo --species canine|feline ..."
    QString summary;              // what it does, one or more lines
    QList<OptionSpec> options;    // in the order the help lists them
    QStringList positionalNames;  // "PATH": exactly these many words besides the options
    QString notes;                // further help text (valid values), may be empty
};

// What the reader found. Options appear under their name, every value in the order given.
struct ParsedOptions {
    bool help = false;  // --help or -h: the caller prints the help and does nothing else
    QHash<QString, QStringList> given;
    QStringList positional;

    bool isSet(const QString &name) const { return given.contains(name); }
    QString value(const QString &name) const { return given.value(name).value(0); }
    QStringList values(const QString &name) const { return given.value(name); }
};

struct OptionError {
    int exitCode = 2;  // WrongUsage, or Refused for a control character
    QString message;   // the program's own wording, without the usage lines
};

class OptionReader {
public:
    // Reads `arguments` (the words after the command name) against `command`. Pure: no
    // database, no files, no application object needed. Wrong usage (exit 2): an unknown option,
    // a missing value, a value given to an option that takes none, a single-valued option given
    // twice, a required option missing, an empty value where one is needed, a word too many or
    // too few. Refused (exit 1): a value or word holding a control character.
    static std::variant<ParsedOptions, OptionError> read(const CommandSpec &command, const QStringList &arguments);

    // The whole help of one command: synopsis, summary, every option, the notes.
    static QString help(const CommandSpec &command);

    // `text` broken between words into lines of at most 100 columns; continuation lines are
    // indented by `indent`, the first one starts at `firstColumn`. Line breaks in `text` stay.
    static QString wrapped(const QString &text, int indent, int firstColumn);
};

}  // namespace cli
