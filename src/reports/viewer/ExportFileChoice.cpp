/*
 * Keeps one ordered table of export formats, each pairing a dialog name filter with its extension,
 * and answers every file-name question from it. The first entry, PDF, is the fallback wherever a
 * filter or extension is not in the table.
 */
#include "reports/viewer/ExportFileChoice.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace reports {

namespace {

struct Format {
    QString filter;
    QString extension;
};

const QList<Format> &formats()
{
    static const QList<Format> list{
        {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("pdf")},
        {QStringLiteral("PNG image (*.png)"), QStringLiteral("png")},
        {QStringLiteral("Plain text (*.txt)"), QStringLiteral("txt")},
    };
    return list;
}

}  // namespace

QStringList ExportFileChoice::nameFilters()
{
    QStringList filters;
    for (const Format &format : formats())
        filters << format.filter;
    return filters;
}

QString ExportFileChoice::extensionOfFilter(const QString &nameFilter)
{
    for (const Format &format : formats())
        if (format.filter == nameFilter)
            return format.extension;
    return {};
}

QString ExportFileChoice::filterOfFile(const QString &fileName)
{
    // The suffix is lower-cased first, so "Report.PDF" maps to the PDF filter.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const Format &format : formats())
        if (format.extension == suffix)
            return format.filter;
    return formats().first().filter;
}

QString ExportFileChoice::resolve(const QString &typedName, const QString &nameFilter)
{
    if (typedName.trimmed().isEmpty())
        return {};
    // The suffix is the text after the last dot, so "Rex.2026" has the suffix "2026", which is not
    // offered, and gets an extension added.
    const QString suffix = QFileInfo(typedName).suffix().toLower();
    for (const Format &format : formats())
        if (format.extension == suffix)
            return typedName;
    QString extension = extensionOfFilter(nameFilter);
    if (extension.isEmpty())
        extension = formats().first().extension;
    QString name = typedName;
    // A trailing dot is dropped first, so "Rex." becomes "Rex.pdf" rather than "Rex..pdf".
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name + QLatin1Char('.') + extension;
}

QString ExportFileChoice::suggestedBaseName(const QString &patientName, const QString &templateName)
{
    static const QRegularExpression notAllowed(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    QString patient = patientName.simplified();
    patient.replace(notAllowed, QStringLiteral("_"));
    // Leading dots are stripped; a name made only of dots ends up empty and gives the sheet name
    // alone.
    while (patient.startsWith(QLatin1Char('.')))
        patient.remove(0, 1);
    if (patient.isEmpty())
        return templateName;
    return patient + QStringLiteral(" - ") + templateName;
}

}  // namespace reports
