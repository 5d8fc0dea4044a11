// Surface area, week days, amounts and the checks a preview makes before anything is stored.

#include "chemo/ChemoCatalogue.h"
#include "chemo/ChemoRecord.h"
#include "chemo/DoseComputation.h"
#include "chemo/ProtocolSelection.h"

#include "PatientPages.h"

#include <QtTest>
#include <cmath>

using namespace chemo;

namespace {

// The record keeps its fields as ordered pairs. This map gives lookup by name but loses the order,
// and if a field name repeated, QMap::insert would keep only the last value.
QMap<QString, QVariant> valuesOf(const ComposedRecord &record)
{
    QMap<QString, QVariant> map;
    for (const auto &[field, value] : record.values)
        map.insert(field, value);
    return map;
}

// Keeps the record's field order, which writingOrder compares as a whole.
QStringList fieldsOf(const ComposedRecord &record)
{
    QStringList names;
    for (const auto &entry : record.values)
        names << entry.first;
    return names;
}

// Formats to three significant digits and drops trailing zeros, so 2.0 gives "2" and 9.30 gives
// "9.3". This keeps the expected texts short while tolerating float rounding beyond the third
// digit.
QString threeDigits(double value)
{
    return QString::number(value, 'g', 3);
}

// Gives the refusal message when compose refused and an empty string otherwise. It serves as the
// failure text for QVERIFY2.
QString refusalText(const std::variant<ComposedRecord, PreviewOutcome> &composed)
{
    const auto *refused = std::get_if<PreviewOutcome>(&composed);
    return refused ? refused->message : QString();
}

// True when the double survives a round trip through float unchanged, that is, when it is exactly
// a 32-bit value. 0.5 passes; 0.1 does not.
bool isFloatValue(double value)
{
    return static_cast<double>(static_cast<float>(value)) == value;
}

}  // namespace

// The slots run in declaration order. The _data slots feed the slots of the same name.
class DoseTest : public QObject {
    Q_OBJECT

private slots:
    void speciesConstant();
    void surfaceArea_data();
    void surfaceArea();
    void surfaceAreaOfNegativeWeight();
    void days_data();
    void days();
    void amountBases();
    void workedExamples_data();
    void workedExamples();
    void onlyRequired5iKeepsDoublePrecision();
    void writingOrder();
    void refusedWeights_data();
    void refusedWeights();
    void refusedStrength_data();
    void refusedStrength();
    void zeroDoseGivesZero();
    void refusedLengths_data();
    void refusedLengths();
    void refusedPreviews_data();
    void refusedPreviews();
    void felinePreviewOfDogOnlyProtocol();
};

void DoseTest::speciesConstant()
{
    // The constant is the float 10.1f. The next check pins that this float is not equal to the
    // double 10.1, so later arithmetic starts from the float's slightly different value.
    QCOMPARE(DoseComputation::speciesConstant(Species::Canine), 10.1f);
    QVERIFY(static_cast<double>(DoseComputation::speciesConstant(Species::Canine)) != 10.1);
    QCOMPARE(DoseComputation::speciesConstant(Species::Feline), 10.0f);
}

// The expected areas agree with constant × weight^(2/3) / 100. For example, 10.1 × 10^(2/3) / 100
// ≈ 10.1 × 4.642 / 100 ≈ 0.469, and 10 × 4^(2/3) / 100 ≈ 0.252 for the cat.
void DoseTest::surfaceArea_data()
{
    QTest::addColumn<float>("weight");
    QTest::addColumn<int>("species");
    QTest::addColumn<QString>("expected");
    QTest::newRow("10 kg dog") << 10.0f << int(Species::Canine) << "0.469";
    QTest::newRow("4 kg cat") << 4.0f << int(Species::Feline) << "0.252";
    QTest::newRow("12.5 kg dog") << 12.5f << int(Species::Canine) << "0.544";
    QTest::newRow("20 kg dog") << 20.0f << int(Species::Canine) << "0.744";
}

void DoseTest::surfaceArea()
{
    QFETCH(float, weight);
    QFETCH(int, species);
    QFETCH(QString, expected);
    // The species constant is fetched rather than written out, so the area is checked against
    // whatever constant speciesConstant gives.
    const float constant = DoseComputation::speciesConstant(Species(species));
    const std::optional<double> area = DoseComputation::SADogCat(weight, constant);
    QVERIFY(area);
    QCOMPARE(threeDigits(*area), expected);

    // Stored as the 32-bit value: all the digits of the float, not of the double.
    const PageInputs page = pageFor(Species(species), 0, QString::number(weight));
    // For each weight here, the double area is not exactly a float, so the last check proves
    // compose narrows it to 32 bits before storing SA.
    const auto composed = ChemoRecord::compose(page);
    const ComposedRecord &record = std::get<ComposedRecord>(composed);
    const double stored = valuesOf(record).value(QStringLiteral("SA")).toDouble();
    QVERIFY(isFloatValue(stored));
    QCOMPARE(stored, static_cast<double>(static_cast<float>(*area)));
    QVERIFY(stored != *area);
}

// A negative weight gives an empty optional, while zero gives an area of 0. value_or(-1) tells the
// two apart, since an empty result would compare as -1.
void DoseTest::surfaceAreaOfNegativeWeight()
{
    QVERIFY(!DoseComputation::SADogCat(-1.0f, 10.1f));
    QCOMPARE(DoseComputation::SADogCat(0.0f, 10.1f).value_or(-1), 0.0);
}

// A start day is matched without regard to case, as the whole name or any prefix of at least three
// letters, with trailing blanks ignored. The week then wraps past Sunday for seven days. Text that
// matches no day is echoed into the first slot and the other six are empty: "Mo" is too short,
// "Mondays" too long, and "onday" is not a prefix.
void DoseTest::days_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Thursday") << "Thursday" << QStringList{"Thursday", "Friday",  "Saturday", "Sunday",
                                                           "Monday",   "Tuesday", "Wednesday"};
    QTest::newRow("Sunday") << "Sunday" << QStringList{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
    QTest::newRow("Monday") << "Monday" << QStringList{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};
    const QStringList fromMonday{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const QStringList fromTuesday{"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday"};
    const QStringList fromThursday{"Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday"};
    QTest::newRow("lower case") << "monday" << fromMonday;
    QTest::newRow("three letters") << "mon" << fromMonday;
    QTest::newRow("abbreviated") << "Mon" << fromMonday;
    QTest::newRow("four letters") << "Tues" << fromTuesday;
    QTest::newRow("capitals") << "THUR" << fromThursday;
    QTest::newRow("mixed case, whole") << "tHuRsDaY" << fromThursday;
    QTest::newRow("trailing blank") << "Monday " << fromMonday;
    QTest::newRow("Sat") << "sat"
                         << QStringList{"Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    QTest::newRow("two letters name no day") << "Mo" << QStringList{"Mo", "", "", "", "", "", ""};
    QTest::newRow("one letter") << "T" << QStringList{"T", "", "", "", "", "", ""};
    QTest::newRow("longer than the name") << "Mondays" << QStringList{"Mondays", "", "", "", "", "", ""};
    QTest::newRow("not a prefix") << "onday" << QStringList{"onday", "", "", "", "", "", ""};
    QTest::newRow("a date") << "12 May" << QStringList{"12 May", "", "", "", "", "", ""};
    QTest::newRow("empty") << "" << QStringList{"", "", "", "", "", "", ""};
}

void DoseTest::days()
{
    QFETCH(QString, start);
    QFETCH(QStringList, expected);
    // Days returns a fixed array of seven, turned into a list so QCOMPARE can print both sides on
    // failure.
    const std::array<QString, 7> days = DoseComputation::Days(start);
    QCOMPARE(QStringList(days.begin(), days.end()), expected);
}

void DoseTest::amountBases()
{
    // Traced with (basis, area, weight, dose, strength): by area, 0.5 × 30 / 2 = 7.5; by weight,
    // 20 × 2 / 20 = 2; flat, 2.5 / 5 = 0.5. A zero dose with a zero strength gives 0 rather than a
    // division by zero.
    QCOMPARE(DoseComputation::amount(AmountBasis::SurfaceArea, 0.5f, 20.0f, 30.0, 2.0), 7.5);
    QCOMPARE(DoseComputation::amount(AmountBasis::Weight, 0.5f, 20.0f, 2.0, 20.0), 2.0);
    QCOMPARE(DoseComputation::amount(AmountBasis::Flat, 0.5f, 20.0f, 2.5, 5.0), 0.5);
    QCOMPARE(DoseComputation::amount(AmountBasis::SurfaceArea, 0.5f, 20.0f, 0.0, 0.0), 0.0);
}

void DoseTest::workedExamples_data()
{
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("amounts");  // field=value to three significant digits, in writing order
    QTest::addColumn<QString>("code");

    const int dog = int(Species::Canine);
    const int cat = int(Species::Feline);
    QTest::newRow("10 kg dog, protocol 0")
        << dog << 0 << "10"
        << "Required1i=0.469 Required2i=0.703 Required3i=0.328 Required1m=0.469 Required2m=0.469"
        << "CLLDog1";
    QTest::newRow("4 kg cat, protocol 2")
        << cat << 2 << "4"
        << "Required1i=0.126 Required2i=0.252 Required3i=0.504 Required1m=0.126 Required2m=0.252 Required3m=0.252"
        << "LymphoCat1";
    QTest::newRow("20 kg dog, protocol 3")
        << dog << 3 << "20"
        << "Required1i=11.2 Required2i=0.521 Required3i=9.3 Required4i=2 Required5i=4"
        << "LymphoDog2";
    QTest::newRow("3 kg cat, protocol 6 (flat)") << cat << 6 << "3"
                                                 << "Required1i=0.25 Required2i=0.5 Required1m=0.25 Required2m=0.5"
                                                 << "MMCat2";
    QTest::newRow("9 kg cat, protocol 6 (flat)") << cat << 6 << "9"
                                                 << "Required1i=0.25 Required2i=0.5 Required1m=0.25 Required2m=0.5"
                                                 << "MMCat2";
    QTest::newRow("20 kg dog, protocol 9") << dog << 9 << "20"
                                           << "Required1i=2"
                                           << "CGLDog2";
    QTest::newRow("20 kg dog, protocol 6")
        << dog << 6 << "20"
        << "Required1i=1 Required2i=0.5 Required3i=0.744 Required1m=0.5 Required2m=0.5 Required3m=0.744"
        << "MMDog2";
    QTest::newRow("20 kg dog, protocol 12") << dog << 12 << "20"
                                            << "Required1i=1.49 Required2i=2 Required2m=1"
                                            << "MCT";
    QTest::newRow("4 kg cat, protocol 10, empty row 2") << cat << 10 << "4"
                                                        << "Required1i=5.04 Required2i=0"
                                                        << "HeadNeckCarc";
    QTest::newRow("decimal comma is the decimal point") << dog << 9 << "12,5"
                                                        << "Required1i=1.25"
                                                        << "CGLDog2";
}

// Walks the Required fields in writing order. Zero amounts the row does not list are skipped, and
// every other amount is formatted for comparison. Exactly ten Required fields (five rows × two
// phases) must appear whatever the protocol, so unused ones are written as 0 and not left out.
void DoseTest::workedExamples()
{
    QFETCH(int, species);
    QFETCH(int, protocol);
    QFETCH(QString, weight);
    QFETCH(QString, amounts);
    QFETCH(QString, code);

    const auto composed = ChemoRecord::compose(pageFor(Species(species), protocol, weight));
    QVERIFY2(std::holds_alternative<ComposedRecord>(composed), qPrintable(refusalText(composed)));
    const ComposedRecord &record = std::get<ComposedRecord>(composed);
    QCOMPARE(record.code, code);

    QStringList written;
    int requiredFields = 0;
    for (const auto &[field, value] : record.values) {
        if (!field.startsWith(QLatin1String("Required")))
            continue;
        ++requiredFields;
        const double amount = value.toDouble();
        // The amounts the protocol does not use are written as 0, so no earlier patient's stay.
        if (amount == 0.0 && !amounts.contains(field + QLatin1Char('=')))
            continue;
        written << field + QLatin1Char('=') + threeDigits(amount);
        if (field == QLatin1String("Required5i"))
            continue;
        // Every amount except Required5i must be exactly a float, matching storedWide being true
        // only for row 5 induction.
        QVERIFY2(isFloatValue(amount), qPrintable(field));
    }
    QCOMPARE(written.join(QLatin1Char(' ')), amounts);
    QCOMPARE(requiredFields, 10);
}

// Strengths of 3 make both results non-representable as floats. Required5i keeps the full double
// 20 × 400 / 3, while Required4i equals 20 × 2 / 3 narrowed to float, so the comparison fails if
// either is stored at the other width.
void DoseTest::onlyRequired5iKeepsDoublePrecision()
{
    PageInputs page = pageFor(Species::Canine, 3, QStringLiteral("20"));
    page.rows[3].strength = QStringLiteral("3");
    page.rows[4].strength = QStringLiteral("3");
    const QMap<QString, QVariant> values = valuesOf(std::get<ComposedRecord>(ChemoRecord::compose(page)));
    QCOMPARE(values.value("Required5i").toDouble(), 20.0 * 400.0 / 3.0);
    QCOMPARE(values.value("Required4i").toDouble(), static_cast<double>(static_cast<float>(20.0 * 2.0 / 3.0)));
}

// The record's field sequence is fixed. The protocol's own amounts come in its amount-list order,
// and then the unused ones follow in row order, induction before maintenance, each as 0.
void DoseTest::writingOrder()
{
    PageInputs page = pageFor(Species::Canine, 0, QStringLiteral("12.5"));
    page.animalName = QStringLiteral("Rex");
    page.vet = QStringLiteral("J Smith");
    page.startDay = QStringLiteral("Thursday");
    const ComposedRecord record = std::get<ComposedRecord>(ChemoRecord::compose(page));

    QStringList expected{"WtUnits", "AnName", "Weight"};
    for (int n = 1; n <= 5; ++n)
        expected << QStringLiteral("Drug%1").arg(n);
    for (int n = 1; n <= 5; ++n)
        expected << QStringLiteral("Prep%1").arg(n);
    for (int n = 1; n <= 5; ++n)
        expected << QStringLiteral("Dose Rate %1i").arg(n);
    for (int n = 1; n <= 5; ++n)
        expected << QStringLiteral("Dose Rate %1m").arg(n);
    for (int n = 0; n < 7; ++n)
        expected << QStringLiteral("StartDay%1").arg(n);
    expected << "Vet"
             << "SA"
             << "ProtoName"
             << "Required1i"
             << "Required2i"
             << "Required3i"
             << "Required1m"
             << "Required2m"
             // then the amounts this protocol does not use, as 0
             << "Required3m"
             << "Required4i"
             << "Required4m"
             << "Required5i"
             << "Required5m";
    QCOMPARE(fieldsOf(record), expected);

    const QMap<QString, QVariant> values = valuesOf(record);
    // The weight text "12.5" is stored as a number. WtUnits is not set by pageFor, so "kg" is the
    // page's default.
    QCOMPARE(values.value("Weight").toDouble(), 12.5);
    QCOMPARE(values.value("WtUnits").toString(), QStringLiteral("kg"));
    QCOMPARE(values.value("Drug4").toString(), QStringLiteral("None"));
    QCOMPARE(values.value("Prep4").toDouble(), 0.0);  // "-" reads 0
    QCOMPARE(values.value("Dose Rate 3i").toDouble(), 0.7);
    // Starting on Thursday, slot 0 is Thursday, and slot 3 wraps to Sunday.
    QCOMPARE(values.value("StartDay3").toString(), QStringLiteral("Sunday"));
    QCOMPARE(values.value("ProtoName").toString(), QStringLiteral("Chronic Lymphocytic Leukaemia - Ver 1 - Dog"));
    QCOMPARE(values.value("AnName").toString(), QStringLiteral("Rex"));
    QCOMPARE(values.value("Vet").toString(), QStringLiteral("J Smith"));
}

// Every weight that is empty, unparsable, not above zero, or outside the float range gets the same
// message. 1e-50 becomes zero as a float, and 1e300 exceeds the float range.
void DoseTest::refusedWeights_data()
{
    QTest::addColumn<QString>("weight");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "heavy";
    QTest::newRow("zero") << "0";
    QTest::newRow("zero point zero") << "0.0";
    QTest::newRow("negative") << "-5";
    QTest::newRow("blank") << "   ";
    QTest::newRow("too small for 32 bits") << "1e-50";
    QTest::newRow("too large for 32 bits") << "1e300";
}

void DoseTest::refusedWeights()
{
    QFETCH(QString, weight);
    const auto composed = ChemoRecord::compose(pageFor(Species::Canine, 0, weight));
    QVERIFY(std::holds_alternative<PreviewOutcome>(composed));
    const PreviewOutcome &outcome = std::get<PreviewOutcome>(composed);
    QCOMPARE(outcome.message, QStringLiteral("You must enter a none zero weight"));
    QCOMPARE(outcome.focusControl, QStringLiteral("Weight"));
}

// A row whose amount the protocol computes needs a strength that reads as a non-zero number. Here
// "0", "0.0", "-", letters and an empty string are all refused. Row 5 of protocol 3 is computed by
// weight, and row 2 of protocol 12 is too, so the check covers both bases.
void DoseTest::refusedStrength_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("strength");
    QTest::newRow("zero in a computed row") << 0 << 2 << "0";
    QTest::newRow("dash in a computed row") << 0 << 3 << "-";
    QTest::newRow("letters in a computed row") << 9 << 1 << "abc";
    QTest::newRow("weight basis") << 3 << 5 << "";
    QTest::newRow("maintenance only") << 12 << 2 << "0.0";
}

void DoseTest::refusedStrength()
{
    QFETCH(int, protocol);
    QFETCH(int, row);
    QFETCH(QString, strength);
    PageInputs page = pageFor(Species::Canine, protocol, QStringLiteral("10"));
    page.rows[row - 1].strength = strength;
    const auto composed = ChemoRecord::compose(page);
    QVERIFY(std::holds_alternative<PreviewOutcome>(composed));
    const PreviewOutcome &outcome = std::get<PreviewOutcome>(composed);
    QCOMPARE(outcome.message, QStringLiteral("You must enter a none zero prparation value"));
    // The focus goes to "Prep" + the row number, the strength box of the offending row, so row 2
    // gives "Prep2".
    QCOMPARE(outcome.focusControl, QStringLiteral("Prep%1").arg(row));
}

void DoseTest::zeroDoseGivesZero()
{
    // A row the protocol computes, emptied by the user: no dose, no strength, amount 0.
    PageInputs page = pageFor(Species::Canine, 0, QStringLiteral("10"));
    // The empty row has a zero dose and a "-" strength. It is accepted and gives 0, so the
    // strength check only refuses when there is a dose to divide.
    page.rows[2] = ChemoCatalogue::emptyRow();
    const ComposedRecord record = std::get<ComposedRecord>(ChemoRecord::compose(page));
    QCOMPARE(valuesOf(record).value("Required3i").toDouble(), 0.0);

    // A row the protocol does not compute may hold any strength.
    page = pageFor(Species::Canine, 9, QStringLiteral("10"));
    page.rows[1].induction = QStringLiteral("5");
    QVERIFY(std::holds_alternative<ComposedRecord>(ChemoRecord::compose(page)));
}

// The limits are 50 for the name and vet, 10 for the start day, 20 for a drug name and 2 for the
// weight unit. One character over is refused with the box to focus, and exactly at the limit is
// accepted. An over-long weight unit focuses "Weight", and an over-long drug name focuses that
// row's "Prep" box.
void DoseTest::refusedLengths_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("name") << "name" << 51 << "Animal's Name may be at most 50 characters long"
                          << "NName";
    QTest::newRow("vet") << "vet" << 51 << "Vet may be at most 50 characters long"
                         << "VetList";
    QTest::newRow("start day") << "start" << 11 << "Start Day may be at most 10 characters long"
                               << "StartDay";
    QTest::newRow("drug name") << "drug" << 21 << "The drug name of row 2 may be at most 20 characters long"
                               << "Prep2";
    QTest::newRow("weight unit") << "units" << 3 << "The weight unit may be at most 2 characters long"
                                 << "Weight";
    QTest::newRow("name at its limit") << "name" << 50 << ""
                                       << "";
    QTest::newRow("vet at its limit") << "vet" << 50 << ""
                                      << "";
    QTest::newRow("start day at its limit") << "start" << 10 << ""
                                            << "";
    QTest::newRow("drug name at its limit") << "drug" << 20 << ""
                                            << "";
}

void DoseTest::refusedLengths()
{
    QFETCH(QString, box);
    QFETCH(int, length);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Only the one box named by the row is changed. All other inputs stay as pageFor left them,
    // which compose accepts.
    PageInputs page = pageFor(Species::Canine, 0, QStringLiteral("10"));
    const QString text(length, QLatin1Char('x'));
    if (box == "name")
        page.animalName = text;
    else if (box == "vet")
        page.vet = text;
    else if (box == "start")
        page.startDay = text;
    else if (box == "drug")
        page.rows[1].name = text;
    else
        page.weightUnits = text;

    const auto composed = ChemoRecord::compose(page);
    if (message.isEmpty()) {
        QVERIFY(std::holds_alternative<ComposedRecord>(composed));
        return;
    }
    QVERIFY(std::holds_alternative<PreviewOutcome>(composed));
    QCOMPARE(std::get<PreviewOutcome>(composed).message, message);
    QCOMPARE(std::get<PreviewOutcome>(composed).focusControl, focus);
}

// A preview is refused when no protocol is marked chosen or the protocol is noProtocol. Protocol 7
// for a cat and protocol 10 for a dog are refused with messages different from those returned at
// selection time in refusals.
void DoseTest::refusedPreviews_data()
{
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing chosen") << int(Species::Canine) << 2 << false << "You must first select a protocol";
    QTest::newRow("no button") << int(Species::Canine) << int(noProtocol) << true << "You must first select a protocol";
    QTest::newRow("7 for a cat") << int(Species::Feline) << 7 << true << "not for use in cats!";
    QTest::newRow("10 for a dog") << int(Species::Canine) << 10 << true << "Felines only!";
}

void DoseTest::refusedPreviews()
{
    QFETCH(int, species);
    QFETCH(int, protocol);
    QFETCH(bool, chosen);
    QFETCH(QString, message);
    // The species, protocol and chosen flag are written straight into the page, bypassing
    // ProtocolSelection, which would otherwise refuse or reset them.
    PageInputs page = pageFor(Species::Canine, 0, QStringLiteral("10"));
    page.species = Species(species);
    page.protocol = protocol;
    page.protocolChosen = chosen;
    const auto composed = ChemoRecord::compose(page);
    QVERIFY(std::holds_alternative<PreviewOutcome>(composed));
    QCOMPARE(std::get<PreviewOutcome>(composed).message, message);
}

void DoseTest::felinePreviewOfDogOnlyProtocol()
{
    // The page never lets this through; should it arrive, the record says it does not apply.
    PageInputs page = pageFor(Species::Canine, 3, QStringLiteral("4"));
    page.species = Species::Feline;
    const ComposedRecord record = std::get<ComposedRecord>(ChemoRecord::compose(page));
    QCOMPARE(record.code, QStringLiteral("LymphoCat2"));
    QCOMPARE(valuesOf(record).value("ProtoName").toString(),
             QStringLiteral("Lymphosarcoma - Wisconsin-Madison - Cat Not Applicable"));
}

// Builds a main() that runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(DoseTest)
#include "tst_dose.moc"
