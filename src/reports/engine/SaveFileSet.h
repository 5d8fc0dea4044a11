#pragma once

// Files that are put in place whole or not at all. Each file is written beside its final name;
// nothing replaces an existing file until every file of the set has been written, flushed and
// found free of errors. A write that fails (a full disk) leaves every old file as it was.
//
// The flush and the error check before the commit matter: QSaveFile buffers, and a write that
// fails while the buffer is emptied at commit can still put a short or empty file in place.

#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace reports {

class SaveFileSet {
public:
    // False with `error` ("cannot write \"FILE\": …") when a file cannot be opened; nothing is
    // then changed on disk.
    bool open(const QStringList &files, QString *error);

    // The device to write the i-th file to.
    QSaveFile &file(int index) { return *m_files.at(static_cast<std::size_t>(index)); }

    // Flushes and checks every file, then puts them all in place. False with `error` naming the
    // file when any write failed: then no file is replaced.
    bool commit(QString *error);

    // Drops everything written; the old files stay.
    void cancel();

private:
    std::vector<std::unique_ptr<QSaveFile>> m_files;
};

}  // namespace reports
