#pragma once

#include <QTextBrowser>

class QHelpEngine;

namespace shell {

// Shows the help's pages, read out of the help collection; a link to the web opens in the
// desktop's own browser.
class HelpPageView : public QTextBrowser {
    Q_OBJECT

public:
    HelpPageView(QHelpEngine *engine, QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    QHelpEngine *m_engine;
};

}  // namespace shell
