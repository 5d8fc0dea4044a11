#pragma once

#include "shell/Messages.h"

#include <QList>
#include <QString>

namespace endocrine {

// Index 0 and 1 of the page's Species buttons.
enum class Species { Canine = 0, Feline = 1 };

// How the amount to inject follows from the dose factor: per unit of body weight, or one dose
// for the whole animal.
enum class DoseRule { WeightBased, Fixed };

// A test as one species sees it.
struct TestVariant {
    // A test barred for this species: Preview Report shows this message with this icon and stores
    // nothing. Empty for a species the test is meant for.
    QString barredMessage;
    shell::MsgIcon barredIcon = shell::MsgIcon::None;

    QString code;      // CurrentReportCode, naming the sheet
    QString testName;  // the record's "Test"
    float doseFactor = 0.0f;
    DoseRule rule = DoseRule::WeightBased;
    int durationHours = 0;  // 0: the test's finish is not checked against the latest bloods time

    bool barred() const { return !barredMessage.isEmpty(); }
};

struct TestEntry {
    int index = 0;  // the Test button
    QString caption;
    QString tooltip;
    QString preparation;      // Prep when the test is chosen
    QString preparationUnit;  // LblPrep when the test is chosen
    QString remark;           // Remarks when the test is chosen; "\n" breaks the line
    QString finishPrefix;     // opens the finish-time warning
    QString cancelAdvice;     // closes the finish-time warning
    TestVariant canine;
    TestVariant feline;

    const TestVariant &variant(Species species) const { return species == Species::Canine ? canine : feline; }
};

// The fourteen dynamic endocrine function tests, for dogs and cats.
class EndocrineCatalogue {
public:
    static constexpr int testCount = 14;
    static constexpr int startingTest = 0;
    // The test whose page shows the specific-gravity calculator.
    static constexpr int waterDeprivationTest = 13;

    // Indexed by the Test button index, 0..13.
    static const QList<TestEntry> &tests();
    // nullptr for an index outside 0..13.
    static const TestEntry *test(int index);
    // The Test buttons from top to bottom; 2 and 8 share the "ACTH Stim." heading.
    static const QList<int> &screenOrder();
    // The record names ("Test") stored under a sheet code, for either species.
    static QStringList testNamesOf(const QString &code);
    static bool underActhHeading(int index) { return index == 2 || index == 8; }
};

}  // namespace endocrine
