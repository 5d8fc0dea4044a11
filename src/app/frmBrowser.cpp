/*
 * Shows the program's local pages in a QTextBrowser under a toolbar and an editable address box,
 * and hands any other address to the desktop's browser. Text typed or picked in the address box
 * goes through navigate and addressFor into follow, and so do clicked links. follow then shows the
 * file, shows an error page, or opens the URL outside. sourceChanged drives showLocation, which
 * titles this window and its frame, and the first showEvent enables Help and loads
 * StartingAddress.
 */
#include "app/frmBrowser.h"

#include "shell/AppState.h"
#include "shell/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

frmBrowser::frmBrowser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Working..."));

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("brwWebBrowser"));
    // With link opening off, every clicked link reaches follow through anchorClicked, instead of
    // the view navigating by itself.
    m_view->setOpenLinks(false);

    struct Button {
        const char *key;
        const char *tooltip;
        const char *themeIcon;
        QStyle::StandardPixmap fallback;
    };
    const Button buttons[] = {
        {"Back", "Back", "go-previous", QStyle::SP_ArrowBack},
        {"Forward", "Forward", "go-next", QStyle::SP_ArrowForward},
        {"Stop", "Stop", "process-stop", QStyle::SP_BrowserStop},
        {"Refresh", "Refresh", "view-refresh", QStyle::SP_BrowserReload},
        {"Home", "Home", "go-home", QStyle::SP_DirHomeIcon},
        {"Search", "Search", "edit-find", QStyle::SP_FileDialogContentsView},
        {"Close", "Close Browser", "window-close", QStyle::SP_DialogCloseButton},
        {"Help", "Help with Browser", "help-contents", QStyle::SP_DialogHelpButton},
    };
    // Each action takes its key as both text and object name, which is how the action lambda finds
    // it again. A theme icon is used when the desktop has one, otherwise the style's standard
    // icon.
    for (const Button &b : buttons) {
        QAction *action =
            m_toolBar->addAction(QIcon::fromTheme(QString::fromLatin1(b.themeIcon), style()->standardIcon(b.fallback)),
                                 QString::fromLatin1(b.key));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tooltip));
    }
    // findChild returns the first action with that name, so the keys in the table must stay
    // distinct.
    auto action = [this](const char *key) { return m_toolBar->findChild<QAction *>(QString::fromLatin1(key)); };
    connect(action("Back"), &QAction::triggered, m_view, &QTextBrowser::backward);
    connect(action("Forward"), &QAction::triggered, m_view, &QTextBrowser::forward);
    connect(action("Refresh"), &QAction::triggered, m_view, &QTextBrowser::reload);
    connect(action("Home"), &QAction::triggered, m_view, &QTextBrowser::home);
    connect(action("Close"), &QAction::triggered, this, &frmBrowser::closeBrowser);
    connect(action("Help"), &QAction::triggered, this, &frmBrowser::showHelp);
    connect(m_view, &QTextBrowser::backwardAvailable, action("Back"), &QAction::setEnabled);
    connect(m_view, &QTextBrowser::forwardAvailable, action("Forward"), &QAction::setEnabled);
    action("Back")->setEnabled(false);
    action("Forward")->setEnabled(false);
    // A local page loads at once and there is no web search here: these would do nothing.
    action("Stop")->setEnabled(false);
    action("Search")->setEnabled(false);

    auto *addressPanel = new QWidget(this);
    addressPanel->setObjectName(QStringLiteral("picAddress"));
    auto *label = new QLabel(QStringLiteral("&Address:"), addressPanel);
    label->setObjectName(QStringLiteral("lblAddress"));
    m_address = new QComboBox(addressPanel);
    m_address->setObjectName(QStringLiteral("cboAddress"));
    m_address->setEditable(true);
    // NoInsert keeps typed text out of the list, so entries are added only by follow and
    // showEvent.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    label->setBuddy(m_address);
    auto *panelLayout = new QVBoxLayout(addressPanel);
    panelLayout->setContentsMargins(3, 0, 3, 0);
    panelLayout->setSpacing(1);
    panelLayout->addWidget(label);
    panelLayout->addWidget(m_address);
    connect(m_address->lineEdit(), &QLineEdit::returnPressed, this, [this] { navigate(m_address->currentText()); });
    connect(m_address, &QComboBox::activated, this, [this](int index) { navigate(m_address->itemText(index)); });

    connect(m_view, &QTextBrowser::anchorClicked, this, &frmBrowser::follow);
    connect(m_view, &QTextBrowser::sourceChanged, this, &frmBrowser::showLocation);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_toolBar);
    layout->addWidget(addressPanel);
    layout->addWidget(m_view, 1);
}

QUrl frmBrowser::addressFor(const QString &text, const QString &appFolder)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed);
    // A one-letter scheme is taken as a drive letter, so "C:\pages\a.htm" falls through to the
    // absolute-path check, while "mailto:x" is kept as written.
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1)
        return url;  // file:, http:, mailto: as written (one letter would be a drive, not a scheme)
    if (QFileInfo(trimmed).isAbsolute())
        return QUrl::fromLocalFile(trimmed);
    if (trimmed.startsWith(QLatin1String("www.")))
        return QUrl(QStringLiteral("https://") + trimmed);
    // Anything else is a path under the program's folder: "support/index.htm" with folder
    // "/opt/app" gives the local file /opt/app/support/index.htm.
    return QUrl::fromLocalFile(QDir(appFolder).absoluteFilePath(trimmed));
}

bool frmBrowser::isForDesktopBrowser(const QUrl &url)
{
    // True for any absolute URL that is neither a local file nor a qrc resource, such as http or
    // mailto.
    return !url.isLocalFile() && !url.isRelative() && url.scheme() != QLatin1String("qrc");
}

void frmBrowser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_started lets the rest run on the first show only, so StartingAddress and showHelpTopic
    // must be set before then; setting them later changes nothing here.
    if (m_started)
        return;
    m_started = true;
    m_toolBar->findChild<QAction *>(QStringLiteral("Help"))->setEnabled(bool(showHelpTopic));
    if (!StartingAddress.isEmpty()) {
        m_address->addItem(StartingAddress);
        m_address->setEditText(StartingAddress);
        navigate(StartingAddress);
    }
}

void frmBrowser::navigate(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    follow(addressFor(text, AppState::instance().appFolder));
}

void frmBrowser::follow(const QUrl &link)
{
    QUrl url = link;
    // Relative links are resolved against the page on show; while there is no valid source, they
    // stay relative.
    if (url.isRelative() && m_view->source().isValid())
        url = m_view->source().resolved(link);
    if (isForDesktopBrowser(url)) {
        // The signal is emitted even when the environment variable holds back the desktop browser,
        // so tests can watch without a browser opening.
        emit openedOutside(url);
        if (qEnvironmentVariableIsEmpty("VORLAN_NO_DESKTOP_BROWSER"))
            QDesktopServices::openUrl(url);
        return;
    }
    setWindowTitle(QStringLiteral("Working..."));
    // A path that is not an existing file gets an HTML error page naming it, escaped, and the
    // address list stays as it was.
    if (!QFileInfo(url.toLocalFile()).isFile()) {
        // The browser reports a page it cannot find in its own page, as a browser does.
        m_view->setHtml(QStringLiteral("<h2>This page cannot be shown</h2><p>The file <b>%1</b> does not exist or "
                                       "cannot be read.</p><p>Check the address, or ask whoever looks after this "
                                       "workstation to reinstall the program's files.</p>")
                            .arg(url.toLocalFile().toHtmlEscaped()));
        setWindowTitle(QFileInfo(url.toLocalFile()).fileName());
        return;
    }
    m_view->setSource(url);
    // An address is listed once: nothing is added when either the local path or the link as
    // written is already there.
    if (m_address->findText(url.toLocalFile()) < 0 && m_address->findText(link.toString()) < 0)
        m_address->addItem(url.toLocalFile());
    m_address->setEditText(url.toLocalFile());
}

void frmBrowser::showLocation()
{
    const QString title = m_view->documentTitle();
    // The page's own title comes first; a page without one is named by its file name, and the
    // frame around it gets the same title.
    setWindowTitle(title.isEmpty() ? QFileInfo(m_view->source().toLocalFile()).fileName() : title);
    if (parentWidget())
        parentWidget()->setWindowTitle(windowTitle());
}

void frmBrowser::closeBrowser()
{
    Messages::show(this,
                   QStringLiteral("If you have connected to the Internet do not forget to disconnect after ") +
                       QStringLiteral("you have finshed with the connection!"),
                   MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Halvex Help"));
    // Closing the parent frame takes this window with it; without a parent, the window closes
    // itself.
    if (parentWidget())
        parentWidget()->close();  // the window frame round it inside the main window
    else
        close();
}

void frmBrowser::showHelp()
{
    if (showHelpTopic)
        showHelpTopic(QStringLiteral("browser"));
}

}  // namespace shell
