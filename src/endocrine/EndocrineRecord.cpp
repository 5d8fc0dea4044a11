/*
 * Turns what the endocrine page shows into either a Refusal or a Composition, without touching a
 * database. compose checks in a fixed order: the test, the two number boxes, control characters,
 * text widths, the start time, then the computed amount. It stops at the first problem and names
 * the control to focus. Past the checks it gathers the warnings in order (unusual weight, then
 * late finish) and returns either the species bar or the Protocols field values to write. The
 * small helpers are shared with the page, so its lost-focus checks read numbers and fill in
 * defaults exactly as compose does.
 */
#include "EndocrineRecord.h"

#include "shell/ControlCharacters.h"

#include "EndocrineAmount.h"
#include "FinishTimeCheck.h"
#include "practice/TableLayout.h"
#include "shell/NumberText.h"

#include <cmath>
#include <tuple>

namespace endocrine {

namespace {

// The focus control defaults to empty, which the page treats as nothing to focus.
Refusal refuse(const QString &message, const QString &focusControl = QString())
{
    return Refusal{message, focusControl};
}

// Looks the field up in the Protocols layout and gives 0 when the layout has no such field. The
// width check in compose treats 0 as no limit.
int widthOf(const QString &field)
{
    const practice::FieldDef *def = practice::protocolsLayout().field(field);
    return def ? def->maxChars : 0;
}

}  // namespace

QString EndocrineRecord::noTestMessage()
{
    return QStringLiteral("No test has been chosen, please select a test");
}

QString EndocrineRecord::weightMessage()
{
    return QStringLiteral("You must enter a none zero weight");
}

QString EndocrineRecord::preparationMessage()
{
    return QStringLiteral("You must enter a none zero prparation value");
}

// Every number box goes through this one reading, so compose and the page's lost-focus checks
// never disagree about what a box holds.
double EndocrineRecord::readNumber(const QString &text)
{
    return shell::leadingNumber(text);
}

QString EndocrineRecord::controlWithControlCharacter(const PageInputs &page)
{
    // Pairs each page text with the objectName of its control in the order the boxes stand on the
    // page, so the first box found to be tainted is the one named and focused.
    const QList<QPair<QString, const QString *>> boxes{
        {QStringLiteral("NName"), &page.name},           {QStringLiteral("Weight"), &page.weight},
        {QStringLiteral("Prep"), &page.preparation},     {QStringLiteral("StartHr"), &page.startHour},
        {QStringLiteral("StartMin"), &page.startMinute}, {QStringLiteral("VetList"), &page.vet},
    };
    for (const auto &[control, text] : boxes)
        if (shell::hasControlCharacter(*text))
            return control;
    return QString();
}

// A name made only of blanks also becomes the default, but any other name is kept untrimmed,
// blanks and all.
QString EndocrineRecord::nameOrDefault(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("No Name") : name;
}

QString EndocrineRecord::vetOrDefault(const QString &vet)
{
    return vet.trimmed().isEmpty() ? QStringLiteral("Duty Vet") : vet;
}

std::variant<Composition, Refusal> EndocrineRecord::compose(const PageInputs &page)
{
    // Null when the catalogue has no entry for page.test, which is refused before any box is
    // looked at.
    const TestEntry *test = EndocrineCatalogue::test(page.test);
    if (!test)
        return refuse(noTestMessage());

    // Zero would divide by nothing or inject nothing; a negative figure would print a negative
    // amount to inject. Both are refused here as well as when the box loses the focus, since
    // Enter previews without leaving the box.
    // A number that does not fit a double, or "12,000" (twelve, or twelve thousand?), is named
    // rather than read as something the user did not mean.
    for (const auto &[text, box, control] :
         {std::tuple(&page.weight, QStringLiteral("Weight"), QStringLiteral("Weight")),
          std::tuple(&page.preparation, QStringLiteral("Preparation"), QStringLiteral("Prep"))}) {
        // Both checks run on the weight before the preparation, so a weight problem is reported
        // first even when both boxes are bad. `box` is the wording for the message, `control` the
        // objectName to focus.
        if (shell::leadingNumberOutOfRange(*text))
            return refuse(shell::outOfRangeNumberMessage(box), control);
        if (shell::leadingNumberAmbiguous(*text))
            return refuse(shell::ambiguousNumberMessage(box), control);
    }
    const double weight = readNumber(page.weight);
    // Written as !(x > 0) so that NaN fails as well as zero and negatives, and isfinite also
    // refuses infinity. For example "0" or "-3" in Weight is refused here.
    if (!(weight > 0.0) || !std::isfinite(weight))
        return refuse(weightMessage(), QStringLiteral("Weight"));
    const double preparation = readNumber(page.preparation);
    if (!(preparation > 0.0) || !std::isfinite(preparation))
        return refuse(preparationMessage(), QStringLiteral("Prep"));

    // Runs after the number checks, so a weight of "0" together with a tab in the name reports the
    // weight.
    const QString tainted = controlWithControlCharacter(page);
    if (!tainted.isEmpty())
        return refuse(QStringLiteral("The box %1 holds a control character (a line break, tab or similar); remove it "
                                     "and try again.")
                          .arg(tainted),
                      tainted);

    // A text the field cannot hold is refused whole: storing the rest would leave the previous
    // patient's text on this patient's sheet.
    const QString name = nameOrDefault(page.name);
    const QString vet = vetOrDefault(page.vet);
    // field is the Protocols column whose width applies, label is the wording in the message, and
    // control is the box to focus. The weight unit has no box of its own, so its refusal focuses
    // Weight.
    struct Text {
        QString field;
        QString value;
        QString label;
        QString control;
    };
    const QList<Text> texts{
        {QStringLiteral("Name"), name, QStringLiteral("Name"), QStringLiteral("NName")},
        {QStringLiteral("Vet"), vet, QStringLiteral("Vet"), QStringLiteral("VetList")},
        {QStringLiteral("WtUnits"), page.weightUnits, QStringLiteral("The weight unit"), QStringLiteral("Weight")},
    };
    for (const Text &text : texts) {
        const int width = widthOf(text.field);
        // Width is counted in QString units against the layout's maxChars. For example, with a
        // width of 30 a 31-character vet name is refused.
        if (width > 0 && text.value.size() > width)
            return refuse(QStringLiteral("%1 may be at most %2 characters long").arg(text.label).arg(width),
                          text.control);
    }

    QString problem;
    QString focus;
    // startTime fills problem and focus only when it fails, and they pass straight into the
    // refusal.
    const std::optional<QTime> start = FinishTimeCheck::startTime(page.startHour, page.startMinute, &problem, &focus);
    if (!start)
        return refuse(problem, focus);

    // The species' variant decides whether the test is barred, and otherwise supplies the code,
    // test name and amount rule used below.
    const TestVariant &variant = test->variant(page.species);
    // Stays 0 for a barred variant, whose amount is neither computed nor stored.
    float required = 0.0f;
    if (!variant.barred()) {
        required = EndocrineAmount::required(variant, weight, preparation);
        if (!std::isfinite(required))
            return refuse(QStringLiteral("The amount to inject is too large to compute; check the weight and the "
                                         "preparation value"),
                          QStringLiteral("Prep"));
    }

    Composition result;
    // Only Canine uses the dog limit; every other species uses the cat limit. For example, 20 kg
    // warns for a cat (above 15) but not for a dog (at most 100).
    const bool dog = page.species == Species::Canine;
    const double usualLargest = dog ? largestUsualDogWeight : largestUsualCatWeight;
    if (weight > usualLargest)
        result.warnings << PreviewWarning{
            PreviewWarning::Kind::Weight,
            QStringLiteral("A weight of %1 %2 is unusually high for a %3 (more than %4 %2). Hit OK if it is right, "
                           "or Cancel to correct the weight.")
                .arg(shell::shortestDouble(weight), page.weightUnits,
                     dog ? QStringLiteral("dog") : QStringLiteral("cat"))
                .arg(usualLargest),
            QStringLiteral("Weight")};
    // The finish warning follows the weight warning. Both are collected even for a barred test, so
    // the user answers them before being told the test is barred.
    if (const std::optional<QString> late = FinishTimeCheck::warning(*test, page.species, *start, page.latestBloods))
        result.warnings << PreviewWarning{PreviewWarning::Kind::LateFinish, *late, QStringLiteral("StartHr")};

    // A barred composition returns with an empty code and no values, so nothing can be written.
    if (variant.barred()) {
        result.barredMessage = variant.barredMessage;
        result.barredIcon = variant.barredIcon;
        return result;
    }

    result.code = variant.code;
    result.required = required;
    // This order is the writing order. Weight and preparation go as the numbers read, not as the
    // typed text; the start time goes as doubles, and required is widened from float.
    result.values << qMakePair(QStringLiteral("WtUnits"), QVariant(page.weightUnits))
                  << qMakePair(QStringLiteral("Name"), QVariant(name))
                  << qMakePair(QStringLiteral("Weight"), QVariant(weight))
                  << qMakePair(QStringLiteral("Prep"), QVariant(preparation))
                  << qMakePair(QStringLiteral("StartHr"), QVariant(double(start->hour())))
                  << qMakePair(QStringLiteral("StartMin"), QVariant(double(start->minute())))
                  << qMakePair(QStringLiteral("Vet"), QVariant(vet))
                  << qMakePair(QStringLiteral("Test"), QVariant(variant.testName))
                  << qMakePair(QStringLiteral("Required"), QVariant(static_cast<double>(required)));
    return result;
}

}  // namespace endocrine
