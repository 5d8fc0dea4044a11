#include "HistoryCommand.h"

#include "CommandLine.h"

#include "practice/Database.h"
#include "practice/PreviewHistory.h"
#include "reports/sheets/ReportCatalogue.h"
#include "reports/sheets/SheetRenderer.h"

#include <optional>

namespace cli {

namespace {

const char *const kHistoryUsage = "Usage: vorlan history [--family chemo|endocrine] [--patient TEXT] [--limit N]\n";

// One entry is one line whatever a stored name holds.
QString field(const QString &text)
{
    QString flat = text;
    for (QChar &c : flat)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return flat;
}

}  // namespace

int runHistoryCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err)
{
    practice::PreviewHistoryFilter filter;
    std::optional<QString> family;
    std::optional<QString> patient;
    std::optional<QString> limit;
    for (int i = 0; i < args.size(); ++i) {
        QString option = args.at(i);
        std::optional<QString> value;
        if (const qsizetype eq = option.indexOf(QLatin1Char('=')); option.startsWith(QLatin1String("--")) && eq > 0) {
            value = option.mid(eq + 1);
            option = option.left(eq);
        }
        std::optional<QString> *target = option == QLatin1String("--family")    ? &family
                                         : option == QLatin1String("--patient") ? &patient
                                         : option == QLatin1String("--limit")   ? &limit
                                                                                : nullptr;
        if (!target) {
            err << "vorlan history: unknown argument \"" << args.at(i) << "\"\n" << kHistoryUsage;
            return WrongUsage;
        }
        if (target->has_value()) {
            err << "vorlan history: " << option << " given twice\n" << kHistoryUsage;
            return WrongUsage;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                err << "vorlan history: " << option << " needs a value\n" << kHistoryUsage;
                return WrongUsage;
            }
            value = args.at(++i);
        }
        *target = *value;
    }
    if (family) {
        if (!practice::PreviewFamily::named(*family)) {
            err << "vorlan history: --family must be chemo or endocrine, not \"" << *family << "\"\n" << kHistoryUsage;
            return WrongUsage;
        }
        filter.family = *family;
    }
    filter.patientText = patient.value_or(QString());
    if (limit) {
        bool ok = false;
        filter.limit = limit->toInt(&ok);
        if (!ok || filter.limit < 1) {
            err << "vorlan history: --limit must be a whole number of at least 1, not \"" << *limit << "\"\n"
                << kHistoryUsage;
            return WrongUsage;
        }
    }

    QString error;
    std::optional<practice::Database> database =
        practice::Database::open(databasePath, QStringLiteral("vorlan history"), &error);
    if (!database) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    const std::optional<QList<practice::PreviewHistoryEntry>> entries =
        practice::PreviewHistory::entries(*database, filter, &error);
    if (!entries) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    for (const practice::PreviewHistoryEntry &entry : *entries)
        out << entry.id << '\t' << entry.timeText() << '\t' << field(entry.stamp.workstation) << '\t'
            << field(entry.stamp.user) << '\t' << field(entry.code) << '\t' << field(entry.patient) << '\n';
    return Done;
}

int renderHistoryEntry(const QString &idText, const QString &outFile, const QString &databasePath, QTextStream &err)
{
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    if (!ok || id < 1) {
        err << "vorlan sheet: --history takes the id of a preview history entry, not \"" << idText << "\"\n";
        return WrongUsage;
    }
    QString error;
    std::optional<practice::Database> database =
        practice::Database::open(databasePath, QStringLiteral("vorlan sheet"), &error);
    if (!database) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    const std::optional<practice::PreviewHistoryEntry> entry = practice::PreviewHistory::entry(*database, id, &error);
    if (!entry) {
        if (!error.isEmpty()) {
            err << error << '\n';
            return DatabaseOrFileError;
        }
        err << QStringLiteral("The preview history holds no entry %1.").arg(id) << '\n';
        return Refused;
    }
    const reports::ReportFamily family = entry->family == practice::PreviewFamily::endocrine().name
                                             ? reports::ReportFamily::Endocrine
                                             : reports::ReportFamily::Chemotherapy;
    const std::optional<reports::CatalogueEntry> sheet = reports::ReportCatalogue::find(family, entry->code);
    if (!sheet) {
        err << QStringLiteral("There is no report sheet for the protocol code \"%1\" of the preview history entry %2.")
                   .arg(entry->code)
                   .arg(id)
            << '\n';
        return Refused;
    }
    if (!reports::renderSheet(sheet->templateName, entry->record, outFile, &error)) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    return Done;
}

}  // namespace cli
