#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QComboBox;
class QTextBrowser;
class QToolBar;

namespace shell {

// A simple browser for the program's own local pages (the support page), a child window of the
// main window. Links to the web open in the desktop's own browser, since this one shows local
// pages only; buttons that have no meaning for local pages are disabled.
class frmBrowser : public QWidget {
    Q_OBJECT

public:
    explicit frmBrowser(QWidget *parent = nullptr);

    // Set by the opener before the window is shown.
    QString StartingAddress;
    // Shows a topic of the program's help; the Help button is offered only when it is set.
    std::function<void(const QString &topic)> showHelpTopic;

    // Where the text of the address box leads: a local file (relative to the program's folder
    // when not absolute) or a web address.
    static QUrl addressFor(const QString &text, const QString &appFolder);
    // Whether a link is for the desktop's browser rather than this window.
    static bool isForDesktopBrowser(const QUrl &url);

    QTextBrowser *view() const { return m_view; }

signals:
    // A web link was handed to the desktop's browser (tests listen here).
    void openedOutside(const QUrl &url);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void navigate(const QString &text);
    void follow(const QUrl &url);
    void showLocation();
    void closeBrowser();
    void showHelp();

    QToolBar *m_toolBar = nullptr;
    QComboBox *m_address = nullptr;
    QTextBrowser *m_view = nullptr;
    bool m_started = false;
};

}  // namespace shell
