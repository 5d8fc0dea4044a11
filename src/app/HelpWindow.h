#pragma once

#include <QMainWindow>
#include <QPointer>

class QHelpEngine;
class QTabWidget;

namespace shell {

class HelpPageView;

// The program's help: contents, index and search beside the page, read from the help collection
// built with the program. One window for the whole run; asking for a topic brings it forward.
class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    // Shows `topic` ("chemotherapy"; empty for the contents page) from the collection at
    // `collectionFile`. A collection that is missing or cannot be read is named in a message
    // over `owner`, and no window opens.
    static HelpWindow *showTopic(QWidget *owner, const QString &collectionFile, const QString &topic);

    // The address of a topic inside the collection.
    static QUrl topicUrl(const QString &topic);

    HelpPageView *page() const { return m_page; }
    QHelpEngine *engine() const { return m_engine; }

private:
    HelpWindow(QHelpEngine *engine, const QString &collectionFile);

    QHelpEngine *m_engine = nullptr;
    HelpPageView *m_page = nullptr;
    QString m_collectionFile;
    static QPointer<HelpWindow> s_window;
};

}  // namespace shell
