/*
 * Groups QSaveFile objects so that a set of files is opened, written, flushed and checked
 * together, and only then renamed into place. open fills m_files, callers write through file(i),
 * and commit or cancel empties the list again. Every failure path goes through cancel, so after
 * any false return the set is empty and can be opened afresh.
 */
#include "reports/engine/SaveFileSet.h"

namespace reports {

namespace {

// Fills `error` only when the caller passed one, and always returns false so that callers can
// return its result directly.
bool fail(QString *error, const QString &file, const QString &problem)
{
    if (error)
        *error = QStringLiteral("cannot write \"%1\": %2. Nothing was replaced.").arg(file, problem);
    return false;
}

}  // namespace

bool SaveFileSet::open(const QStringList &files, QString *error)
{
    // Drops any set left from an earlier open, so the indexes given to file() start at 0 for this
    // list.
    cancel();
    for (const QString &name : files) {
        auto file = std::make_unique<QSaveFile>(name);
        if (!file->open(QIODevice::WriteOnly)) {
            const QString problem = file->errorString();
            // Files opened before this one are discarded too. The message is read first because
            // cancel destroys the failing file.
            cancel();
            return fail(error, name, problem);
        }
        m_files.push_back(std::move(file));
    }
    return true;
}

bool SaveFileSet::commit(QString *error)
{
    for (const auto &file : m_files) {
        // A failed flush and an error left from an earlier write both count. The name and message
        // are read before cancel destroys the file.
        if (!file->flush() || file->error() != QFileDevice::NoError) {
            const QString name = file->fileName();
            const QString problem = file->errorString();
            cancel();
            return fail(error, name, problem);
        }
    }
    // Every file is written in full: only the renames are left, which fail only if the folder
    // changes under us. Files renamed before such a failure stay new, and the message says so.
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (!m_files[i]->commit()) {
            const QString name = m_files[i]->fileName();
            const QString problem = m_files[i]->errorString();
            cancel();
            if (error)
                *error = i == 0 ? QStringLiteral("cannot write \"%1\": %2. Nothing was replaced.").arg(name, problem)
                                : QStringLiteral("cannot put \"%1\" in place: %2. The files before it were "
                                                 "replaced; the set is incomplete.")
                                      .arg(name, problem);
            return false;
        }
    // Committed files need no cancel. Clearing the list lets the set be opened again.
    m_files.clear();
    return true;
}

void SaveFileSet::cancel()
{
    for (const auto &file : m_files)
        file->cancelWriting();
    m_files.clear();
}

}  // namespace reports
