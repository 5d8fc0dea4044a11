/*
 * Shows help pages from a QHelpEngine: links inside the help stay in this view, other links go to
 * the desktop browser, and a page the engine lacks is replaced by a notice.
 */
#include "app/HelpPageView.h"

#include <QDesktopServices>
#include <QHelpEngine>

namespace shell {

HelpPageView::HelpPageView(QHelpEngine *engine, QWidget *parent) : QTextBrowser(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("HelpPage"));
    // Link handling is turned off so that every click reaches the handler below.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        // A relative link is resolved against the page now shown, so it stays within the qthelp
        // scheme.
        const QUrl url = link.isRelative() ? source().resolved(link) : link;
        if (url.scheme() == QLatin1String("qthelp"))
            setSource(url);
        else if (qEnvironmentVariableIsEmpty("VORLAN_NO_DESKTOP_BROWSER"))
            QDesktopServices::openUrl(url);
    });
}

QVariant HelpPageView::loadResource(int type, const QUrl &name)
{
    if (name.scheme() == QLatin1String("qthelp")) {
        const QByteArray data = m_engine->fileData(name);
        // Only a missing HTML page gets the notice, with its escaped address; other missing
        // resources return empty data.
        if (data.isEmpty() && type == QTextDocument::HtmlResource)
            return QStringLiteral("<h2>This help page is missing</h2><p>%1</p>").arg(name.toString().toHtmlEscaped());
        return data;
    }
    return QTextBrowser::loadResource(type, name);
}

}  // namespace shell
