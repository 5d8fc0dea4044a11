/*
 * Screens every text box of the page before the preview's rules run. boxesOf lists each box with
 * the label a message names and the control to focus, and refusal walks that list in order,
 * turning the first problem into a refused PreviewOutcome. Only boxes marked as numbers are tested
 * for a leading number out of range or ambiguous.
 */
#include "PageTextCheck.h"

#include "shell/ControlCharacters.h"
#include "shell/NumberText.h"

#include <QList>

namespace chemo {

namespace {

struct Box {
    QString text;
    QString label;    // as the message names it
    QString control;  // objectName, for the focus
    bool number = false;
};

// The order of this list is the order of the checks: the specifics first, then each drug row's six
// texts, so the first failing box here is the one reported. Captions with no box of their own
// focus a nearby one: the weight unit focuses Weight, row n's strength unit Prepn and its dose
// unit DRni.
QList<Box> boxesOf(const PageInputs &page)
{
    QList<Box> boxes{
        {page.animalName, QStringLiteral("Animal's Name"), QStringLiteral("NName")},
        {page.weight, QStringLiteral("Weight"), QStringLiteral("Weight"), true},
        {page.weightUnits, QStringLiteral("weight unit"), QStringLiteral("Weight")},
        {page.startDay, QStringLiteral("Start Day"), QStringLiteral("StartDay")},
        {page.vet, QStringLiteral("Vet"), QStringLiteral("VetList")},
    };
    for (int n = 1; n <= drugRowCount; ++n) {
        const DrugRowTexts &row = page.rows[n - 1];
        const QString prep = QStringLiteral("Prep%1").arg(n);
        boxes << Box{row.name, QStringLiteral("drug name of row %1").arg(n), prep}
              << Box{row.strength, QStringLiteral("preparation of row %1").arg(n), prep, true}
              << Box{row.induction, QStringLiteral("induction dose rate of row %1").arg(n),
                     QStringLiteral("DR%1i").arg(n), true}
              << Box{row.maintenance, QStringLiteral("maintenance dose rate of row %1").arg(n),
                     QStringLiteral("DR%1m").arg(n), true}
              << Box{row.strengthUnit, QStringLiteral("preparation unit of row %1").arg(n), prep}
              << Box{row.doseUnit, QStringLiteral("dose rate unit of row %1").arg(n), QStringLiteral("DR%1i").arg(n)};
    }
    return boxes;
}

PreviewOutcome refused(const QString &message, const QString &control)
{
    PreviewOutcome outcome;
    outcome.status = PreviewOutcome::Status::Refused;
    outcome.message = message;
    outcome.focusControl = control;
    return outcome;
}

}  // namespace

QString PageTextCheck::outOfRangeMessage(const QString &box)
{
    return shell::outOfRangeNumberMessage(box);
}

std::optional<PreviewOutcome> PageTextCheck::refusal(const PageInputs &page)
{
    // Within one box, control characters are tested first, then range, then ambiguity, so a box
    // failing several reports only the first.
    for (const Box &box : boxesOf(page)) {
        if (shell::hasControlCharacter(box.text))
            return refused(shell::controlCharacterMessage(QStringLiteral("The %1 box").arg(box.label)), box.control);
        if (box.number && shell::leadingNumberOutOfRange(box.text))
            return refused(outOfRangeMessage(box.label), box.control);
        if (box.number && shell::leadingNumberAmbiguous(box.text))
            return refused(shell::ambiguousNumberMessage(box.label), box.control);
    }
    return std::nullopt;
}

}  // namespace chemo
