/*
 * Holds the fixed catalogue of fourteen endocrine tests, each with its texts and a dog variant and
 * a cat variant. The catalogue is built once on first use and then shared by reference. Each
 * variant is either given, with a code, a record name, a dose factor, a rule and a duration, or
 * barred, with a message and an icon and no code. The lookups index the table by Test button, give
 * the screen's order of buttons, and collect the record names stored under a sheet code.
 */
#include "EndocrineCatalogue.h"

namespace endocrine {

namespace {

using shell::MsgIcon;

// The closing advice shared by the finish-time warnings of most tests.
const char *const usualAdvice = "Cancel to enter a new start time";

// The message stays empty, so a given variant is never barred.
TestVariant given(const char *code, const char *testName, float factor, DoseRule rule, int hours)
{
    TestVariant variant;
    variant.code = QString::fromLatin1(code);
    variant.testName = QString::fromLatin1(testName);
    variant.doseFactor = factor;
    variant.rule = rule;
    variant.durationHours = hours;
    return variant;
}

// A barred pair still has the test's duration: its finish time is checked before the bar is told.
TestVariant barred(const char *message, MsgIcon icon, int hours)
{
    // Its code and test name stay empty, which keeps a barred variant out of testNamesOf.
    TestVariant variant;
    variant.barredMessage = QString::fromLatin1(message);
    variant.barredIcon = icon;
    variant.durationHours = hours;
    return variant;
}

// Short names keep each catalogue entry on as few lines as possible.
constexpr DoseRule W = DoseRule::WeightBased;
constexpr DoseRule F = DoseRule::Fixed;

// Each entry sits at the position of its own index, 0 to 13, because tests() is indexed by
// position. Every entry with an empty finish prefix has a duration of 0 for both species, so its
// finish is never checked and the prefix is never needed. Dogs are barred from Thyroid
// Suppression, and cats from ACTH Gel, Secretin, Calcium Challenge, Gn-RH and HCG. The growth
// hormone tests give both species the same code and name.
QList<TestEntry> makeTests()
{
    const QString cushings =
        QStringLiteral("Purpose: Testing for Cushings disease, or monitoring response to treatment.");
    const QString growthHormone = QStringLiteral("Purpose: Testing for growth hormone defficiency.");
    const QString gastrinoma = QStringLiteral("Purpose: Testing for the presence of a gastrinoma in dogs");
    const QString androgen = QStringLiteral("Purpose: Testing for hypoandrogenism");
    const char *const gastrinomaBar = "Dogs only, testing for Gastrinoma";
    const char *const androgenBar = "Dogs only, testing for hypoandrogenism.";

    // clang-format off
    return {
        {0, "Low Dose Dex Screening", "Cushing's disease", "5", "mg/ml Dexamethasone",
         "Purpose: Initial screening test for Cushings disease.",
         "Your Dex screening test will finish at ", usualAdvice,
         given("LDDSDog", "Low Dose Dex Screening Test - Dog", 0.015f, W, 8),
         given("LDDSCat", "Low Dose Dex Screening Test - Cat", 0.1f, W, 8)},
        {1, "High Dose Dex Suppression", "Cushing's disease (pituitary vs Adrenal dep.)", "5", "mg/ml Dexamethasone",
         "Purpose: To differentiate between pituitary or adrenal origin to Cushings disease.",
         "Your High Dose Dex suppression test will finish at ", "Cancel to to enter a new start time",
         given("HDDSDog", "High Dose Dex suppression Test - Dog", 0.1f, W, 8),
         given("HDDSCat", "High Dose Dex suppression Test - Cat", 1.0f, W, 8)},
        {2, "SYNACTHEN", "Cushing's and monitoring response to therapy", "0.25", "mg/ml ACTH", cushings,
         "Your ACTH Stim. test will finish at ", usualAdvice,
         given("ACTHSynDog", "ACTH (SYNACTHEN) Stimulation Test - Dog", 0.005f, W, 1),
         given("ACTHSynCat", "ACTH (SYNACTHEN) Stimulation Test - Cat", 0.125f, F, 1)},
        {3, "TSH Stimulation", "Hypothyroidism", "5.0", "iu/ml TSH", "Purpose: Testing for hypothyroidism.",
         "Your TSH Stim. test will finish at ", usualAdvice,
         given("TSHDog", "TSH Stimulation Test - Dog", 0.1f, W, 6),
         given("TSHCat", "TSH Stimulation Test - Cat", 1.0f, W, 4)},
        {4, "TRH Stimulation", "Hypothyroidism", "0.10", "mg/ml TRH",
         "Purpose: Testing for hypothyroidism.\nThe TSH stimulation test is preferred if TSH is available.",
         "Your TRH Stim. test will finish at ", usualAdvice,
         given("TRHDog", "TRH Stimulation Test - Dog", 0.1f, W, 6),
         given("TRHCat", "TRH Stimulation Test - Cat", 0.1f, W, 4)},
        {5, "Thyroid Suppression", "Hyperthyroidism", "0.020", "mg T3 (liothyronine)",
         "Purpose: Testing for hyperthyroidism.", "", usualAdvice,
         barred("Used for the diagnosis of feline hyperthyroidism only.", MsgIcon::Information, 0),
         given("T4Sup", "Thyroid suppression Test - Cat", 0.025f, F, 0)},
        {6, "Growth Hormone: Xylazine Stim.", "Growth hormone deficiency", "20", "mg/ml Xylazine", growthHormone,
         "", usualAdvice,
         given("GHStimX", "Growth Hormone Xylazine Stimulation Test", 0.1f, W, 0),
         given("GHStimX", "Growth Hormone Xylazine Stimulation Test", 0.1f, W, 0)},
        {7, "Growth Hormone: Clonidine Stim.", "Growth hormone deficiency", "0.150", "mg/ml Clonidine", growthHormone,
         "", usualAdvice,
         given("GHStimC", "Growth Hormone Clonidine Stimulation Test", 0.01f, W, 0),
         given("GHStimC", "Growth Hormone Clonidine Stimulation Test", 0.01f, W, 0)},
        {8, "ACTH Gel", "Cushing's and monitoring response to therapy", "40", "iu/ml ACTH gel", cushings,
         "Your ACTH gel Stim. test will finish at ", usualAdvice,
         given("ACTHGel_Dog", "ACTH (Gel) Stimulation Test - Dog", 20.0f, F, 2),
         barred("Used for the diagnosis of Cushing's in dogs only.", MsgIcon::Information, 2)},
        {9, "Secretin Stimulation", "Gastrinoma / Zollinger Ellison", "75", "u/ml Secretin", gastrinoma,
         "", usualAdvice,
         given("SecretinDog", "Secretin Stimulation Test - Dog", 2.0f, W, 0),
         barred(gastrinomaBar, MsgIcon::Critical, 0)},
        {10, "Calcium Challenge", "Gastrinoma / Zollinger Ellison", "100", "mg/ml Ca Gluconate", gastrinoma,
         "Your Ca challenge test will finish at ", usualAdvice,
         given("CalChall", "Calcium Challenge Test - Dog", 2.0f, W, 2),
         barred(gastrinomaBar, MsgIcon::Critical, 2)},
        {11, "Gn-RH Stimulation", "Hypoandrogenism", "0.100", "mg/ml Gn-RH", androgen,
         "Your Gn-RH stimulation test will finish at ", usualAdvice,
         given("GnRH", "Gn-RH Stimulation - Dog", 0.001f, W, 1),
         barred(androgenBar, MsgIcon::Critical, 1)},
        {12, "HCG Stimulaton", "Hypoandrogenism", "300", "iu/ml HCG", androgen,
         "Your HCG stimulation test will finish at ", usualAdvice,
         given("HCG_Stim", "HCG Stimulation - Dog", 44.0f, W, 4),
         barred(androgenBar, MsgIcon::Critical, 4)},
        {13, "Modified Water Deprivation", "Diabetes insipidus", "20", "u/ml Vasopressin",
         "Testing for Diabetes Insipidus.\nNOTE: The start time refers to the start of stage II on day 4, when the "
         "animal comes in for the total water deprivation phase.",
         "", usualAdvice,
         given("WaterDep_Dog", "(Modified) Water Deprivation Test - Dog", 0.55f, W, 0),
         given("WaterDep_Cat", "(Modified) Water Deprivation Test - Cat", 0.55f, W, 0)},
    };
    // clang-format on
}

}  // namespace

// The function-local static is built once, on first call, and C++ guarantees that this
// initialisation happens only once even across threads.
const QList<TestEntry> &EndocrineCatalogue::tests()
{
    static const QList<TestEntry> table = makeTests();
    return table;
}

const TestEntry *EndocrineCatalogue::test(int index)
{
    const QList<TestEntry> &table = tests();
    // Any index outside 0..13, including noTest (-1), gives nullptr rather than an out-of-bounds
    // access.
    return index >= 0 && index < table.size() ? &table[index] : nullptr;
}

const QList<int> &EndocrineCatalogue::screenOrder()
{
    // Lists each of the 14 indices exactly once, with 8 moved up beside 2 so the two ACTH tests
    // sit under one heading.
    static const QList<int> order{0, 1, 2, 8, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};
    return order;
}

// Searches both variants of every test, in catalogue order. The duplicate check lists a name once
// when both species share a code and a name, as the growth hormone tests do. An empty code matches
// only barred variants, which have no name, so it yields an empty list.
QStringList EndocrineCatalogue::testNamesOf(const QString &code)
{
    QStringList names;
    for (const TestEntry &test : tests())
        for (const Species species : {Species::Canine, Species::Feline})
            if (const TestVariant &v = test.variant(species);
                v.code == code && !v.testName.isEmpty() && !names.contains(v.testName))
                names << v.testName;
    return names;
}

}  // namespace endocrine
