#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh practice database with its starting content in a temporary folder, named
// "Vorlan.mdb"; also points the program-wide DatabasePath at it.
class TempDatabase {
public:
    TempDatabase();
    bool isValid() const { return m_valid; }
    QString path() const;
    QString folder() const;  // with trailing '/'
    QString error() const { return m_error; }

    // Runs one statement directly on the file (to set up a broken or unusual database).
    bool exec(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
    QString m_error;
};
