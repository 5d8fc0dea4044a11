#pragma once

#include "PreviewHistory.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace practice {

// What the Preview History window shows and does, without the window: the entries newest first,
// narrowed to a patient text, as rows of column texts, and the entry behind a row for Reprint.
class PreviewHistoryBrowser {
public:
    // The most entries one listing shows; the newest are kept.
    static constexpr int listLimit = 1000;

    static QStringList columnTitles();  // Time, Workstation, User, Protocol, Patient, Weight
    static QStringList rowTexts(const PreviewHistoryEntry &entry);

    // Reads the entries whose patient contains `patientText` (any case) from the database at
    // `databasePath`, through a connection of its own. False with `error` set; the previous
    // entries stay.
    bool reload(const QString &databasePath, const QString &patientText, QString *error);

    const QList<PreviewHistoryEntry> &entries() const { return m_entries; }
    // nullptr for a row outside the list.
    const PreviewHistoryEntry *entryAt(int row) const;

private:
    QList<PreviewHistoryEntry> m_entries;
};

}  // namespace practice
