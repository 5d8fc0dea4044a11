#pragma once

#include "practice/DatabaseLocation.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace shell {

// "Connect to practice server...": the server's host, port, database and user, a connection test
// that changes nothing, and OK, which points this workstation at the server only when the test
// passes. No password is asked for or kept: libpq reads it from ~/.pgpass, PGPASSWORD or
// PGSERVICE. The checks are DatabaseRelocation's.
class ServerConnectionWindow : public QDialog {
    Q_OBJECT

public:
    explicit ServerConnectionWindow(QWidget *parent = nullptr);

    // The location the boxes describe.
    practice::DatabaseLocation location() const;

    // Opens the window over `parent`, filled with the stored server location if there is one.
    static void showWindow(QWidget *parent);

private:
    void testConnection();
    void connectToServer();

    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QString m_sslMode;  // kept as stored; the window does not change it
};

}  // namespace shell
