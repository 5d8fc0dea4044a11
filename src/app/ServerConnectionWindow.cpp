/*
 * Builds the dialog that points this workstation at a practice database server, and leaves the
 * checks to DatabaseRelocation. The boxes start from the stored location when it is a server;
 * otherwise they stay empty, with the default port. location turns the boxes, plus the stored SSL
 * mode, into a server location on each call. Test Connection only reports what testServer returns.
 * OK calls applyServer and closes the dialog only when that succeeds, and Cancel rejects.
 */
#include "app/ServerConnectionWindow.h"

#include "app/DatabaseRelocation.h"
#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/Settings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace shell {

ServerConnectionWindow::ServerConnectionWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmServerConnection"));
    setWindowTitle(QStringLiteral("Connect to practice server"));

    m_host = new QLineEdit(this);
    m_host->setObjectName(QStringLiteral("txtHost"));
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("txtPort"));
    // The spin box holds the port within 1 to 65535, so location always receives a port in that
    // range.
    m_port->setRange(1, 65535);
    m_port->setValue(practice::DatabaseLocation::defaultPort);
    m_database = new QLineEdit(this);
    m_database->setObjectName(QStringLiteral("txtDatabase"));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("txtUser"));
    m_user->setPlaceholderText(QStringLiteral("your login name"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Server:"), m_host);
    form->addRow(QStringLiteral("&Port:"), m_port);
    form->addRow(QStringLiteral("&Database:"), m_database);
    form->addRow(QStringLiteral("&User:"), m_user);

    auto *note = new QLabel(QStringLiteral("The password is not asked for here and never stored by the program: "
                                           "put it in ~/.pgpass (or PGPASSWORD / PGSERVICE) for this user."),
                            this);
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    // An ActionRole button emits neither accepted nor rejected, so Test leaves the dialog open.
    QPushButton *test = buttons->addButton(QStringLiteral("&Test Connection"), QDialogButtonBox::ActionRole);
    test->setObjectName(QStringLiteral("cmdTest"));
    // OK goes to connectToServer, not to the box's accepted signal, so the dialog closes only
    // after applyServer succeeds.
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("cmdOK"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(test, &QPushButton::clicked, this, &ServerConnectionWindow::testConnection);
    connect(ok, &QPushButton::clicked, this, &ServerConnectionWindow::connectToServer);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    // parse gets no error pointer: a stored value that is unreadable or not a server just leaves
    // the defaults.
    const QString stored = Settings::read("Paths", "DatabaseURL", QString());
    if (const auto current = practice::DatabaseLocation::parse(stored, nullptr); current && current->isServer()) {
        m_host->setText(current->host());
        m_port->setValue(current->port());
        m_database->setText(current->databaseName());
        m_user->setText(current->user());
        // With no stored server the SSL mode stays empty.
        m_sslMode = current->sslMode();
    }
}

practice::DatabaseLocation ServerConnectionWindow::location() const
{
    return practice::DatabaseLocation::server(m_host->text(), m_port->value(), m_database->text(), m_user->text(),
                                              m_sslMode);
}

void ServerConnectionWindow::testConnection()
{
    const practice::DatabaseLocation server = location();
    // An empty problem text means the test passed.
    const QString problem = DatabaseRelocation::testServer(server);
    if (problem.isEmpty())
        Messages::information(this, QStringLiteral("The connection works: %1 holds a Vorlan practice database. "
                                                   "Nothing has been changed yet; press OK to use it.")
                                        .arg(server.serverDescription()));
    else
        Messages::critical(this, problem);
}

void ServerConnectionWindow::connectToServer()
{
    if (DatabaseRelocation::applyServer(this, location()))
        accept();
}

void ServerConnectionWindow::showWindow(QWidget *parent)
{
    // A modal dialog on the stack: exec returns after a successful OK or after Cancel, and the
    // dialog is destroyed when the function returns.
    ServerConnectionWindow window(parent);
    window.exec();
}

}  // namespace shell
