// The endocrine rules without a window: amounts, the finish-time check, the specific-gravity
// calculator and the checks that decide whether a preview may store anything.

#include "endocrine/EndocrineAmount.h"
#include "endocrine/EndocrineRecord.h"
#include "endocrine/FinishTimeCheck.h"
#include "endocrine/SpecificGravity.h"

#include "shell/NumberText.h"

#include <QtTest>
#include <tuple>

using namespace endocrine;

// Checks the endocrine rules with a QtTest class in which each _data slot builds named rows and
// its matching test slot runs one row at a time against EndocrineAmount, FinishTimeCheck,
// SpecificGravity or EndocrineRecord::compose. QtTest calls each _data slot before its test slot.
// The Q_DECLARE_METATYPE here lets a whole PageInputs travel as a single column. Most page-level
// rows start from the valid page built by the static helper and change one box, so each refusal or
// warning is tied to that one change. The slots share no state.
Q_DECLARE_METATYPE(endocrine::PageInputs)

class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void amount_data();
    void amount();
    void finishTime_data();
    void finishTime();
    void finishAfterMidnightIsTheNextDay();
    void warningText();
    void unknownLatestTimeWarns();
    void startTime_data();
    void startTime();
    void specificGravity_data();
    void specificGravity();
    void specificGravityOfWater();
    void refusals_data();
    void refusals();
    void warnings_data();
    void warnings();
    void barredPairStoresNothing();
    void recordInWritingOrder();
    void emptyNameAndVetTakeTheirDefaults();

private:
    // Builds a page that composes without refusal: a fixed name and vet, closing time 17:00, and
    // the start time PageInputs holds by default, which the warnings rows show finishes in time
    // for an 8 h test.
    static PageInputs page(int test, Species species, const QString &weight, const QString &prep);
};

PageInputs RulesTest::page(int test, Species species, const QString &weight, const QString &prep)
{
    PageInputs inputs;
    inputs.test = test;
    inputs.species = species;
    inputs.weight = weight;
    inputs.preparation = prep;
    inputs.name = QStringLiteral("Rex");
    inputs.vet = QStringLiteral("Dr Vance");
    inputs.latestBloods = QTime(17, 0);
    return inputs;
}

void RulesTest::amount_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<int>("species");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("prep");
    // The expected amount is a float, so QCOMPARE uses its single-precision fuzzy comparison
    // against the returned float.
    QTest::addColumn<float>("expected");

    // The worked examples first, then every factor and rule of both species.
    QTest::newRow("LDDS 10 kg dog, 5 mg/ml") << 0 << 0 << 10.0 << 5.0 << 0.03f;
    QTest::newRow("LDDS 4 kg cat, 5 mg/ml") << 0 << 1 << 4.0 << 5.0 << 0.08f;
    // Under a fixed rule the weight is ignored and the amount is factor / prep, so 0.5 at 0.25
    // holds for the 3.1 kg and the 9 kg cat alike.
    QTest::newRow("ACTH cat, 0.25: fixed, any weight") << 2 << 1 << 3.1 << 0.25 << 0.5f;
    QTest::newRow("ACTH cat, 0.25, heavier cat") << 2 << 1 << 9.0 << 0.25 << 0.5f;
    QTest::newRow("ACTH dog 20 kg, 0.25") << 2 << 0 << 20.0 << 0.25 << 0.4f;
    QTest::newRow("HDDS dog 10 kg") << 1 << 0 << 10.0 << 5.0 << 0.2f;
    QTest::newRow("HDDS cat 4 kg") << 1 << 1 << 4.0 << 5.0 << 0.8f;
    QTest::newRow("TSH dog 10 kg") << 3 << 0 << 10.0 << 5.0 << 0.2f;
    QTest::newRow("TSH cat 4 kg") << 3 << 1 << 4.0 << 5.0 << 0.8f;
    QTest::newRow("TRH dog 10 kg") << 4 << 0 << 10.0 << 0.1 << 10.0f;
    QTest::newRow("TRH cat 4 kg") << 4 << 1 << 4.0 << 0.1 << 4.0f;
    QTest::newRow("T3 cat fixed") << 5 << 1 << 4.0 << 0.02 << 1.25f;
    QTest::newRow("GH xylazine dog") << 6 << 0 << 20.0 << 20.0 << 0.1f;
    QTest::newRow("GH xylazine cat") << 6 << 1 << 4.0 << 20.0 << 0.02f;
    QTest::newRow("GH clonidine dog") << 7 << 0 << 15.0 << 0.15 << 1.0f;
    QTest::newRow("GH clonidine cat") << 7 << 1 << 3.0 << 0.15 << 0.2f;
    QTest::newRow("ACTH gel dog fixed") << 8 << 0 << 30.0 << 40.0 << 0.5f;
    QTest::newRow("secretin dog") << 9 << 0 << 15.0 << 75.0 << 0.4f;
    QTest::newRow("calcium dog") << 10 << 0 << 25.0 << 100.0 << 0.5f;
    QTest::newRow("Gn-RH dog") << 11 << 0 << 20.0 << 0.1 << 0.2f;
    QTest::newRow("HCG dog") << 12 << 0 << 15.0 << 300.0 << 2.2f;
    QTest::newRow("water deprivation dog") << 13 << 0 << 20.0 << 20.0 << 0.55f;
    QTest::newRow("water deprivation cat") << 13 << 1 << 4.0 << 20.0 << 0.11f;
}

void RulesTest::amount()
{
    QFETCH(int, test);
    QFETCH(int, species);
    QFETCH(double, weight);
    QFETCH(double, prep);
    QFETCH(float, expected);
    // The int columns pick a catalogue test and a species, and together they choose the one
    // variant whose rule and factor are used below.
    const TestVariant &variant = EndocrineCatalogue::test(test)->variant(Species(species));
    const float required = EndocrineAmount::required(variant, weight, prep);
    QCOMPARE(required, expected);
    // Formed in double precision from the single-precision factor, kept in single precision.
    const double factor = double(variant.doseFactor);
    // Any rule other than WeightBased leaves the weight out.
    const double exact = variant.rule == DoseRule::WeightBased ? weight * factor / prep : factor / prep;
    QCOMPARE(required, static_cast<float>(exact));
}

void RulesTest::finishTime_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<int>("species");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("latest");
    QTest::addColumn<bool>("warns");

    // These rows mark the boundary: a finish exactly at the latest time passes, and one minute
    // later warns.
    const QTime five(17, 0);
    QTest::newRow("8 h from 09:00 ends at 17:00: in time") << 0 << 0 << QTime(9, 0) << five << false;
    QTest::newRow("8 h from 09:01 ends after") << 0 << 0 << QTime(9, 1) << five << true;
    QTest::newRow("HDDS equal passes") << 1 << 1 << QTime(9, 0) << five << false;
    QTest::newRow("HDDS a minute late") << 1 << 1 << QTime(9, 1) << five << true;
    QTest::newRow("1 h from 20:00 ends 21:00, latest 21:00") << 2 << 0 << QTime(20, 0) << QTime(21, 0) << false;
    QTest::newRow("1 h from 20:00, latest 20:59") << 2 << 0 << QTime(20, 0) << QTime(20, 59) << true;
    QTest::newRow("8 h from 23:30 ends after midnight") << 0 << 0 << QTime(23, 30) << QTime(23, 59) << true;
    // An 8 h test from 23:30 overruns 23:59, and a 1 h test from 23:30 ends at 00:30 on the next
    // day, so even a latest time of 01:00 warns; comparing times of day alone would have passed
    // it.
    QTest::newRow("1 h from 23:30 ends 00:30 next day") << 11 << 0 << QTime(23, 30) << QTime(1, 0) << true;
    QTest::newRow("TSH cat 4 h passes at 13:00 start, latest 18:00") << 3 << 1 << QTime(13, 0) << QTime(18, 0) << false;
    QTest::newRow("TSH dog 6 h warns at 13:00 start, latest 18:00") << 3 << 0 << QTime(13, 0) << QTime(18, 0) << true;
    QTest::newRow("TRH cat 4 h passes") << 4 << 1 << QTime(12, 0) << QTime(17, 0) << false;
    QTest::newRow("TRH dog 6 h warns") << 4 << 0 << QTime(12, 0) << QTime(17, 0) << true;
    QTest::newRow("TSH dog 6 h, equal passes") << 3 << 0 << QTime(11, 0) << QTime(17, 0) << false;
    QTest::newRow("ACTH gel 2 h") << 8 << 0 << QTime(15, 1) << five << true;
    QTest::newRow("calcium 2 h equal") << 10 << 0 << QTime(15, 0) << five << false;
    QTest::newRow("HCG 4 h") << 12 << 0 << QTime(13, 1) << five << true;
    // Being barred for a species does not skip the finish-time check.
    QTest::newRow("Gn-RH cat (barred) is still timed") << 11 << 1 << QTime(16, 30) << five << true;
    // Untimed tests never warn, even from 23:59 with a latest time of midnight.
    QTest::newRow("thyroid suppression never") << 5 << 1 << QTime(23, 59) << QTime(0, 0) << false;
    QTest::newRow("GH xylazine never") << 6 << 0 << QTime(23, 59) << QTime(0, 0) << false;
    QTest::newRow("GH clonidine never") << 7 << 1 << QTime(23, 59) << QTime(0, 0) << false;
    QTest::newRow("secretin never") << 9 << 0 << QTime(23, 59) << QTime(0, 0) << false;
    QTest::newRow("water deprivation never") << 13 << 0 << QTime(23, 59) << QTime(0, 0) << false;
}

void RulesTest::finishTime()
{
    QFETCH(int, test);
    QFETCH(int, species);
    QFETCH(QTime, start);
    QFETCH(QTime, latest);
    QFETCH(bool, warns);
    const std::optional<QString> warning =
        FinishTimeCheck::warning(*EndocrineCatalogue::test(test), Species(species), start, latest);
    QCOMPARE(warning.has_value(), warns);
}

void RulesTest::finishAfterMidnightIsTheNextDay()
{
    // finish returns a date and time, so a finish past midnight lands on the following date
    // instead of wrapping to an earlier time on the same day.
    const QDateTime sameDay = FinishTimeCheck::finish(QTime(20, 0), 1);
    QCOMPARE(sameDay.time(), QTime(21, 0));
    const QDateTime nextDay = FinishTimeCheck::finish(QTime(23, 30), 8);
    QCOMPARE(nextDay.time(), QTime(7, 30));
    // 20:00 + 1 h stays on the start date, while 23:30 + 8 h gives 07:30 one day later.
    QCOMPARE(sameDay.date().daysTo(nextDay.date()), 1);
}

void RulesTest::warningText()
{
    const std::optional<QString> warning =
        FinishTimeCheck::warning(*EndocrineCatalogue::test(0), Species::Canine, QTime(9, 1), QTime(17, 0));
    QVERIFY(warning);
    // The finish time is written padded to two-digit hours with seconds, the closing time without
    // padding, both in 12-hour form with AM or PM.
    QCOMPARE(*warning, QStringLiteral("Your Dex screening test will finish at 05:01:00 PM which is after your closing "
                                      "time (5:00:00 PM), hit OK to continue or Cancel to enter a new start time"));
    const std::optional<QString> highDose =
        FinishTimeCheck::warning(*EndocrineCatalogue::test(1), Species::Canine, QTime(10, 0), QTime(17, 0));
    QVERIFY(highDose);
    // Wording differs by test, so this one is checked by its start and end; HDDS also lasts 8 h,
    // so 10:00 gives 06:00:00 PM.
    QVERIFY(highDose->startsWith("Your High Dose Dex suppression test will finish at 06:00:00 PM which is"));
    QVERIFY(highDose->endsWith("Cancel to to enter a new start time"));
    const std::optional<QString> morning =
        FinishTimeCheck::warning(*EndocrineCatalogue::test(0), Species::Canine, QTime(23, 30), QTime(17, 0));
    // 23:30 + 8 h ends at 07:30 the next morning, which counts as after a 17:00 closing time
    // because it falls on the next day.
    QVERIFY(morning->contains("finish at 07:30:00 AM which is"));
}

void RulesTest::unknownLatestTimeWarns()
{
    const std::optional<QString> warning =
        FinishTimeCheck::warning(*EndocrineCatalogue::test(0), Species::Canine, QTime(9, 0), QTime());
    QVERIFY(warning);
    QVERIFY(warning->contains("not set"));
}

void RulesTest::startTime_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QTime>("expected");
    QTest::addColumn<QString>("focus");

    // A leading space, as the list writes single-digit values, is accepted, but a lone space for
    // the minute is refused as empty.
    QTest::newRow("as the list writes them") << " 9"
                                             << " 0" << QTime(9, 0) << "";
    QTest::newRow("typed") << "23"
                           << "59" << QTime(23, 59) << "";
    QTest::newRow("leading zero") << "09"
                                  << "05" << QTime(9, 5) << "";
    // Hour 24 and minute 60 fall just outside 0–23 and 0–59; fractions, signs, words and trailing
    // text are refused rather than truncated.
    QTest::newRow("hour 24") << "24"
                             << "0" << QTime() << "StartHr";
    QTest::newRow("minute 60") << "9"
                               << "60" << QTime() << "StartMin";
    QTest::newRow("word") << "nine"
                          << "0" << QTime() << "StartHr";
    QTest::newRow("empty hour") << ""
                                << "0" << QTime() << "StartHr";
    QTest::newRow("empty minute") << "9"
                                  << " " << QTime() << "StartMin";
    QTest::newRow("fraction") << "9.5"
                              << "0" << QTime() << "StartHr";
    QTest::newRow("negative") << "-1"
                              << "0" << QTime() << "StartHr";
    QTest::newRow("minute with text") << "9"
                                      << "30m" << QTime() << "StartMin";
}

void RulesTest::startTime()
{
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QTime, expected);
    QFETCH(QString, focus);
    QString problem;
    QString control;
    // problem and control are outputs filled only when parsing fails; control names the box to
    // focus.
    const std::optional<QTime> start = FinishTimeCheck::startTime(hour, minute, &problem, &control);
    // An invalid expected time marks a row that must be refused.
    if (expected.isValid()) {
        QVERIFY(start);
        QCOMPARE(*start, expected);
        return;
    }
    QVERIFY(!start);
    QCOMPARE(control, focus);
    // The message says which time and why, never a bare platform error.
    QVERIFY(problem.startsWith("The start time is not a valid time: its "));
    QVERIFY(problem.contains(focus == "StartHr" ? "hour must be a whole number from 0 to 23"
                                                : "minute must be a whole number from 0 to 59"));
}

void RulesTest::specificGravity_data()
{
    QTest::addColumn<QString>("sg1");
    QTest::addColumn<QString>("sg4");
    QTest::addColumn<QString>("caption");

    // The caption is the change in (SG − 1) relative to the first reading: 1.010 to 1.020 gives
    // (0.020 − 0.010) / 0.010 = 100.0 %, and 1.004 to 1.005 gives 0.001 / 0.004 = 25.0 %.
    QTest::newRow("defaults") << "1.010"
                              << "1.020"
                              << "100.0 %";
    // A zero change is written ".0 %", with no zero before the point.
    QTest::newRow("no change") << "1.010"
                               << "1.010"
                               << ".0 %";
    QTest::newRow("small rise") << "1.010"
                                << "1.0105"
                                << "5.0 %";
    QTest::newRow("fall") << "1.020"
                          << "1.010"
                          << "-50.0 %";
    QTest::newRow("below one") << "1.004"
                               << "1.005"
                               << "25.0 %";
}

void RulesTest::specificGravity()
{
    QFETCH(QString, sg1);
    QFETCH(QString, sg4);
    QString error;
    const std::optional<QString> caption = SpecificGravity::increaseCaption(sg1, sg4, &error);
    QVERIFY2(caption, qPrintable(error));
    // QTEST compares against the current row's caption column, fetched by name.
    QTEST(*caption, "caption");
}

void RulesTest::specificGravityOfWater()
{
    QString error;
    // A first reading of 1 makes SG − 1 zero, so the calculator refuses with a message starting
    // "Division by zero" instead of a caption.
    QVERIFY(!SpecificGravity::increaseCaption("1", "1.020", &error));
    QVERIFY(error.startsWith("Division by zero"));
    // formatIncrease writes one decimal place, drops the zero before the point and uses no
    // thousands separator; −0.01 rounds to zero and is written without its sign.
    QCOMPARE(SpecificGravity::formatIncrease(0.5f), QStringLiteral(".5"));
    QCOMPARE(SpecificGravity::formatIncrease(-0.5f), QStringLiteral("-.5"));
    QCOMPARE(SpecificGravity::formatIncrease(-0.01f), QStringLiteral(".0"));
    QCOMPARE(SpecificGravity::formatIncrease(1234.56f), QStringLiteral("1234.6"));
}

void RulesTest::refusals_data()
{
    QTest::addColumn<PageInputs>("inputs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString weight = EndocrineRecord::weightMessage();
    const QString prep = EndocrineRecord::preparationMessage();
    // Each refusal row copies this valid page and spoils part of it, so the expected message
    // belongs to the first check that fails.
    const PageInputs good = page(0, Species::Canine, "10", "5");

    PageInputs none = good;
    // A missing test is reported before the weight is looked at, even when the weight box is empty
    // too.
    none.test = noTest;
    QTest::newRow("no test") << none << EndocrineRecord::noTestMessage() << "";
    PageInputs noneAndNoWeight = none;
    noneAndNoWeight.weight.clear();
    QTest::newRow("no test comes before the weight") << noneAndNoWeight << EndocrineRecord::noTestMessage() << "";

    // Each text is refused for weight and preparation alike, so both must be a positive number:
    // empty, zero in either form, words and negatives all fail.
    for (const char *text : {"", "0", "abc", "-5", "-0.1", "0.0"}) {
        PageInputs w = good;
        w.weight = QString::fromLatin1(text);
        QTest::addRow("weight '%s'", text) << w << weight << "Weight";
        PageInputs p = good;
        p.preparation = QString::fromLatin1(text);
        QTest::addRow("preparation '%s'", text) << p << prep << "Prep";
    }
    // Pointers to members let one loop run the same range and comma rows against both boxes; the
    // label goes into the shared number messages and the control names the box to focus.
    for (const auto &[box, label, control] : {std::tuple(&PageInputs::weight, "Weight", "Weight"),
                                              std::tuple(&PageInputs::preparation, "Preparation", "Prep")}) {
        PageInputs huge = good;
        // 1e400 is beyond the range of a double, so it gets the out-of-range message rather than
        // the general weight one.
        huge.*box = "1e400";
        QTest::addRow("%s too large", label) << huge << shell::outOfRangeNumberMessage(label) << control;
        PageInputs thousands = good;
        // A comma could be a thousands or a decimal separator, so "12,000" is refused as
        // ambiguous.
        thousands.*box = "12,000";
        QTest::addRow("%s with a thousands comma", label)
            << thousands << shell::ambiguousNumberMessage(label) << control;
    }
    PageInputs both = good;
    both.weight = "0";
    both.preparation = "0";
    // With several boxes wrong only one message comes back: weight before preparation, and weight
    // before the start time.
    QTest::newRow("weight before preparation") << both << weight << "Weight";
    PageInputs weightBeforeTime = good;
    weightBeforeTime.weight = "0";
    weightBeforeTime.startHour = "99";
    QTest::newRow("weight before start time") << weightBeforeTime << weight << "Weight";

    PageInputs longName = good;
    // 51 characters is one past the 50 allowed for name and vet.
    longName.name = QString(51, 'n');
    QTest::newRow("name of 51") << longName << "Name may be at most 50 characters long"
                                << "NName";
    PageInputs longVet = good;
    longVet.vet = QString(51, 'v');
    QTest::newRow("vet of 51") << longVet << "Vet may be at most 50 characters long"
                               << "VetList";
    PageInputs hour = good;
    hour.startHour = "25";
    QTest::newRow("hour 25") << hour
                             << "The start time is not a valid time: its hour must be a whole number from 0 to 23, "
                                "not \"25\"."
                             << "StartHr";
    PageInputs minute = good;
    minute.startMinute = "x";
    QTest::newRow("minute x") << minute
                              << "The start time is not a valid time: its minute must be a whole number from 0 to "
                                 "59, not \"x\"."
                              << "StartMin";
    // Test 6 never gives a finish warning, yet its start time must still parse because it is
    // stored.
    PageInputs timeOfUntimedTest = page(6, Species::Canine, "10", "20");
    timeOfUntimedTest.startHour = "abc";
    QTest::newRow("an untimed test still stores a valid start") << timeOfUntimedTest
                                                                << "The start time is not a valid time: its hour must "
                                                                   "be a whole number from 0 to 23, not \"abc\"."
                                                                << "StartHr";

    // Each box is paired with its control name; the loop appends a newline, tab, NUL or DEL to an
    // otherwise valid value and expects the refusal to name that box.
    const QList<QPair<QString, QString PageInputs::*>> boxes{
        {"NName", &PageInputs::name},        {"Weight", &PageInputs::weight},        {"Prep", &PageInputs::preparation},
        {"StartHr", &PageInputs::startHour}, {"StartMin", &PageInputs::startMinute}, {"VetList", &PageInputs::vet},
    };
    for (const auto &[control, member] : boxes)
        for (const QChar c : {QChar('\n'), QChar('\t'), QChar(0), QChar(0x7f)}) {
            PageInputs tainted = good;
            tainted.*member += c;
            QTest::addRow("control character %d in %s", c.unicode(), qPrintable(control))
                << tainted
                << QString("The box %1 holds a control character (a line break, tab or similar); remove it and try "
                           "again.")
                       .arg(control)
                << control;
        }
}

void RulesTest::refusals()
{
    QFETCH(PageInputs, inputs);
    const auto result = EndocrineRecord::compose(inputs);
    // A refusal is the Refusal alternative of the variant; get_if yields null for a Composition,
    // which fails the row.
    const Refusal *refusal = std::get_if<Refusal>(&result);
    QVERIFY(refusal);
    QTEST(refusal->message, "message");
    QTEST(refusal->focusControl, "focus");
}

void RulesTest::warnings_data()
{
    QTest::addColumn<PageInputs>("inputs");
    QTest::addColumn<QStringList>("kinds");

    // The dog limit is 100 kg and the cat limit 15 kg: reaching the limit passes and anything
    // above warns, including 1e3 read as 1000.
    QTest::newRow("dog of 100 kg") << page(0, Species::Canine, "100", "5") << QStringList{};
    QTest::newRow("dog of 100.01 kg") << page(0, Species::Canine, "100.01", "5") << QStringList{"Weight"};
    QTest::newRow("dog of 1e3 kg") << page(0, Species::Canine, "1e3", "5") << QStringList{"Weight"};
    QTest::newRow("cat of 15 kg") << page(0, Species::Feline, "15", "5") << QStringList{};
    QTest::newRow("cat of 15.01 kg") << page(0, Species::Feline, "15.01", "5") << QStringList{"Weight"};
    // 50 kg is above the cat limit but below the dog's, so each species is held to its own limit.
    QTest::newRow("dog of 50 kg is a cat's warning only") << page(0, Species::Canine, "50", "5") << QStringList{};
    PageInputs late = page(0, Species::Feline, "16", "5");
    late.startHour = "9";
    late.startMinute = "1";
    // Warnings keep a fixed order, weight before finish time: a 16 kg cat starting at 09:01 gets
    // both.
    QTest::newRow("weight first, then the finish") << late << QStringList{"Weight", "StartHr"};
    PageInputs barredLate = page(11, Species::Feline, "4", "0.1");
    barredLate.startHour = "16";
    barredLate.startMinute = "30";
    // A barred pair still composes and is timed: the 1 h test from 16:30 ends at 17:30, after
    // 17:00, so only the finish warning appears.
    QTest::newRow("barred cat is timed first") << barredLate << QStringList{"StartHr"};
}

void RulesTest::warnings()
{
    QFETCH(PageInputs, inputs);
    QFETCH(QStringList, kinds);
    const auto result = EndocrineRecord::compose(inputs);
    const Composition *composition = std::get_if<Composition>(&result);
    QVERIFY(composition);
    QStringList focus;
    // Only each warning's focus control is collected, so the order of warnings is compared as
    // well.
    for (const PreviewWarning &warning : composition->warnings)
        focus << warning.focusControl;
    QCOMPARE(focus, kinds);
    if (!kinds.isEmpty() && kinds.first() == "Weight") {
        const QString text = composition->warnings.first().text;
        QVERIFY2(text.contains(inputs.species == Species::Canine ? "for a dog" : "for a cat"), qPrintable(text));
        // The text repeats the weight as QString::number gives it after readNumber parses the box,
        // so 1e3 appears as 1000 and 100.01 as 100.01.
        QVERIFY2(text.startsWith("A weight of " + QString::number(EndocrineRecord::readNumber(inputs.weight))),
                 qPrintable(text));
    }
}

void RulesTest::barredPairStoresNothing()
{
    // Each pair here is barred for its species; weight 4 and preparation 1 are otherwise valid, so
    // the bar is the only reason nothing is stored.
    for (const auto &[test, species] : QList<QPair<int, Species>>{{5, Species::Canine},
                                                                  {8, Species::Feline},
                                                                  {9, Species::Feline},
                                                                  {10, Species::Feline},
                                                                  {11, Species::Feline},
                                                                  {12, Species::Feline}}) {
        const auto result = EndocrineRecord::compose(page(test, species, "4", "1"));
        const Composition *composition = std::get_if<Composition>(&result);
        QVERIFY(composition);
        QVERIFY(composition->barred());
        // The barred message is passed through unchanged from the catalogue variant.
        QCOMPARE(composition->barredMessage, EndocrineCatalogue::test(test)->variant(species).barredMessage);
        QVERIFY2(composition->values.isEmpty(), "a barred pair must leave no field to write");
        QVERIFY(composition->code.isEmpty());
    }
}

void RulesTest::recordInWritingOrder()
{
    PageInputs inputs = page(0, Species::Feline, "4", "5");
    // A start hour with a leading space is stored as the number 8.
    inputs.startHour = " 8";
    inputs.startMinute = "15";
    const auto result = EndocrineRecord::compose(inputs);
    const Composition &composition = std::get<Composition>(result);
    QCOMPARE(composition.code, QStringLiteral("LDDSCat"));
    QStringList names;
    for (const auto &entry : composition.values)
        names << entry.first;
    // Fields come out in writing order, not alphabetical, and the index-based checks in the last
    // slot rely on this order.
    QCOMPARE(names,
             (QStringList{"WtUnits", "Name", "Weight", "Prep", "StartHr", "StartMin", "Vet", "Test", "Required"}));
    // Looks a field up by name, giving an invalid QVariant when it is absent.
    const auto value = [&](const QString &field) {
        for (const auto &entry : composition.values)
            if (entry.first == field)
                return entry.second;
        return QVariant();
    };
    QCOMPARE(value("WtUnits").toString(), QStringLiteral("kg"));
    QCOMPARE(value("Name").toString(), QStringLiteral("Rex"));
    QCOMPARE(value("Weight").toDouble(), 4.0);
    QCOMPARE(value("Prep").toDouble(), 5.0);
    QCOMPARE(value("StartHr").toDouble(), 8.0);
    QCOMPARE(value("StartMin").toDouble(), 15.0);
    QCOMPARE(value("Vet").toString(), QStringLiteral("Dr Vance"));
    QCOMPARE(value("Test").toString(), QStringLiteral("Low Dose Dex Screening Test - Cat"));
    // The required amount is stored as the float result widened to double, so the compare is
    // against double(0.08f) rather than 0.08.
    QCOMPARE(value("Required").toDouble(), double(0.08f));
}

void RulesTest::emptyNameAndVetTakeTheirDefaults()
{
    PageInputs inputs = page(3, Species::Canine, "10", "5");
    // A name of only spaces counts as empty; positions 1 and 6 are Name and Vet in the writing
    // order checked above.
    inputs.name = "   ";
    inputs.vet = "";
    const Composition composition = std::get<Composition>(EndocrineRecord::compose(inputs));
    QCOMPARE(composition.values[1].second.toString(), QStringLiteral("No Name"));
    QCOMPARE(composition.values[6].second.toString(), QStringLiteral("Duty Vet"));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication with no windowing, and the moc
// include supplies the Q_OBJECT code for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
