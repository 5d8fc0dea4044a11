// The endocrine test catalogue: every test's page texts, codes, record names, bars and rules.

#include "endocrine/EndocrineCatalogue.h"
#include "reports/sheets/ReportCatalogue.h"

#include <QtTest>

using namespace endocrine;
using shell::MsgIcon;

// Lets MsgIcon and DoseRule serve as QTest data columns.
Q_DECLARE_METATYPE(shell::MsgIcon)
Q_DECLARE_METATYPE(endocrine::DoseRule)

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void pageTexts_data();
    void pageTexts();
    void variants_data();
    void variants();
    void bars_data();
    void bars();
    void screenOrderHoldsEveryTestOnce();
    void everyCodeHasItsReportWindowEntry();
};

// Row tags are the test indexes. Each row gives the caption, the tooltip, the preparation strength
// and its unit, the whole remark and its line count. The strength is text, so "5.0", "0.10" and
// "0.020" keep their trailing zeros.
void CatalogueTest::pageTexts_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("prep");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("remarkStart");
    QTest::addColumn<int>("remarkLines");

    // The same purpose text is used for tests 2 and 8.
    const QString cushings = "Purpose: Testing for Cushings disease, or monitoring response to treatment.";
    QTest::newRow("0") << 0 << "Low Dose Dex Screening"
                       << "Cushing's disease"
                       << "5"
                       << "mg/ml Dexamethasone"
                       << "Purpose: Initial screening test for Cushings disease." << 1;
    QTest::newRow("1") << 1 << "High Dose Dex Suppression"
                       << "Cushing's disease (pituitary vs Adrenal dep.)"
                       << "5"
                       << "mg/ml Dexamethasone"
                       << "Purpose: To differentiate between pituitary or adrenal origin to Cushings disease." << 1;
    QTest::newRow("2") << 2 << "SYNACTHEN"
                       << "Cushing's and monitoring response to therapy"
                       << "0.25"
                       << "mg/ml ACTH" << cushings << 1;
    QTest::newRow("3") << 3 << "TSH Stimulation"
                       << "Hypothyroidism"
                       << "5.0"
                       << "iu/ml TSH"
                       << "Purpose: Testing for hypothyroidism." << 1;
    QTest::newRow("4") << 4 << "TRH Stimulation"
                       << "Hypothyroidism"
                       << "0.10"
                       << "mg/ml TRH"
                       << "Purpose: Testing for hypothyroidism.\nThe TSH stimulation test is preferred if TSH is "
                          "available."
                       << 2;
    QTest::newRow("5") << 5 << "Thyroid Suppression"
                       << "Hyperthyroidism"
                       << "0.020"
                       << "mg T3 (liothyronine)"
                       << "Purpose: Testing for hyperthyroidism." << 1;
    QTest::newRow("6") << 6 << "Growth Hormone: Xylazine Stim."
                       << "Growth hormone deficiency"
                       << "20"
                       << "mg/ml Xylazine"
                       << "Purpose: Testing for growth hormone defficiency." << 1;
    QTest::newRow("7") << 7 << "Growth Hormone: Clonidine Stim."
                       << "Growth hormone deficiency"
                       << "0.150"
                       << "mg/ml Clonidine"
                       << "Purpose: Testing for growth hormone defficiency." << 1;
    QTest::newRow("8") << 8 << "ACTH Gel"
                       << "Cushing's and monitoring response to therapy"
                       << "40"
                       << "iu/ml ACTH gel" << cushings << 1;
    QTest::newRow("9") << 9 << "Secretin Stimulation"
                       << "Gastrinoma / Zollinger Ellison"
                       << "75"
                       << "u/ml Secretin"
                       << "Purpose: Testing for the presence of a gastrinoma in dogs" << 1;
    QTest::newRow("10") << 10 << "Calcium Challenge"
                        << "Gastrinoma / Zollinger Ellison"
                        << "100"
                        << "mg/ml Ca Gluconate"
                        << "Purpose: Testing for the presence of a gastrinoma in dogs" << 1;
    QTest::newRow("11") << 11 << "Gn-RH Stimulation"
                        << "Hypoandrogenism"
                        << "0.100"
                        << "mg/ml Gn-RH"
                        << "Purpose: Testing for hypoandrogenism" << 1;
    QTest::newRow("12") << 12 << "HCG Stimulaton"
                        << "Hypoandrogenism"
                        << "300"
                        << "iu/ml HCG"
                        << "Purpose: Testing for hypoandrogenism" << 1;
    QTest::newRow("13") << 13 << "Modified Water Deprivation"
                        << "Diabetes insipidus"
                        << "20"
                        << "u/ml Vasopressin"
                        << "Testing for Diabetes Insipidus.\nNOTE: The start time refers to the start of stage II on "
                           "day 4, when the animal comes in for the total water deprivation phase."
                        << 2;
}

void CatalogueTest::pageTexts()
{
    QFETCH(int, test);
    const TestEntry *entry = EndocrineCatalogue::test(test);
    QVERIFY(entry);
    QCOMPARE(entry->index, test);
    QTEST(entry->caption, "caption");
    QTEST(entry->tooltip, "tooltip");
    QTEST(entry->preparation, "prep");
    QTEST(entry->preparationUnit, "unit");
    // QTEST compares the whole remark against remarkStart, not only its beginning.
    QTEST(entry->remark, "remarkStart");
    // Lines are counted as newlines plus one, so a remark with one "\n" has 2 lines.
    QTEST(int(entry->remark.count(QLatin1Char('\n')) + 1), "remarkLines");
}

// Species 0 is dog and 1 is cat. Each row gives a variant's report code, record test name, dose
// factor, rule (W for weight-based, F for fixed), duration in hours and finish-message prefix; a
// duration of 0 always comes with an empty prefix. Tests 6 and 7 use one code and one name for
// both species. The six pairs left out (5 dog, and cat for 8 to 12) are exactly the barred ones
// listed in bars_data.
void CatalogueTest::variants_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<int>("species");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("testName");
    QTest::addColumn<float>("factor");
    QTest::addColumn<DoseRule>("rule");
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("prefix");

    const DoseRule W = DoseRule::WeightBased;
    const DoseRule F = DoseRule::Fixed;
    const int dog = 0;
    const int cat = 1;
    // A local aggregate, so the table lists one variant per line before the rows are fed to QTest.
    struct Row {
        const char *tag;
        int test;
        int species;
        const char *code;
        const char *name;
        float factor;
        DoseRule rule;
        int hours;
        const char *prefix;
    };
    const Row rows[] = {
        {"0 dog", 0, dog, "LDDSDog", "Low Dose Dex Screening Test - Dog", 0.015f, W, 8,
         "Your Dex screening test will finish at "},
        {"0 cat", 0, cat, "LDDSCat", "Low Dose Dex Screening Test - Cat", 0.1f, W, 8,
         "Your Dex screening test will finish at "},
        {"1 dog", 1, dog, "HDDSDog", "High Dose Dex suppression Test - Dog", 0.1f, W, 8,
         "Your High Dose Dex suppression test will finish at "},
        {"1 cat", 1, cat, "HDDSCat", "High Dose Dex suppression Test - Cat", 1.0f, W, 8,
         "Your High Dose Dex suppression test will finish at "},
        {"2 dog", 2, dog, "ACTHSynDog", "ACTH (SYNACTHEN) Stimulation Test - Dog", 0.005f, W, 1,
         "Your ACTH Stim. test will finish at "},
        {"2 cat", 2, cat, "ACTHSynCat", "ACTH (SYNACTHEN) Stimulation Test - Cat", 0.125f, F, 1,
         "Your ACTH Stim. test will finish at "},
        {"3 dog", 3, dog, "TSHDog", "TSH Stimulation Test - Dog", 0.1f, W, 6, "Your TSH Stim. test will finish at "},
        {"3 cat", 3, cat, "TSHCat", "TSH Stimulation Test - Cat", 1.0f, W, 4, "Your TSH Stim. test will finish at "},
        {"4 dog", 4, dog, "TRHDog", "TRH Stimulation Test - Dog", 0.1f, W, 6, "Your TRH Stim. test will finish at "},
        {"4 cat", 4, cat, "TRHCat", "TRH Stimulation Test - Cat", 0.1f, W, 4, "Your TRH Stim. test will finish at "},
        {"5 cat", 5, cat, "T4Sup", "Thyroid suppression Test - Cat", 0.025f, F, 0, ""},
        {"6 dog", 6, dog, "GHStimX", "Growth Hormone Xylazine Stimulation Test", 0.1f, W, 0, ""},
        {"6 cat", 6, cat, "GHStimX", "Growth Hormone Xylazine Stimulation Test", 0.1f, W, 0, ""},
        {"7 dog", 7, dog, "GHStimC", "Growth Hormone Clonidine Stimulation Test", 0.01f, W, 0, ""},
        {"7 cat", 7, cat, "GHStimC", "Growth Hormone Clonidine Stimulation Test", 0.01f, W, 0, ""},
        {"8 dog", 8, dog, "ACTHGel_Dog", "ACTH (Gel) Stimulation Test - Dog", 20.0f, F, 2,
         "Your ACTH gel Stim. test will finish at "},
        {"9 dog", 9, dog, "SecretinDog", "Secretin Stimulation Test - Dog", 2.0f, W, 0, ""},
        {"10 dog", 10, dog, "CalChall", "Calcium Challenge Test - Dog", 2.0f, W, 2,
         "Your Ca challenge test will finish at "},
        {"11 dog", 11, dog, "GnRH", "Gn-RH Stimulation - Dog", 0.001f, W, 1,
         "Your Gn-RH stimulation test will finish at "},
        {"12 dog", 12, dog, "HCG_Stim", "HCG Stimulation - Dog", 44.0f, W, 4,
         "Your HCG stimulation test will finish at "},
        {"13 dog", 13, dog, "WaterDep_Dog", "(Modified) Water Deprivation Test - Dog", 0.55f, W, 0, ""},
        {"13 cat", 13, cat, "WaterDep_Cat", "(Modified) Water Deprivation Test - Cat", 0.55f, W, 0, ""},
    };
    // Each char pointer becomes a QString to match its column's type.
    for (const Row &row : rows)
        QTest::newRow(row.tag) << row.test << row.species << QString(row.code) << QString(row.name) << row.factor
                               << row.rule << row.hours << QString(row.prefix);
}

void CatalogueTest::variants()
{
    QFETCH(int, test);
    QFETCH(int, species);
    QFETCH(QString, prefix);
    const TestEntry *entry = EndocrineCatalogue::test(test);
    QVERIFY(entry);
    // The int column is cast to Species to pick the variant; a barred variant would fail the next
    // check.
    const TestVariant &variant = entry->variant(Species(species));
    QVERIFY(!variant.barred());
    QTEST(variant.code, "code");
    QTEST(variant.testName, "testName");
    // The factor column is float, so the float literals are compared with doseFactor in QTest's
    // fuzzy float comparison.
    QTEST(variant.doseFactor, "factor");
    QTEST(variant.rule, "rule");
    QTEST(variant.durationHours, "hours");
    // The prefix belongs to the test rather than the species, and it is checked only for timed
    // variants, because untimed rows carry an empty one.
    if (variant.durationHours > 0)
        QCOMPARE(entry->finishPrefix, prefix);
    // Test 1 expects its own cancel-advice wording, word for word; every other test expects the
    // shared text.
    QCOMPARE(entry->cancelAdvice,
             test == 1 ? QString("Cancel to to enter a new start time") : QString("Cancel to enter a new start time"));
}

// Each row is a test and species with no usable variant, along with the message and icon shown
// instead: Information where the test is meant for the other species, Critical for the dog-only
// tests 9 to 12.
void CatalogueTest::bars_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<int>("species");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MsgIcon>("icon");

    QTest::newRow("5 dog") << 5 << 0 << "Used for the diagnosis of feline hyperthyroidism only."
                           << MsgIcon::Information;
    QTest::newRow("8 cat") << 8 << 1 << "Used for the diagnosis of Cushing's in dogs only." << MsgIcon::Information;
    QTest::newRow("9 cat") << 9 << 1 << "Dogs only, testing for Gastrinoma" << MsgIcon::Critical;
    QTest::newRow("10 cat") << 10 << 1 << "Dogs only, testing for Gastrinoma" << MsgIcon::Critical;
    QTest::newRow("11 cat") << 11 << 1 << "Dogs only, testing for hypoandrogenism." << MsgIcon::Critical;
    QTest::newRow("12 cat") << 12 << 1 << "Dogs only, testing for hypoandrogenism." << MsgIcon::Critical;
}

void CatalogueTest::bars()
{
    QFETCH(int, test);
    QFETCH(int, species);
    const TestVariant &variant = EndocrineCatalogue::test(test)->variant(Species(species));
    QVERIFY(variant.barred());
    QTEST(variant.barredMessage, "message");
    QTEST(variant.barredIcon, "icon");
    // A barred variant carries no report code.
    QVERIFY(variant.code.isEmpty());
    // The finish time of a barred pair is still checked first (the cat's Gn-RH warns before it is barred).
    if (test == 11)
        QCOMPARE(variant.durationHours, 1);

    // Exactly these six pairs are barred.
    int barredPairs = 0;
    // Counts bars over both species of every test, so a bar added or lifted anywhere moves the
    // total away from 6.
    for (const TestEntry &entry : EndocrineCatalogue::tests())
        barredPairs += int(entry.canine.barred()) + int(entry.feline.barred());
    QCOMPARE(barredPairs, 6);
}

void CatalogueTest::screenOrderHoldsEveryTestOnce()
{
    // Test 8 (ACTH Gel) comes right after test 2 (SYNACTHEN), the two tests that share the
    // Cushing's remark. Each index from 0 to 13 appears once.
    const QList<int> expected{0, 1, 2, 8, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
    QCOMPARE(EndocrineCatalogue::screenOrder(), expected);
    QCOMPARE(EndocrineCatalogue::tests().size(), EndocrineCatalogue::testCount);
    // test() returns null just outside the valid range, here at -1 and at 14.
    QVERIFY(!EndocrineCatalogue::test(-1));
    QVERIFY(!EndocrineCatalogue::test(14));
}

// The report window chooses the sheet by the code the preview leaves behind; a code it does not
// know would show no sheet at all.
void CatalogueTest::everyCodeHasItsReportWindowEntry()
{
    // Walks both variants of each test and skips barred ones. The code is printed on failure, so
    // the message names the one that has no report entry.
    for (const TestEntry &entry : EndocrineCatalogue::tests())
        for (const TestVariant *variant : {&entry.canine, &entry.feline}) {
            if (variant->barred())
                continue;
            QVERIFY2(reports::ReportCatalogue::find(reports::ReportFamily::Endocrine, variant->code),
                     qPrintable(variant->code));
        }
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
