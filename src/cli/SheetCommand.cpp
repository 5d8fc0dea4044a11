#include "SheetCommand.h"

#include "CommandLine.h"
#include "HistoryCommand.h"

#include "chemo/ChemoRecord.h"

#include "reports/engine/SheetExport.h"
#include "reports/sheets/ReportBinding.h"
#include "reports/sheets/ReportCatalogue.h"
#include "reports/sheets/SheetRenderer.h"

#include <QFileInfo>
#include <QTextStream>

namespace cli {

namespace {

QString usage()
{
    return QStringLiteral("usage: vorlan sheet --code CODE --out FILE, or vorlan sheet --history ID --out FILE "
                          "(FILE ending in .pdf, .png or .txt)");
}

int wrongUsage(QTextStream &err, const QString &problem)
{
    err << problem << Qt::endl << usage() << Qt::endl;
    return WrongUsage;
}

}  // namespace

int runSheetCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err)
{
    std::optional<QString> code;
    std::optional<QString> outFile;
    std::optional<QString> historyId;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        std::optional<QString> *target = nullptr;
        QString option = arg;
        std::optional<QString> inlineValue;
        if (const int eq = arg.indexOf(QLatin1Char('=')); arg.startsWith(QLatin1String("--")) && eq > 0) {
            option = arg.left(eq);
            inlineValue = arg.mid(eq + 1);
        }
        if (option == QLatin1String("--code"))
            target = &code;
        else if (option == QLatin1String("--out"))
            target = &outFile;
        else if (option == QLatin1String("--history"))
            target = &historyId;
        else
            return wrongUsage(err, QStringLiteral("vorlan sheet: unknown argument \"%1\"").arg(arg));
        if (target->has_value())
            return wrongUsage(err, QStringLiteral("vorlan sheet: %1 given twice").arg(option));
        if (inlineValue) {
            *target = *inlineValue;
        } else {
            if (i + 1 >= args.size())
                return wrongUsage(err, QStringLiteral("vorlan sheet: %1 needs a value").arg(option));
            *target = args.at(++i);
        }
    }
    if (code.has_value() == historyId.has_value())
        return wrongUsage(err, QStringLiteral("vorlan sheet: give either --code or --history"));
    if (!outFile || outFile->isEmpty())
        return wrongUsage(err, QStringLiteral("vorlan sheet: --out is required"));
    const QString suffix = QFileInfo(*outFile).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png") && suffix != QLatin1String("txt"))
        return wrongUsage(
            err, QStringLiteral("vorlan sheet: the output file \"%1\" must end in .pdf, .png or .txt").arg(*outFile));

    if (historyId)
        return renderHistoryEntry(*historyId, *outFile, databasePath, err);

    const std::optional<reports::ReportFamily> family = reports::ReportCatalogue::familyOf(*code);
    if (!family) {
        err << QStringLiteral("There is no report sheet for the protocol code \"%1\".").arg(*code) << Qt::endl;
        return Refused;
    }
    const reports::CatalogueEntry entry = *reports::ReportCatalogue::find(*family, *code);

    QString error;
    const std::optional<QVariantMap> record =
        reports::ReportBinding::readStoredRecord(*family, databasePath, QStringLiteral("vorlan sheet"), &error);
    if (!record) {
        err << error << Qt::endl;
        return DatabaseOrFileError;
    }
    // The shared row holds whichever protocol was previewed last; under another code's sheet
    // its doses would print beside the wrong protocol's lines.
    if (*family == reports::ReportFamily::Chemotherapy) {
        const QString stored = record->value(QStringLiteral("ProtoName")).toString();
        if (!chemo::ChemoRecord::protocolNamesOf(*code).contains(stored)) {
            err << QStringLiteral("The stored record holds the protocol \"%1\", not the protocol of the code \"%2\"; "
                                  "nothing was rendered. Preview %2 first, or render a preview history entry with "
                                  "--history.")
                       .arg(stored, *code)
                << Qt::endl;
            return Refused;
        }
    }
    if (!reports::renderSheet(entry.templateName, *record, *outFile, &error)) {
        err << error << Qt::endl;
        return DatabaseOrFileError;
    }
    // Quiet on success, like the other commands that write a file: scripts test the exit code.
    Q_UNUSED(out);
    return Done;
}

}  // namespace cli
