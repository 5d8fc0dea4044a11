/*
 * Builds the "calc" command from one table of calculators, each holding its options, its summary
 * kind and a function that turns parsed options into a Calculation. runCalcCommand takes the
 * calculator's name from the first word after any leading --database words, builds that
 * calculator's own CommandSpec with specOf, and reads the rest of the arguments against it. It
 * then runs the calculation and prints either the interpretation or, with --summary, the composed
 * summary. calcCommandSpec lists its calculators from the same table, so the help and the dispatch
 * cannot disagree.
 */
#include "CalcCommand.h"

#include "CommonOptions.h"
#include "ExitCode.h"

#include "calculators/AmmoniaTolerance.h"
#include "calculators/BileAcids.h"
#include "calculators/CreatinineClearance.h"
#include "calculators/FractionalClearance.h"
#include "calculators/Insulinoma.h"
#include "calculators/ProteinCreatinineRatio.h"
#include "calculators/SummaryText.h"
#include "calculators/TliFolateB12.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace cli {

namespace {

using namespace calculators;

// One calculator as the command line sees it: its options and how they become a calculation.
struct CalculatorCommand {
    // The word after "calc" that selects this entry; runCalcCommand compares it exactly.
    QString name;
    // A noun phrase that specOf places into "Runs %1 and prints its interpretation."
    QString summary;
    QList<OptionSpec> options;
    // Chooses the layout SummaryText::compose uses when --summary is given.
    SummaryKind kind;
    // The calculation for the given options, or a wrong-usage message for a choice out of range.
    std::function<Calculation(const ParsedOptions &, QString *usageError)> calculate;
};

OptionSpec valueOption(const QString &name, const QString &description)
{
    // The value name "X" is what specOf and calcCommandSpec print after "--NAME" in synopses.
    return OptionSpec{name, QStringLiteral("X"), description, false, false, false};
}

OptionSpec choiceOption(const QString &name, const QString &values, const QString &description)
{
    // Differs from valueOption only in its value name, which lists the accepted words, and in its
    // last flag.
    return OptionSpec{name, values, description, false, false, true};
}

OptionSpec speciesOption()
{
    return choiceOption(QStringLiteral("species"), QStringLiteral("cat|dog"),
                        QStringLiteral("the species (dog when not given)"));
}

bool readSpecies(const ParsedOptions &options, Species *species, QString *usageError)
{
    // An absent option leaves *species as the caller's inputs already hold it.
    if (!options.isSet(QStringLiteral("species")))
        return true;
    const QString given = options.value(QStringLiteral("species"));
    // A name speciesNamed rejects, such as "horse", sets the usage message and returns false.
    if (speciesNamed(given, species))
        return true;
    *usageError = QStringLiteral("--species must be cat or dog, not \"%1\"").arg(given);
    return false;
}

bool readLevel(const ParsedOptions &options, const QString &option, bool highAllowed, TliFolateB12Inputs::Level *level,
               QString *usageError)
{
    // An absent option leaves *level as the inputs struct set it.
    if (!options.isSet(option))
        return true;
    const QString given = options.value(option);
    // "high" passes levelNamed but is refused when highAllowed is false, so "--b12 high" yields
    // "must be low or normal". *level may already be written on refusal; callers then abandon the
    // inputs.
    if (TliFolateB12::levelNamed(given, level) && (highAllowed || *level != TliFolateB12Inputs::Level::High))
        return true;
    *usageError = highAllowed ? QStringLiteral("--%1 must be low, normal or high, not \"%2\"").arg(option, given)
                              : QStringLiteral("--%1 must be low or normal, not \"%2\"").arg(option, given);
    return false;
}

QList<CalculatorCommand> calculatorCommands()
{
    // Values are handed to the calculators as typed text; each calculator checks them and refuses
    // through its Calculation, not through usageError.
    const auto v = [](const ParsedOptions &options, const char *name) { return options.value(QLatin1String(name)); };
    return {
        {QStringLiteral("igr"),
         QStringLiteral("the amended insulin:glucose ratio test for insulinoma"),
         {valueOption(QStringLiteral("glucose"), QStringLiteral("blood glucose level (mmol/l)")),
          valueOption(QStringLiteral("insulin"), QStringLiteral("plasma insulin level (uU/ml)"))},
         SummaryKind::Insulinoma,
         [v](const ParsedOptions &o, QString *) {
             // This entry has no word choices, so it never sets usageError; a bad number comes
             // back as a Calculation that is not done.
             return Insulinoma::calculate({v(o, "glucose"), v(o, "insulin")});
         }},
        {QStringLiteral("tli"),
         QStringLiteral("the TLI / folate / B12 pattern analysis"),
         {choiceOption(QStringLiteral("tli"), QStringLiteral("low|normal|high"),
                       QStringLiteral("TLI (normal when not given)")),
          choiceOption(QStringLiteral("folate"), QStringLiteral("low|normal|high"),
                       QStringLiteral("folate (normal when not given)")),
          choiceOption(QStringLiteral("b12"), QStringLiteral("low|normal"),
                       QStringLiteral("B12 (normal when not given)"))},
         SummaryKind::TliFolateB12,
         [](const ParsedOptions &o, QString *usageError) {
             TliFolateB12Inputs inputs;
             // Short-circuiting stops at the first bad level, so only that option's message is
             // reported; the default Calculation returned with it is ignored because
             // runCalcCommand checks usageError first.
             if (!readLevel(o, QStringLiteral("tli"), true, &inputs.tli, usageError) ||
                 !readLevel(o, QStringLiteral("folate"), true, &inputs.folate, usageError) ||
                 !readLevel(o, QStringLiteral("b12"), false, &inputs.b12, usageError))
                 return Calculation();
             return TliFolateB12::calculate(inputs);
         }},
        {QStringLiteral("gfr"),
         QStringLiteral("the endogenous creatinine clearance"),
         {valueOption(QStringLiteral("weight"), QStringLiteral("the animal's weight (kg)")),
          valueOption(QStringLiteral("serum"), QStringLiteral("serum creatinine at 4 hours (any unit)")),
          valueOption(QStringLiteral("urine"), QStringLiteral("urine creatinine at 8 hours (the same unit)")),
          valueOption(QStringLiteral("volume"), QStringLiteral("urine volume produced over the 8 hours (ml)")),
          speciesOption()},
         SummaryKind::CreatinineClearance,
         [v](const ParsedOptions &o, QString *usageError) {
             // Aggregate order matters: weight, serum, urine, volume fill the struct's first four
             // members in turn.
             CreatinineClearanceInputs inputs{v(o, "weight"), v(o, "serum"), v(o, "urine"), v(o, "volume")};
             if (!readSpecies(o, &inputs.species, usageError))
                 return Calculation();
             return CreatinineClearance::calculate(inputs);
         }},
        {QStringLiteral("fec"),
         QStringLiteral("the fractional electrolyte clearance"),
         {choiceOption(QStringLiteral("electrolyte"), QStringLiteral("na|cl|k|phos"),
                       QStringLiteral("the electrolyte (na when not given)")),
          valueOption(QStringLiteral("urine-e"), QStringLiteral("the electrolyte in urine (mmol/l)")),
          valueOption(QStringLiteral("plasma-e"), QStringLiteral("the electrolyte in plasma (mmol/l)")),
          valueOption(QStringLiteral("urine-cr"), QStringLiteral("creatinine in urine (umol/l)")),
          valueOption(QStringLiteral("plasma-cr"), QStringLiteral("creatinine in plasma (umol/l)")), speciesOption()},
         SummaryKind::FractionalClearance,
         [v](const ParsedOptions &o, QString *usageError) {
             FractionalClearanceInputs inputs{v(o, "urine-e"), v(o, "plasma-e"), v(o, "urine-cr"), v(o, "plasma-cr")};
             // The electrolyte is checked before the species, so when both are wrong only the
             // electrolyte message appears.
             if (o.isSet(QStringLiteral("electrolyte")) &&
                 !FractionalClearance::electrolyteNamed(v(o, "electrolyte"), &inputs.electrolyte)) {
                 *usageError =
                     QStringLiteral("--electrolyte must be na, cl, k or phos, not \"%1\"").arg(v(o, "electrolyte"));
                 return Calculation();
             }
             if (!readSpecies(o, &inputs.species, usageError))
                 return Calculation();
             return FractionalClearance::calculate(inputs);
         }},
        {QStringLiteral("pcr"),
         QStringLiteral("the urine protein:creatinine ratio"),
         {valueOption(QStringLiteral("protein"), QStringLiteral("urinary protein (g/l)")),
          valueOption(QStringLiteral("creatinine"), QStringLiteral("urinary creatinine (umol/l)")), speciesOption()},
         SummaryKind::ProteinCreatinine,
         [v](const ParsedOptions &o, QString *usageError) {
             ProteinCreatinineInputs inputs{v(o, "protein"), v(o, "creatinine")};
             if (!readSpecies(o, &inputs.species, usageError))
                 return Calculation();
             return ProteinCreatinineRatio::calculate(inputs);
         }},
        {QStringLiteral("nh3"),
         QStringLiteral("the ammonia tolerance test"),
         {valueOption(QStringLiteral("before"), QStringLiteral("the T = 0 hr value (any unit)")),
          valueOption(QStringLiteral("after"), QStringLiteral("the T = 2 hr value (the same unit)"))},
         SummaryKind::AmmoniaTolerance,
         [v](const ParsedOptions &o, QString *) {
             return AmmoniaTolerance::calculate({v(o, "before"), v(o, "after")});
         }},
        {QStringLiteral("bile-acids"),
         QStringLiteral("the serum bile acids challenge test"),
         {valueOption(QStringLiteral("before"), QStringLiteral("the T = 0 hr value (any unit)")),
          valueOption(QStringLiteral("after"), QStringLiteral("the T = 2 hr value (the same unit)"))},
         SummaryKind::BileAcids,
         [v](const ParsedOptions &o, QString *) {
             return BileAcids::calculate({v(o, "before"), v(o, "after")});
         }},
    };
}

// For "nh3" this gives the name "calc nh3" and the synopsis "vorlan calc nh3 --before X --after X
// [--name TEXT] [--summary]".
CommandSpec specOf(const CalculatorCommand &calculator)
{
    CommandSpec spec;
    spec.name = QStringLiteral("calc ") + calculator.name;
    QString synopsis = QStringLiteral("vorlan calc ") + calculator.name;
    for (const OptionSpec &option : calculator.options)
        synopsis += QStringLiteral(" --%1 %2").arg(option.name, option.valueName);
    spec.synopsis = synopsis + QStringLiteral(" [--name TEXT] [--summary]");
    spec.summary = QStringLiteral("Runs %1 and prints its interpretation.").arg(calculator.summary);
    spec.options = calculator.options;
    // --name, --summary and --database are appended so every calculator's option reader accepts
    // them as well as its own options.
    spec.options += {
        OptionSpec{QStringLiteral("name"), QStringLiteral("TEXT"),
                   QStringLiteral("the animal's name on the summary (\"No Name\" when not given)"), false, false,
                   false},
        OptionSpec{QStringLiteral("summary"), QString(), QStringLiteral("print the whole printed summary instead"),
                   false, false, false},
        CommonOptions::database(),
    };
    spec.notes = CommonOptions::exitCodesHelp();
    return spec;
}

// One newline for each CR LF pair, as a terminal shows lines.
QString asLines(const QString &text)
{
    // A lone CR or LF is left unchanged; only the pair is collapsed.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

}  // namespace

CommandSpec calcCommandSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("calc");
    spec.synopsis = QStringLiteral("vorlan calc igr|tli|gfr|fec|pcr|nh3|bile-acids OPTIONS [--name TEXT] [--summary]");
    QString summary = QStringLiteral("Runs one calculator and prints its interpretation, or with --summary the whole "
                                     "printed summary. Values are taken as typed, as the page's boxes take them; a "
                                     "value the page would refuse is refused with its message.\n");
    // One indented line per calculator with its options, e.g. "  igr --glucose X --insulin X".
    for (const CalculatorCommand &calculator : calculatorCommands()) {
        QString line = QStringLiteral("  ") + calculator.name;
        for (const OptionSpec &option : calculator.options)
            line += QStringLiteral(" --%1 %2").arg(option.name, option.valueName);
        summary += line + QLatin1Char('\n');
    }
    summary += QStringLiteral("\"vorlan calc NAME --help\" describes one calculator's options.");
    spec.summary = summary;
    // The calculator's name is declared as a positional word so the general help shows where it
    // goes.
    spec.positionalNames = {QStringLiteral("CALCULATOR")};
    spec.notes = CommonOptions::exitCodesHelp();
    return spec;
}

int runCalcCommand(const QStringList &args, QTextStream &out, QTextStream &err, const QDate &today)
{
    const CommandSpec general = calcCommandSpec();
    // The calculator's name is the first word; a global --database may stand before it.
    QStringList rest = args;
    QStringList leading;
    // "--database x.db igr ..." moves both words into leading; "--database=x.db" is one word, so
    // only it is moved.
    while (!rest.isEmpty() && rest.constFirst().startsWith(QLatin1String("--database"))) {
        leading << rest.takeFirst();
        // The following word is taken as the path only for the bare "--database" form, and only
        // when a word remains.
        if (leading.constLast() == QLatin1String("--database") && !rest.isEmpty())
            leading << rest.takeFirst();
    }
    // With no name left, or an option where the name should be, --help or -h prints the general
    // help and succeeds; anything else is wrong usage.
    if (rest.isEmpty() || rest.constFirst().startsWith(QLatin1Char('-'))) {
        if (!rest.isEmpty() &&
            (rest.constFirst() == QLatin1String("--help") || rest.constFirst() == QLatin1String("-h"))) {
            out << OptionReader::help(general);
            return Done;
        }
        return CommonOptions::report(OptionError{WrongUsage, QStringLiteral("name the calculator first")}, general,
                                     err);
    }
    const QString name = rest.takeFirst();
    const QList<CalculatorCommand> calculators = calculatorCommands();
    const auto found = std::find_if(calculators.cbegin(), calculators.cend(),
                                    [&name](const CalculatorCommand &c) { return c.name == name; });
    if (found == calculators.cend())
        return CommonOptions::report(OptionError{WrongUsage, QStringLiteral("no calculator \"%1\"").arg(name)}, general,
                                     err);
    const CommandSpec spec = specOf(*found);
    // The leading --database words are put back in front of the remaining options, minus the name,
    // and read with the calculator's spec, which accepts --database. The variant holds either the
    // options or an exit code already answered, such as after help or a reported error.
    const std::variant<ParsedOptions, int> read = CommonOptions::readOrAnswer(spec, leading + rest, out, err);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const ParsedOptions &options = std::get<ParsedOptions>(read);
    QString usageError;
    const Calculation result = found->calculate(options, &usageError);
    // Checked before result.done() because a usage error comes with an empty default Calculation.
    if (!usageError.isEmpty())
        return CommonOptions::report(OptionError{WrongUsage, usageError}, spec, err);
    // A refusal by the calculator itself prints its message and exits with Refused, not
    // WrongUsage.
    if (!result.done()) {
        err << result.message << '\n';
        return Refused;
    }
    if (!options.isSet(QStringLiteral("summary"))) {
        out << asLines(result.interpretation) << '\n';
        return Done;
    }
    // The page's name box starts at "No Name"; an emptied one stops the print as on the page.
    const QString patient =
        options.isSet(QStringLiteral("name")) ? options.value(QStringLiteral("name")) : QStringLiteral("No Name");
    // "--name \"\"" gives an empty patient, which is refused with the page's missing-name message.
    if (patient.isEmpty()) {
        err << SummaryText::missingName() << '\n';
        return Refused;
    }
    // The summary is dated with the today argument, and its CR LF pairs become newlines as for the
    // interpretation.
    out << asLines(SummaryText::compose(found->kind, patient, today, result.summaryLines)) << '\n';
    return Done;
}

}  // namespace cli
