// The seven calculators: every band at its boundaries, the result display, the refusals of the
// non-zero checks and the failures of the strict conversion.

#include "calculators/AmmoniaTolerance.h"
#include "calculators/BileAcids.h"
#include "calculators/CalculatorReading.h"
#include "calculators/CreatinineClearance.h"
#include "calculators/FractionalClearance.h"
#include "calculators/Insulinoma.h"
#include "calculators/ProteinCreatinineRatio.h"
#include "calculators/TliFolateB12.h"

#include <QTest>

using namespace calculators;

// Registering these enums with the meta-type system lets them serve as QTest data columns and be
// read back with QFETCH; the addColumn<Species>, addColumn<E> and addColumn<L> calls below depend
// on it.
Q_DECLARE_METATYPE(calculators::Species)
Q_DECLARE_METATYPE(calculators::FractionalClearanceInputs::Electrolyte)
Q_DECLARE_METATYPE(calculators::TliFolateB12Inputs::Level)

namespace {

// The break the calculators put between lines of an interpretation: a CR LF pair followed by ten
// spaces. The expected texts are built with it and bileAcidsInterpretation splits on it, so it
// must match exactly. The ammonia rows use a bare CR LF instead.
const QString nl = QStringLiteral("\r\n          ");

}  // namespace

// Each check that has a _data slot is table driven: QTest calls the _data slot once to build the
// rows, then runs the matching slot once per row, and QFETCH reads that row's columns by name and
// type. Slots without a _data partner run once.
class tst_Calculators : public QObject {
    Q_OBJECT

private slots:
    void resultDisplay_data();
    void resultDisplay();
    void strictConversion_data();
    void strictConversion();

    void insulinoma_data();
    void insulinoma();
    void insulinomaInterpretation();
    void creatinineClearance_data();
    void creatinineClearance();
    void fractionalClearance_data();
    void fractionalClearance();
    void fractionalClearanceInterpretation();
    void proteinCreatinine_data();
    void proteinCreatinine();
    void tliFolateB12_data();
    void tliFolateB12();
    void ammonia_data();
    void ammonia();
    void bileAcids_data();
    void bileAcids();
    void bileAcidsInterpretation();

    // Refusals are gathered in one table across six calculators, so the order in which each
    // calculator checks its boxes can be compared side by side.
    void refusals_data();
    void refusals();
};

// The rows show what formatResult does after rounding to the given number of decimals: the zero
// before the point goes, trailing zeros go, but the point always stays. So a whole number ends in
// "." and zero becomes a lone ".".
void tst_Calculators::resultDisplay_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole number keeps its point") << 2.0f << 2 << "2.";
    QTest::newRow("no leading zero") << 0.456f << 2 << ".46";
    QTest::newRow("zero is a lone point") << 0.0f << 2 << ".";
    QTest::newRow("trailing zero dropped") << 12.5f << 2 << "12.5";
    QTest::newRow("ten") << 10.0f << 2 << "10.";
    // 9.999 rounded to two decimals is 10.00. Once the zeros are stripped, the integer part has
    // grown to two digits, giving "10.".
    QTest::newRow("rounds up across the point") << 9.999f << 2 << "10.";
    // 0.125 is exact in binary, so this is a true tie, and it goes up to .13.
    QTest::newRow("tie rounds away from zero") << 0.125f << 2 << ".13";
    QTest::newRow("three decimals") << 0.4567f << 3 << ".457";
    QTest::newRow("three decimals whole") << 1.0f << 3 << "1.";
    QTest::newRow("negative") << -1.234f << 2 << "-1.23";
    QTest::newRow("negative below one") << -0.5f << 2 << "-.5";
    // -0.001 rounds to zero and shows as "." with no minus sign, the same as 0.
    QTest::newRow("tiny negative rounds to nothing") << -0.001f << 2 << ".";
    QTest::newRow("large") << 123456.7f << 2 << "123456.7";
    // A float stores 123456789 as 123456792. Cut to seven significant digits that is 123456800,
    // and the point is kept because nothing follows it.
    QTest::newRow("beyond seven digits") << 123456789.0f << 2 << "123456800.";
    QTest::newRow("very small") << 0.00001f << 2 << ".";
    // Rounding happens twice. 1.0049999f is first cut to seven significant digits, 1.005000, which
    // is then a tie at two decimals and goes up to 1.01. A single rounding of the stored value
    // would give 1.00.
    QTest::newRow("seven significant digits first") << 1.0049999f << 2 << "1.01";
}

void tst_Calculators::resultDisplay()
{
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QCOMPARE(formatResult(value, decimals), shown);
}

// The rows show what strictSingle accepts: surrounding blanks, a sign, an exponent and a single
// decimal comma. When it refuses, it reports why through the message pointer: "Type mismatch" for
// text that is not wholly a finite number, "Overflow" for a value too large for a float.
void tst_Calculators::strictConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("plain") << "5.2" << true << 5.2f << "";
    QTest::newRow("blanks around") << "  7 " << true << 7.0f << "";
    QTest::newRow("negative") << "-5" << true << -5.0f << "";
    QTest::newRow("exponent") << "1e3" << true << 1000.0f << "";
    QTest::newRow("letters after the number") << "12abc" << false << 0.0f << "Type mismatch";
    QTest::newRow("empty") << "" << false << 0.0f << "Type mismatch";
    // One comma followed by one digit reads as a decimal comma, so "12,5" gives 12.5.
    QTest::newRow("decimal comma") << "12,5" << true << 12.5f << "";
    // A comma followed by exactly three digits could be a decimal comma or a thousands separator,
    // so the conversion refuses rather than choose.
    QTest::newRow("thousands question is never guessed at") << "12,000" << false << 0.0f << "Type mismatch";
    QTest::newRow("two commas") << "1,2,3" << false << 0.0f << "Type mismatch";
    QTest::newRow("infinity is no number") << "inf" << false << 0.0f << "Type mismatch";
    QTest::newRow("nan is no number") << "nan" << false << 0.0f << "Type mismatch";
    // 1e39 fits a double but not a float, and it already counts as overflow. So does 1e400, which
    // is beyond a double as well.
    QTest::newRow("beyond single precision") << "1e39" << false << 0.0f << "Overflow";
    QTest::newRow("beyond double precision") << "1e400" << false << 0.0f << "Overflow";
}

void tst_Calculators::strictConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(float, value);
    QFETCH(QString, error);
    QString message;
    // The value is compared only on success and the message only on failure. What the message
    // holds after a success is not checked here.
    const std::optional<float> read = strictSingle(text, &message);
    QCOMPARE(read.has_value(), converts);
    if (converts)
        QCOMPARE(*read, value);
    else
        QCOMPARE(message, error);
}

// Each row holds glucose and insulin as typed, plus the display and verdict the IGR must give. The
// first row's name fixes the arithmetic: insulin 5.93 gives the numerator 593 and glucose 5 gives
// the divisor 59.3, that is glucose in mg/dl less 30. So 593 / 59.3 = 10, which does not support.
void tst_Calculators::insulinoma_data()
{
    QTest::addColumn<QString>("glucose");
    QTest::addColumn<QString>("insulin");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("supports");
    QTest::newRow("593 / 59.3 is exactly ten") << "5"
                                               << "5.93"
                                               << "10." << false;
    // 2000 / 59.3 = 33.727..., shown as 33.73, which supports.
    QTest::newRow("a little under 34") << "5"
                                       << "20"
                                       << "33.73" << true;
    // 1779 / 59.3 = 30.0 supports, while 1778 / 59.3 = 29.98 does not. So a ratio of exactly 30
    // lies on the supporting side of the cut.
    QTest::newRow("exactly 30") << "5"
                                << "17.79"
                                << "30." << true;
    QTest::newRow("just under 30") << "5"
                                   << "17.78"
                                   << "29.98" << false;
    // At 30 mg/dl of glucose or less the divisor is taken as 1, so a very low glucose with any
    // real insulin supports an insulinoma instead of giving a negative ratio.
    QTest::newRow("glucose 1: divisor taken as 1") << "1"
                                                   << "10"
                                                   << "1000." << true;
    // Glucose 1.6797 lands just below 30 mg/dl, so the divisor is floored to 1 and IGR = 20 / 1 =
    // 20, below 30. Glucose 1.68 lands just above, leaving a tiny positive divisor that blows the
    // ratio up into the thousands.
    QTest::newRow("just under 30 mg/dl") << "1.6797"
                                         << "0.2"
                                         << "20." << false;
    QTest::newRow("just over 30 mg/dl") << "1.68"
                                        << "0.2"
                                        << "4167.48" << true;
    // The non-zero check lets a negative insulin through: -500 / 59.3 = -8.43, which does not
    // support.
    QTest::newRow("negative insulin passes the check") << "5"
                                                       << "-5"
                                                       << "-8.43" << false;
}

void tst_Calculators::insulinoma()
{
    QFETCH(QString, glucose);
    QFETCH(QString, insulin);
    QFETCH(QString, shown);
    QFETCH(bool, supports);
    // The braced inputs are glucose then insulin, the same order the refusals table uses for
    // "igr".
    const Calculation result = Insulinoma::calculate({glucose, insulin});
    // done() must be true for a completed calculation. If it is not, the refusal message is
    // printed as the failure reason.
    QVERIFY2(result.done(), qPrintable(result.message));
    QCOMPARE(result.display, shown);
    QCOMPARE(result.verdict, supports ? QStringLiteral("This IGR SUPPORTS evidence for an insulinoma")
                                      : QStringLiteral("This IGR does NOT SUPPORT evidence for an insulinoma"));
}

// The floored-divisor note is appended at the very end of the interpretation only when the divisor
// was floored. Glucose 1.68 sits just above 30 mg/dl, so it must not get the note.
void tst_Calculators::insulinomaInterpretation()
{
    const QString floored = Insulinoma::calculate({QStringLiteral("1"), QStringLiteral("10")}).interpretation;
    QVERIFY(floored.endsWith(Insulinoma::flooredDivisorNote()));
    QVERIFY(!Insulinoma::calculate({QStringLiteral("1.68"), QStringLiteral("10")})
                 .interpretation.contains(Insulinoma::flooredDivisorNote()));
    const Calculation result = Insulinoma::calculate({QStringLiteral("5"), QStringLiteral("5.93")});
    // value keeps the number behind the display "10.", so callers can use the ratio without
    // parsing the text.
    QCOMPARE(result.value, 10.0f);
    QCOMPARE(result.interpretation, QStringLiteral("The IGR = 10.") + nl +
                                        QStringLiteral("This IGR does NOT SUPPORT evidence for an insulinoma"));
}

// With weight, serum creatinine and urine volume all 1, the GFR is urine creatinine / 480. Each
// row therefore picks a urine value just inside or just outside a band edge. For the cat: 955.2 /
// 480 = 1.99, 960 / 480 = 2, 1440 / 480 = 3, 1444.8 / 480 = 3.01.
void tst_Calculators::creatinineClearance_data()
{
    QTest::addColumn<Species>("species");
    QTest::addColumn<QString>("urineCreatinine");  // weight 1, serum 1, volume 1: GFR = urine / 480
    QTest::addColumn<QString>("verdict");
    const QString reducedCat = QStringLiteral("This GFR is evidence of REDUCED renal function in the cat.");
    const QString normalCat = QStringLiteral("This GFR indicates NORMAL renal function in the cat.");
    const QString increasedCat =
        QStringLiteral("This GFR is evidence of abnormally INCREASED creatinine excretion in the cat.");
    const QString reducedDog = QStringLiteral("This GFR is evidence of REDUCED renal function in the dog.");
    const QString normalDog = QStringLiteral("This GFR indicates NORMAL renal function in the dog.");
    const QString increasedDog =
        QStringLiteral("This GFR is evidence of abnormally INCREASED renal excretion in the dog.");
    // The cat bands are: below 2 reduced, 2 to 3 inclusive normal, above 3 increased.
    QTest::newRow("cat 1.99") << Species::Cat << "955.2" << reducedCat;
    QTest::newRow("cat exactly 2") << Species::Cat << "960" << normalCat;
    QTest::newRow("cat exactly 3") << Species::Cat << "1440" << normalCat;
    QTest::newRow("cat 3.01") << Species::Cat << "1444.8" << increasedCat;
    // The dog's normal band is 2.8 to 3.7 inclusive. 1339.2 / 480 = 2.79 is reduced, 1344 / 480 =
    // 2.8 and 1776 / 480 = 3.7 are normal, and 1780.8 / 480 = 3.71 is increased. The increased
    // text differs by species: "creatinine excretion" for the cat, "renal excretion" for the dog.
    QTest::newRow("dog 2.79") << Species::Dog << "1339.2" << reducedDog;
    QTest::newRow("dog exactly 2.8") << Species::Dog << "1344" << normalDog;
    QTest::newRow("dog exactly 3.7") << Species::Dog << "1776" << normalDog;
    QTest::newRow("dog 3.71") << Species::Dog << "1780.8" << increasedDog;
}

void tst_Calculators::creatinineClearance()
{
    QFETCH(Species, species);
    QFETCH(QString, urineCreatinine);
    QFETCH(QString, verdict);
    // Fields are set by name here. The refusals table uses braced order, and its rows show the
    // second box is serum and the third is urine creatinine.
    CreatinineClearanceInputs inputs;
    inputs.weight = QStringLiteral("1");
    inputs.serumCreatinine = QStringLiteral("1");
    inputs.urineCreatinine = urineCreatinine;
    inputs.urineVolume = QStringLiteral("1");
    inputs.species = species;
    const Calculation result = CreatinineClearance::calculate(inputs);
    QVERIFY2(result.done(), qPrintable(result.message));
    QCOMPARE(result.verdict, verdict);
    // The interpretation is "The GFR = ", the display string, nl, then the verdict, so any change
    // to either join breaks every row.
    QCOMPARE(result.interpretation, QStringLiteral("The GFR = ") + result.display + nl + verdict);
}

// With plasma electrolyte 1, urine creatinine 100 and plasma creatinine 1, the FEC percent is
// (urine E / 1) / (100 / 1) × 100, which equals urine E. So the urine box sets the FEC directly.
void tst_Calculators::fractionalClearance_data()
{
    using E = FractionalClearanceInputs::Electrolyte;
    QTest::addColumn<Species>("species");
    QTest::addColumn<E>("electrolyte");
    QTest::addColumn<QString>("urineElectrolyte");  // plasma electrolyte 1, creatinine 100 and 1: FEC = urine E
    QTest::addColumn<QString>("band");              // failure, suggests, confirms
    // Each electrolyte and species has two limits. Above the upper limit means primary renal
    // failure. Above the lower limit up to the upper limit inclusive suggests a pre-renal origin.
    // At or below the lower limit confirms it. For cat sodium: 0.97 fails, 0.96 and 0.25 suggest,
    // 0.24 confirms.
    QTest::newRow("cat Na+ above upper") << Species::Cat << E::Sodium << "0.97"
                                         << "failure";
    QTest::newRow("cat Na+ on upper") << Species::Cat << E::Sodium << "0.96"
                                      << "suggests";
    QTest::newRow("cat Na+ above lower") << Species::Cat << E::Sodium << "0.25"
                                         << "suggests";
    QTest::newRow("cat Na+ on lower") << Species::Cat << E::Sodium << "0.24"
                                      << "confirms";
    QTest::newRow("cat Cl- on upper") << Species::Cat << E::Chloride << "1.33"
                                      << "suggests";
    QTest::newRow("cat Cl- on lower") << Species::Cat << E::Chloride << "0.41"
                                      << "confirms";
    QTest::newRow("cat K+ above upper") << Species::Cat << E::Potassium << "23.91"
                                        << "failure";
    QTest::newRow("cat K+ on lower") << Species::Cat << E::Potassium << "6.7"
                                     << "confirms";
    QTest::newRow("cat Phos. on upper") << Species::Cat << E::Phosphate << "73"
                                        << "suggests";
    QTest::newRow("cat Phos. on lower") << Species::Cat << E::Phosphate << "17"
                                        << "confirms";
    QTest::newRow("dog Na+ above upper") << Species::Dog << E::Sodium << "0.71"
                                         << "failure";
    QTest::newRow("dog Na+ on upper") << Species::Dog << E::Sodium << "0.7"
                                      << "suggests";
    // For dog sodium the confirm cut lies between -0.1 and 0.0001. A tiny positive FEC still only
    // suggests, while a negative one confirms.
    QTest::newRow("dog Na+ tiny, never confirms") << Species::Dog << E::Sodium << "0.0001"
                                                  << "suggests";
    QTest::newRow("dog Na+ negative confirms") << Species::Dog << E::Sodium << "-0.1"
                                               << "confirms";
    QTest::newRow("dog Cl- on upper") << Species::Dog << E::Chloride << "0.8"
                                      << "suggests";
    QTest::newRow("dog K+ above upper") << Species::Dog << E::Potassium << "20.01"
                                        << "failure";
    QTest::newRow("dog Phos. on upper") << Species::Dog << E::Phosphate << "39"
                                        << "suggests";
    QTest::newRow("dog Phos. on lower") << Species::Dog << E::Phosphate << "3"
                                        << "confirms";
}

void tst_Calculators::fractionalClearance()
{
    using E = FractionalClearanceInputs::Electrolyte;
    QFETCH(Species, species);
    QFETCH(E, electrolyte);
    QFETCH(QString, urineElectrolyte);
    QFETCH(QString, band);
    FractionalClearanceInputs inputs;
    inputs.urineElectrolyte = urineElectrolyte;
    inputs.plasmaElectrolyte = QStringLiteral("1");
    inputs.urineCreatinine = QStringLiteral("100");
    inputs.plasmaCreatinine = QStringLiteral("1");
    inputs.electrolyte = electrolyte;
    inputs.species = species;
    const Calculation result = FractionalClearance::calculate(inputs);
    QVERIFY2(result.done(), qPrintable(result.message));
    // The band column only selects the expected verdict text. Any value other than "failure" or
    // "suggests" picks the confirms text.
    const QString verdict =
        band == QLatin1String("failure")
            ? QStringLiteral("In the presence of an azotaemia this FEC suggests PRIMARY RENAL FAILURE.")
        : band == QLatin1String("suggests")
            ? QStringLiteral("In the presence of an azotaemia this FEC suggests a PRE-RENAL origin.")
            : QStringLiteral("In the presence of an azotaemia this FEC confirms a PRE-RENAL origin.");
    QCOMPARE(result.verdict, verdict);
}

void tst_Calculators::fractionalClearanceInterpretation()
{
    // The braced order is urine E, plasma E, urine creatinine, plasma creatinine, electrolyte,
    // species. (20 / 4) / (8000 / 200) × 100 = 5 / 40 × 100 = 12.5%. That is above the 6.7 at
    // which cat potassium confirms, and below the 23.91 at which it fails, so it suggests.
    FractionalClearanceInputs inputs{QStringLiteral("20"),
                                     QStringLiteral("4"),
                                     QStringLiteral("8000"),
                                     QStringLiteral("200"),
                                     FractionalClearanceInputs::Electrolyte::Potassium,
                                     Species::Cat};
    const Calculation result = FractionalClearance::calculate(inputs);
    QCOMPARE(result.interpretation, QStringLiteral("The FEC for K+ in the CAT = 12.5%") + nl +
                                        QStringLiteral("In the presence of an azotaemia this FEC suggests a PRE-RENAL "
                                                       "origin."));
    QCOMPARE(result.summaryLines.at(2), QStringLiteral("K+ conc. in urine = 20(mmol/l)"));
    QCOMPARE(result.summaryLines.at(3), QStringLiteral("K+ conc. in plasma = 4(mmol/l)"));
}

void tst_Calculators::proteinCreatinine_data()
{
    QTest::addColumn<Species>("species");
    QTest::addColumn<QString>("protein");  // creatinine 8850: PCR = protein
    QTest::addColumn<QString>("verdict");
    const QString normal = QStringLiteral("normal. It does NOT SUPPORT evidence of glomerular disease");
    const QString questionable = QStringLiteral("questionable. It COULD SUPPORT evidence of glomerular disease");
    const QString high = QStringLiteral("high. It DOES SUPPORT evidence of glomerular disease");
    const QString cat = QStringLiteral("This PCR in the cat is ");
    const QString dog = QStringLiteral("This PCR in the dog is ");
    QTest::newRow("cat 0.59") << Species::Cat << "0.59" << cat + normal;
    QTest::newRow("cat exactly 0.6") << Species::Cat << "0.6" << cat + questionable;
    QTest::newRow("cat exactly 1") << Species::Cat << "1" << cat + questionable;
    QTest::newRow("cat 1.01") << Species::Cat << "1.01" << cat + high;
    QTest::newRow("dog 0.19") << Species::Dog << "0.19" << dog + normal;
    QTest::newRow("dog exactly 0.2") << Species::Dog << "0.2" << dog + questionable;
    QTest::newRow("dog exactly 1") << Species::Dog << "1" << dog + questionable;
    QTest::newRow("dog 1.01") << Species::Dog << "1.01" << dog + high;
}

void tst_Calculators::proteinCreatinine()
{
    QFETCH(Species, species);
    QFETCH(QString, protein);
    QFETCH(QString, verdict);
    // The braced order is protein, creatinine, species.
    const Calculation result = ProteinCreatinineRatio::calculate({protein, QStringLiteral("8850"), species});
    QVERIFY2(result.done(), qPrintable(result.message));
    QCOMPARE(result.verdict, verdict);
    // The verdict is "This PCR in the <species> is " followed by the band phrase, and the
    // interpretation puts it after the display and nl.
    QCOMPARE(result.interpretation, QStringLiteral("Protein:Creatinine = ") + result.display + nl + verdict);
}

// The interpretation is two lines joined by nl. The first depends on the TLI level alone. The
// second depends on the folate and B12 pair, and the rows cover six of its combinations.
void tst_Calculators::tliFolateB12_data()
{
    using L = TliFolateB12Inputs::Level;
    QTest::addColumn<L>("tli");
    QTest::addColumn<L>("folate");
    QTest::addColumn<L>("b12");
    QTest::addColumn<QString>("interpretation");
    QTest::newRow("low low low") << L::Low << L::Low << L::Low
                                 << "A low TLI suggests EPI." + nl +
                                        "Low folate and B12 suggests severe SI mucosal disease.";
    QTest::newRow("normal low normal") << L::Normal << L::Low << L::Normal
                                       << "TLI normal - no comment." + nl +
                                              "Low folate and normal B12 suggests proximal SI disease.";
    QTest::newRow("high normal low")
        << L::High << L::Normal << L::Low
        << "A high TLI suggests pancreatitis." + nl +
               "Normal folate and low B12 suggests EPI, SI bacterial overgrowth or distal SI disease.";
    QTest::newRow("all normal") << L::Normal << L::Normal << L::Normal
                                << "TLI normal - no comment." + nl +
                                       "Normal folate and normal B12 does not rule out SI disease.";
    QTest::newRow("high folate low b12") << L::Normal << L::High << L::Low
                                         << "TLI normal - no comment." + nl +
                                                "High folate and low B12 consistent with SI bacterial overgrowth.";
    QTest::newRow("high folate normal b12")
        << L::Normal << L::High << L::Normal
        << "TLI normal - no comment." + nl +
               "High folate and normal B12 could indicate a developing SI bacterial overgrowth.";
}

void tst_Calculators::tliFolateB12()
{
    using L = TliFolateB12Inputs::Level;
    QFETCH(L, tli);
    QFETCH(L, folate);
    QFETCH(L, b12);
    QFETCH(QString, interpretation);
    // There are no typed entries, so there is nothing to refuse. Only done() is checked, with no
    // message to print.
    const Calculation result = TliFolateB12::calculate({tli, folate, b12});
    QVERIFY(result.done());
    QCOMPARE(result.interpretation, interpretation);
}

// The ratio is after / before. 100 / 50 = 2 supports and 99 / 50 = 1.98 does not, so exactly 2
// supports. Here the two lines are joined by a bare CR LF, not by nl.
void tst_Calculators::ammonia_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("interpretation");
    const QString supports = QStringLiteral("This NH3 tolerance test SUPPORTS evidence of liver dysfunction");
    const QString notSupports =
        QStringLiteral("This NH3 tolerance test DOES NOT SUPPORT evidence of liver dysfunction");
    QTest::newRow("ratio exactly 2") << "50"
                                     << "100"
                                     << "The Ratio NH3f:NH3i = 2.\r\n" + supports;
    QTest::newRow("ratio 1.98") << "50"
                                << "99"
                                << "The Ratio NH3f:NH3i = 1.98\r\n" + notSupports;
    // Unlike strictSingle, this calculator reads the box leniently and takes "12abc" as 12, so 12
    // / 6 = 2 and the result supports.
    QTest::newRow("lenient reading takes 12abc as 12") << "6"
                                                       << "12abc"
                                                       << "The Ratio NH3f:NH3i = 2.\r\n" + supports;
}

void tst_Calculators::ammonia()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, interpretation);
    const Calculation result = AmmoniaTolerance::calculate({before, after});
    QVERIFY2(result.done(), qPrintable(result.message));
    QCOMPARE(result.interpretation, interpretation);
}

// The ratio is after / before: 40 / 10 = 4 supports and 39 / 10 = 3.9 does not, so exactly 4
// supports. The supporting line starts with a lower-case "the", both verdict lines end in a space,
// and the texts are compared exactly.
void tst_Calculators::bileAcids_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("firstLines");
    QTest::newRow("ratio exactly 4")
        << "10"
        << "40"
        << "The Ratio BAf:BAi = 4." + nl +
               "the BILE ACIDS RATIO in this challenge test SUPPORTS evidence of liver dysfunction. ";
    QTest::newRow("ratio 3.9")
        << "10"
        << "39"
        << "The Ratio BAf:BAi = 3.9" + nl +
               "The BILE ACIDS RATIO in this challenge test does NOT SUPPORT evidence of liver dysfunction. ";
}

void tst_Calculators::bileAcids()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, firstLines);
    const Calculation result = BileAcids::calculate({before, after});
    QVERIFY2(result.done(), qPrintable(result.message));
    // Only the opening lines are checked. Because the prefix includes a trailing nl, at least one
    // more line must follow the verdict.
    QVERIFY2(result.interpretation.startsWith(firstLines + nl), qPrintable(result.interpretation));
}

void tst_Calculators::bileAcidsInterpretation()
{
    const Calculation result = BileAcids::calculate({QStringLiteral("10"), QStringLiteral("40")});
    const QStringList lines = result.interpretation.split(nl);
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(2), QStringLiteral("Normal ref. range for bile acids are:"));
    QCOMPARE(lines.at(3), QStringLiteral("Dog: Fasting <30 umol/l, 2hr post prandial <50 umol/l"));
    QCOMPARE(lines.at(4), QStringLiteral("Cat: Fasting <25 umol/l, 2hr post prandial <30 umol/l"));
    QCOMPARE(lines.at(6), QStringLiteral(" Some even demand post prandial values well in excess of the stated upper "
                                         "normal."));
}

// Each row: which calculator, its boxes, what it refuses with and where the focus goes.
void tst_Calculators::refusals_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("boxes");
    // The outcome is kept as an int because Calculation::Outcome is not registered with
    // Q_DECLARE_METATYPE. It is cast here and again in refusals.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // MissingValue is the non-zero check refusing a box and naming it. Failed is a box that passed
    // that check but then failed the strict conversion or the arithmetic.
    const int missing = int(Calculation::Outcome::MissingValue);
    const int failed = int(Calculation::Outcome::Failed);
    // Most messages share this prefix, and its wording is compared exactly.
    const QString value = QStringLiteral("For the analysis to proceed you must enter a none zero value for ");
    // For "igr" the boxes are glucose then insulin. Empty text, "0.0" and letters all count as
    // zero for the check, so each gets MissingValue with the focus on that box.
    QTest::newRow("igr empty glucose") << "igr" << QStringList{"", "5"} << missing << value + "blood glucose."
                                       << "Gluc";
    QTest::newRow("igr 0.0 glucose") << "igr" << QStringList{"0.0", "5"} << missing << value + "blood glucose."
                                     << "Gluc";
    QTest::newRow("igr letters insulin") << "igr" << QStringList{"5", "abc"} << missing << value + "plasma insulin."
                                         << "Insulin";
    // "7abc" counts as non-zero for the check, so it gets through, and then the strict conversion
    // rejects it. The result is Failed, "Type mismatch" and an empty focus.
    QTest::newRow("igr 7abc passes the check, fails the conversion")
        << "igr" << QStringList{"5", "7abc"} << failed << "Type mismatch"
        << "";
    QTest::newRow("igr number beyond a double") << "igr" << QStringList{"1e400", "5"} << failed << "Overflow"
                                                << "";
    // The gfr boxes are weight, serum creatinine, urine creatinine and volume. The checks run
    // weight, urine, serum, volume: with all zero the weight is named, and with serum and urine
    // both zero the urine box is named before serum.
    QTest::newRow("gfr weight first")
        << "gfr" << QStringList{"0", "0", "0", "0"} << missing
        << "For the analysis to proceed you must enter a none zero weight for this animal."
        << "ECCWt";
    QTest::newRow("gfr urine before serum")
        << "gfr" << QStringList{"10", "0", "0", "0"} << missing << value + "the urinary creatinine at 4 hours."
        << "ECCCrU";
    QTest::newRow("gfr serum") << "gfr" << QStringList{"10", "0", "5", "0"} << missing
                               << value + "the serum creatinine at 4 hours."
                               << "ECCCrS";
    QTest::newRow("gfr volume") << "gfr" << QStringList{"10", "5", "5", ""} << missing
                                << value + "the urinary volume produced over the 8 hour test period."
                                << "ECCVol";
    // Every box converts and is non-zero, yet the GFR built from them exceeds float range. This is
    // reported as Overflow with no focus.
    QTest::newRow("gfr overflow") << "gfr" << QStringList{"1e-30", "1e-30", "1e30", "1e30"} << failed << "Overflow"
                                  << "";
    // Each fec row blanks or spoils exactly one box, in braced order, so the message and focus
    // name that box. "x" counts as zero for the check, just as an empty box does.
    QTest::newRow("fec urine e") << "fec" << QStringList{"", "1", "1", "1"} << missing
                                 << value + "the electrolyte's urinary concentration."
                                 << "FECeU";
    QTest::newRow("fec plasma e") << "fec" << QStringList{"1", "", "1", "1"} << missing
                                  << value + "the electrolyte's plasma concentration."
                                  << "FECeP";
    QTest::newRow("fec urine cr") << "fec" << QStringList{"1", "1", "", "1"} << missing
                                  << value + "creatinine's urinary concentration."
                                  << "FECCrU";
    QTest::newRow("fec plasma cr") << "fec" << QStringList{"1", "1", "1", "x"} << missing
                                   << value + "creatinine's plasma concentration."
                                   << "FECCrP";
    QTest::newRow("pcr protein") << "pcr" << QStringList{"", "1"} << missing << value + "urinary protein."
                                 << "PCRP";
    QTest::newRow("pcr creatinine without full stop")
        << "pcr" << QStringList{"1", "0"} << missing << value + "urinary creatinine"
        << "PCRC";
    // An ambiguous comma gets its own explanatory message and keeps the focus on the creatinine
    // box. Compare the bare "Type mismatch" with no focus that strictSingle gives for the same
    // text.
    QTest::newRow("pcr a comma is not guessed at")
        << "pcr" << QStringList{"1", "12,000"} << failed
        << "The number in the urinary creatinine box is ambiguous: a comma followed by three digits may be a decimal "
           "comma or a thousands separator. Type the number with a decimal point (12.5) and no thousands separator."
        << "PCRC";
    QTest::newRow("nh3 before") << "nh3" << QStringList{"0", "5"} << missing << value + "the T = 0 hr NH3 level"
                                << "NH3i";
    // A missing T = 2 hr result gets its own wording rather than the shared prefix. Bile acids do
    // the same for their second box.
    QTest::newRow("nh3 after") << "nh3" << QStringList{"5", ""} << missing
                               << "You must enter the T = 2 hr NH3 result before printing."
                               << "NH3f";
    QTest::newRow("bile acids before") << "ba" << QStringList{"", "5"} << missing << value + "the T = 0 hr bile acids."
                                       << "BAi";
    QTest::newRow("bile acids after") << "ba" << QStringList{"5", "0"} << missing
                                      << "You must enter the T = 2 hr bile acids result before printing."
                                      << "BAf";
    // Ammonia reads "12abc" as 12, but bile acids reject it on the strict conversion, with Failed
    // and no focus.
    QTest::newRow("bile acids 12abc fails the conversion")
        << "ba" << QStringList{"5", "12abc"} << failed << "Type mismatch"
        << "";
}

void tst_Calculators::refusals()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, boxes);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Calculation result;
    // The name selects the calculator. Any name not listed falls through to BileAcids, which is
    // how the "ba" rows reach it. Species and electrolyte are fixed at dog and sodium for every
    // row.
    if (calculator == QLatin1String("igr"))
        result = Insulinoma::calculate({boxes[0], boxes[1]});
    else if (calculator == QLatin1String("gfr"))
        result = CreatinineClearance::calculate({boxes[0], boxes[1], boxes[2], boxes[3], Species::Dog});
    else if (calculator == QLatin1String("fec"))
        result = FractionalClearance::calculate(
            {boxes[0], boxes[1], boxes[2], boxes[3], FractionalClearanceInputs::Electrolyte::Sodium, Species::Dog});
    else if (calculator == QLatin1String("pcr"))
        result = ProteinCreatinineRatio::calculate({boxes[0], boxes[1], Species::Dog});
    else if (calculator == QLatin1String("nh3"))
        result = AmmoniaTolerance::calculate({boxes[0], boxes[1]});
    else
        result = BileAcids::calculate({boxes[0], boxes[1]});
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message, message);
    QCOMPARE(result.focusBox, focus);
    // Every refusal must leave the interpretation empty, so no partial result accompanies a
    // refusal.
    QVERIFY(result.interpretation.isEmpty());
}

// QTEST_GUILESS_MAIN builds a main that runs the tests without creating a GUI application. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_Calculators)
#include "tst_calculators.moc"
