// The one way every command reads its words.

#include "cli/OptionReader.h"

#include <QtTest>

using cli::CommandSpec;
using cli::OptionError;
using cli::OptionReader;
using cli::ParsedOptions;

namespace {

// Tests OptionReader::read, which turns a CommandSpec and a command's words into either
// ParsedOptions or an OptionError with an exit code and message. It also tests OptionReader::help,
// which renders usage text from the same spec. sample builds the spec every case shares: a
// required weight, an optional name, an out that refuses empty text, a repeatable row and a flag
// that takes no value. The tables expect exit code 2 for wrong usage and 1 for a control character
// inside a value, and wrong usage is reported first when a run has both. Each test reads the
// result variant with std::get_if or std::get_if-style checks, so getting the wrong alternative
// shows up as a failed check.
CommandSpec sample()
{
    CommandSpec spec;
    spec.name = QStringLiteral("sample");
    // help's output must start with "Usage: " followed by this synopsis.
    spec.synopsis = QStringLiteral("vorlan sample --weight TEXT [--name TEXT] [--out FILE] [--row R=TEXT] [--flag]");
    spec.summary = QStringLiteral("A command for the reader's tests.");
    // Going by what the tests expect of each option, the fourth field makes row repeatable, the
    // fifth makes weight required and the sixth makes out refuse an empty value. A null value
    // name, as on flag, means the option takes no value.
    spec.options = {
        {QStringLiteral("weight"), QStringLiteral("TEXT"), QStringLiteral("weight"), false, true},
        {QStringLiteral("name"), QStringLiteral("TEXT"), QStringLiteral("name")},
        {QStringLiteral("out"), QStringLiteral("FILE"), QStringLiteral("out"), false, false, true},
        {QStringLiteral("row"), QStringLiteral("R=TEXT"), QStringLiteral("row"), true},
        {QStringLiteral("flag"), QString(), QStringLiteral("flag")},
    };
    return spec;
}

}  // namespace

class OptionReaderTest : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void positionalWords_data();
    void positionalWords();
    void helpIsAsked();
    void helpListsEveryOption();
};

void OptionReaderTest::reads_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("value after a blank") << QStringList{"--weight", "12"} << "weight" << QStringList{"12"};
    QTest::newRow("value after =") << QStringList{"--weight=12"} << "weight" << QStringList{"12"};
    // A word after an option that needs a value is taken as that value even when it starts with a
    // dash.
    QTest::newRow("negative value after a blank") << QStringList{"--weight", "-5"} << "weight" << QStringList{"-5"};
    // Only the first = splits the name from the value, so row reads "2=3".
    QTest::newRow("= inside the value") << QStringList{"--weight", "1", "--row=2=3"} << "row" << QStringList{"2=3"};
    // Values are kept in the order given, across both forms and including repeats such as "1=a"
    // and "1=c".
    QTest::newRow("repeatable keeps the order")
        << QStringList{"--weight", "1", "--row", "1=a", "--row=2=b", "--row", "1=c"} << "row"
        << QStringList{"1=a", "2=b", "1=c"};
    // name does not refuse empty text, so "" is kept as one value. out does refuse it, as a
    // refuses row shows.
    QTest::newRow("empty value where allowed")
        << QStringList{"--weight", "1", "--name", ""} << "name" << QStringList{""};
    // A flag that is present reads as one empty value.
    QTest::newRow("flag") << QStringList{"--flag", "--weight", "1"} << "flag" << QStringList{""};
    QTest::newRow("single dash reads as the long name") << QStringList{"-weight", "7"} << "weight" << QStringList{"7"};
    QTest::newRow("non-ASCII text") << QStringList{"--weight", "1", "--name", "Müsli ü"} << "name"
                                    << QStringList{"Müsli ü"};
}

void OptionReaderTest::reads()
{
    QFETCH(QStringList, args);
    QFETCH(QString, option);
    QFETCH(QStringList, values);
    // weight is required, so every row includes it, either as the option under test or alongside
    // it.
    const auto read = OptionReader::read(sample(), args);
    const auto *error = std::get_if<OptionError>(&read);
    // When the read fails, the reader's own message is printed as the reason.
    QVERIFY2(!error, error ? qPrintable(error->message) : "");
    const ParsedOptions &options = std::get<ParsedOptions>(read);
    QVERIFY(!options.help);
    QCOMPARE(options.values(option), values);
}

void OptionReaderTest::refuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QStringList weight{"--weight", "1"};
    QTest::newRow("unknown option") << weight + QStringList{"--colour", "red"} << 2 << "colour";
    QTest::newRow("misspelt option") << QStringList{"--wieght", "1"} << 2 << "wieght";
    QTest::newRow("value missing at the end") << weight + QStringList{"--name"} << 2 << "--name";
    // A flag is refused when given a value through =.
    QTest::newRow("value given to a flag") << weight + QStringList{"--flag=yes"} << 2 << "--flag";
    // A second value for an option that is not repeatable is wrong usage, whichever form either
    // value uses.
    QTest::newRow("single-valued twice") << weight + QStringList{"--name", "a", "--name", "b"} << 2
                                         << "--name is given more than once";
    QTest::newRow("single-valued twice, both forms")
        << QStringList{"--weight=1", "--weight", "2"} << 2 << "--weight is given more than once";
    QTest::newRow("required missing") << QStringList{"--name", "Rex"} << 2 << "--weight is required";
    QTest::newRow("empty where a value is needed") << weight + QStringList{"--out", ""} << 2 << "--out needs a FILE";
    QTest::newRow("empty after =") << weight + QStringList{"--out="} << 2 << "--out needs a FILE";
    QTest::newRow("stray word") << weight + QStringList{"Rex"} << 2 << "unexpected word \"Rex\"";
    // The words after "--" are positional, and sample takes no positional words.
    QTest::newRow("words after --") << weight + QStringList{"--", "--name"} << 2 << "unexpected word";
    // A control character inside a value is a refusal with exit code 1, not wrong usage, and the
    // message names the option.
    QTest::newRow("line break") << weight + QStringList{"--name", "Rex\nWeight=999"} << 1
                                << "--name holds a line break";
    QTest::newRow("carriage return") << weight + QStringList{"--name", "Rex\r"} << 1 << "--name";
    QTest::newRow("tab") << weight + QStringList{"--name", "Rex\tBiscuit"} << 1 << "--name";
    // QChar(0) is added separately because a string literal would end at the NUL.
    QTest::newRow("NUL") << weight + QStringList{"--name", QString("Rex") + QChar(0) + "x"} << 1 << "--name";
    QTest::newRow("escape") << weight + QStringList{"--name", "\x1b[31mRex"} << 1 << "--name";
    QTest::newRow("delete") << weight + QStringList{"--name", "Rex\x7f"} << 1 << "--name";
    QTest::newRow("in a repeated option") << weight + QStringList{"--row", "1=a", "--row", "2=\n"} << 1 << "--row";
    QTest::newRow("in a value after =") << QStringList{"--weight=1\n2"} << 1 << "--weight";
    // Wrong usage is named as such even when a value also holds a control character.
    QTest::newRow("usage first") << weight + QStringList{"--name", "a\n", "--name", "b"} << 2 << "more than once";
}

void OptionReaderTest::refuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const auto read = OptionReader::read(sample(), args);
    const auto *error = std::get_if<OptionError>(&read);
    QVERIFY(error);
    QCOMPARE(error->exitCode, exitCode);
    // The message only has to contain the expected part, so its wording can grow around it.
    QVERIFY2(error->message.contains(message), qPrintable(error->message));
}

void OptionReaderTest::positionalWords_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("one path") << QStringList{"/tmp/x.mdb"} << 0;
    QTest::newRow("none") << QStringList{} << 2;
    QTest::newRow("two") << QStringList{"/tmp/x.mdb", "/tmp/y.mdb"} << 2;
    QTest::newRow("unknown option") << QStringList{"/tmp/x.mdb", "--force"} << 2;
    QTest::newRow("line break in the path") << QStringList{"/tmp/x\n.mdb"} << 1;
}

void OptionReaderTest::positionalWords()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    CommandSpec spec;
    spec.name = QStringLiteral("init-db");
    // The spec has one positional name and no options, so it takes exactly one word.
    spec.positionalNames = {QStringLiteral("PATH")};
    const auto read = OptionReader::read(spec, args);
    const auto *error = std::get_if<OptionError>(&read);
    // A successful read counts as exit code 0, so one column covers both outcomes.
    QCOMPARE(error ? error->exitCode : 0, exitCode);
    if (!error)
        QCOMPARE(std::get<ParsedOptions>(read).positional, args);
}

void OptionReaderTest::helpIsAsked()
{
    // sample's required weight is absent here, yet the read must still succeed with help set.
    for (const QString &word : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        // Help is given even when the rest would not do.
        const auto read = OptionReader::read(sample(), {word});
        QVERIFY(std::holds_alternative<ParsedOptions>(read));
        QVERIFY(std::get<ParsedOptions>(read).help);
    }
}

void OptionReaderTest::helpListsEveryOption()
{
    const QString help = OptionReader::help(sample());
    QVERIFY(help.startsWith("Usage: vorlan sample"));
    for (const cli::OptionSpec &spec : sample().options)
        QVERIFY2(help.contains("--" + spec.name), qPrintable(spec.name));
    // Help must show an option with its value name and must say that an option may be given more
    // than once.
    QVERIFY(help.contains("--row R=TEXT"));
    QVERIFY(help.contains("more than once"));
}

QTEST_GUILESS_MAIN(OptionReaderTest)
#include "tst_option_reader.moc"
