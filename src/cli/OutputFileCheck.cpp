/*
 * Checks an --out path before a command reads or stores anything, returning the first problem
 * found. It tests the name and suffix, then whether the path would land on the database file or,
 * for .png, on one of the export's page files, then whether the target is a folder and whether its
 * parent exists and can be written. resolved gives canonical paths so that a symbolic link or ".."
 * cannot disguise the database.
 */
#include "OutputFileCheck.h"

#include "ExitCode.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <unistd.h>

namespace cli {

namespace {

// Symbolic links and "." or ".." resolved as far as the file exists.
QString resolved(const QString &path)
{
    // An existing file gives its canonical path; otherwise the existing folder is canonicalised
    // and the name appended; when the folder is missing too, only a lexical cleanPath remains.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

bool isDatabaseFile(const QString &outFile, const QString &database)
{
    // An empty location, or one holding "://", is not a file and can never collide.
    if (database.isEmpty() || database.contains(QStringLiteral("://")))
        return false;
    const QString out = resolved(outFile);
    const QString db = resolved(database);
    if (out == db)
        return true;
    // A .png export also writes NAME-2.png, NAME-3.png … beside NAME.png.
    const QFileInfo outInfo(out);
    // For "report.png", a database named "report-12.png" in the same folder matches, while
    // "report-.png" does not, since at least one digit is required.
    if (outInfo.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        return false;
    const QFileInfo dbInfo(db);
    if (dbInfo.absolutePath() != outInfo.absolutePath())
        return false;
    const QRegularExpression page(
        QStringLiteral("^%1-[0-9]+\\.%2$")
            .arg(QRegularExpression::escape(outInfo.completeBaseName()), QRegularExpression::escape(outInfo.suffix())));
    return page.match(dbInfo.fileName()).hasMatch();
}

}  // namespace

std::optional<OptionError> OutputFileCheck::check(const QString &outFile, const QString &database)
{
    if (outFile.isEmpty())
        return OptionError{WrongUsage, QStringLiteral("--out needs a FILE, not an empty text")};
    // The suffix is lowered first, so ".PDF" is accepted.
    const QString suffix = QFileInfo(outFile).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png") && suffix != QLatin1String("txt"))
        return OptionError{WrongUsage, QStringLiteral("--out \"%1\" must end in .pdf, .png or .txt").arg(outFile)};
    if (isDatabaseFile(outFile, database))
        return OptionError{WrongUsage,
                           QStringLiteral("--out \"%1\" would write over the practice database").arg(outFile)};

    const QFileInfo info(outFile);
    // isDir is only true for a folder that exists, so a new file name passes this check.
    if (info.isDir())
        return OptionError{DatabaseOrFileError, QStringLiteral("--out \"%1\" is a folder, not a file").arg(outFile)};
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return OptionError{DatabaseOrFileError,
                           QStringLiteral("--out \"%1\": the folder \"%2\" does not exist").arg(outFile, folder)};
    // access() rather than the permission bits: it also knows read-only file systems.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return OptionError{DatabaseOrFileError,
                           QStringLiteral("--out \"%1\": the folder \"%2\" cannot be written").arg(outFile, folder)};
    return std::nullopt;
}

}  // namespace cli
