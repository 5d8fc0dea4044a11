#pragma once

#include "Database.h"

#include <QString>
#include <QStringList>

namespace practice {

// What the practice-details window edits: the six surgery details (kept in both protocol rows),
// the latest permissible time for bloods (Protocols only) as typed into its two boxes.
struct PracticeDetails {
    QStringList texts;  // in the order of practiceDetailFields()
    QString lastBloodsHr;
    QString lastBloodsMin;

    // The label of each detail's box, as the window shows it ("Surgery:", "Tel. No:" …).
    static const QStringList &boxLabels();

    // Reads the details and the bloods time from the Protocols row; null fields read as empty.
    static std::optional<PracticeDetails> load(Database &db);

    // Checks every box first (a text longer than its field names the box and the limit, a
    // control character or an unusable number names the box, and nothing is written), then writes the details and
    // bloods time into Protocols and the details into NeoProtocols in one transaction. False with `error` set on any
    // failure.
    bool save(Database &db, QString *error) const;

    // The problem with the typed texts, naming the box, or an empty string.
    QString lengthProblem() const;
    // A control character in any box, or a bloods time beyond what a number holds ("1e400"),
    // naming the box; or an empty string.
    QString textProblem() const;
};

// A stored hour or minute written as the boxes show it: the number with one leading space.
QString clockBoxText(const QVariant &stored);

}  // namespace practice
