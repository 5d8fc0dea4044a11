/*
 * Supplies the preview history window's table: its column titles, each entry's six cell texts in
 * the same order, and the list of entries shown. reload opens the database, asks
 * PreviewHistory::entries for at most listLimit entries whose patient contains patientText, and
 * replaces the held list only on success. A failed reload therefore keeps the previous rows, and
 * entryAt maps a table row back to its entry.
 */
#include "PreviewHistoryBrowser.h"

#include "Database.h"

namespace practice {

QStringList PreviewHistoryBrowser::columnTitles()
{
    return {QStringLiteral("Time"),     QStringLiteral("Workstation"), QStringLiteral("User"),
            QStringLiteral("Protocol"), QStringLiteral("Patient"),     QStringLiteral("Weight")};
}

QStringList PreviewHistoryBrowser::rowTexts(const PreviewHistoryEntry &entry)
{
    // The time as the workstation's clock shows it; the command line lists it in UTC.
    const QString time = entry.stamp.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString weight;
    // A null weight leaves the cell empty; otherwise up to 15 significant digits, e.g. 12.5 and
    // "kg" give "12.5 kg".
    if (!entry.weight.isNull())
        weight = QString::number(entry.weight.toDouble(), 'g', 15) + QLatin1Char(' ') + entry.weightUnits;
    // Trimming drops the trailing space when the units text is empty.
    return {time, entry.stamp.workstation, entry.stamp.user, entry.protocol, entry.patient, weight.trimmed()};
}

bool PreviewHistoryBrowser::reload(const QString &databasePath, const QString &patientText, QString *error)
{
    std::optional<Database> database = Database::open(databasePath, QStringLiteral("frmPreviewHistory"), error);
    if (!database)
        return false;
    PreviewHistoryFilter filter;
    filter.patientText = patientText;
    filter.limit = listLimit;
    std::optional<QList<PreviewHistoryEntry>> found = PreviewHistory::entries(*database, filter, error);
    if (!found)
        return false;
    m_entries = std::move(*found);
    return true;
}

const PreviewHistoryEntry *PreviewHistoryBrowser::entryAt(int row) const
{
    // An out-of-range row gives nullptr; the pointer is valid until a successful reload replaces
    // m_entries.
    return row >= 0 && row < m_entries.size() ? &m_entries[row] : nullptr;
}

}  // namespace practice
