/*
 * Opens the program's help in a single window. showTopic checks the installed collection, copies
 * it into the user's cache and sets up a help engine on that copy, but only when no window exists;
 * on every call it points the page at the topic's qthelp address. The window owns the engine and
 * wires the engine's contents, index and search widgets to the page view, so every link they
 * activate ends in one setSource call. When the page changes, the contents tree follows it and the
 * title takes the page's title. Closing deletes the window, which empties s_window so the next
 * request builds a new one.
 */
#include "app/HelpWindow.h"

#include "app/HelpPageView.h"
#include "shell/AppState.h"
#include "shell/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

// QPointer becomes null when the window deletes itself on close, and that null is what makes
// showTopic build a new window.
QPointer<HelpWindow> HelpWindow::s_window;

namespace {

// The namespace the collection must register; topicUrl builds addresses in it and showTopic
// rejects a collection without it.
const char *const kNamespace = "org.vorlan.help";

// The collection is installed read-only beside the program, but the help engine keeps its search
// index beside the collection: it works on a copy in the user's cache, renewed whenever the
// installed files change.
QString workingCopy(const QString &collectionFile, QString *error)
{
    const QFileInfo installed(collectionFile);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    // mkpath also succeeds when the folder already exists. On failure the error is filled and an
    // empty path returned, which showTopic takes as failure.
    if (!QDir().mkpath(cache)) {
        *error = QStringLiteral("The folder %1 for the help's search index could not be created.").arg(cache);
        return QString();
    }
    // Two files go along: the collection, and a .qch beside it named after the collection's base
    // name in lower case, e.g. Vorlan.qhc brings vorlan.qch.
    const QStringList files{installed.fileName(), installed.completeBaseName().toLower() + QStringLiteral(".qch")};
    for (const QString &name : files) {
        const QFileInfo from(installed.dir().filePath(name));
        const QFileInfo to(cache + QLatin1Char('/') + name);
        // A missing file is skipped without a message; showTopic checks only the collection itself
        // beforehand.
        if (!from.exists())
            continue;
        // The cached copy is kept when its size matches and it is no older than the installed
        // file, so an unchanged installation costs no copying.
        if (to.exists() && to.size() == from.size() && to.lastModified() >= from.lastModified())
            continue;
        // The old copy goes first because QFile::copy does not overwrite an existing file.
        QFile::remove(to.filePath());
        if (!QFile::copy(from.filePath(), to.filePath())) {
            *error = QStringLiteral("The help file %1 could not be copied to %2.").arg(from.filePath(), cache);
            return QString();
        }
        // Makes the copy writable by its owner, so the engine can write to it and the next renewal
        // can remove it.
        QFile::setPermissions(to.filePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    return cache + QLatin1Char('/') + installed.fileName();
}

}  // namespace

QUrl HelpWindow::topicUrl(const QString &topic)
{
    return QUrl(QStringLiteral("qthelp://%1/doc/%2.html")
                    .arg(QLatin1String(kNamespace), topic.isEmpty() ? QStringLiteral("index") : topic));
}

HelpWindow *HelpWindow::showTopic(QWidget *owner, const QString &collectionFile, const QString &topic)
{
    // All the checks and the construction run only while there is no window; later calls just
    // switch the page.
    if (!s_window) {
        if (!QFileInfo(collectionFile).isFile()) {
            Messages::critical(owner, QStringLiteral("The help file %1 is missing.").arg(collectionFile));
            return nullptr;
        }
        QString error;
        const QString copy = workingCopy(collectionFile, &error);
        if (copy.isEmpty()) {
            Messages::critical(owner, error);
            return nullptr;
        }
        // The engine has no parent yet: it is deleted here on failure and handed to the window on
        // success.
        auto *engine = new QHelpEngine(copy);
        if (!engine->setupData() || !engine->registeredDocumentations().contains(QLatin1String(kNamespace))) {
            // A collection that reads without error but lacks the namespace has no engine error
            // text, so a fixed reason stands in for it.
            const QString reason =
                engine->error().isEmpty() ? QStringLiteral("it holds no Vorlan help") : engine->error();
            Messages::critical(owner,
                               QStringLiteral("The help file %1 cannot be read: %2.").arg(collectionFile, reason));
            delete engine;
            return nullptr;
        }
        s_window = new HelpWindow(engine, collectionFile);
    }
    // Runs for a new and an existing window alike; show, raise and activateWindow bring it in
    // front of other windows.
    s_window->m_page->setSource(topicUrl(topic));
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
    return s_window;
}

HelpWindow::HelpWindow(QHelpEngine *engine, const QString &collectionFile)
    : m_engine(engine), m_collectionFile(collectionFile)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Reparenting makes the engine get deleted together with the window.
    engine->setParent(this);
    setWindowTitle(QStringLiteral("Vorlan Help"));

    m_page = new HelpPageView(engine, this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("HelpTabs"));

    QHelpContentWidget *contents = engine->contentWidget();
    contents->setObjectName(QStringLiteral("Contents"));
    tabs->addTab(contents, QStringLiteral("&Contents"));
    // Every panel navigates through m_page->setSource, so the sourceChanged handler below sees
    // each page change.
    connect(contents, &QHelpContentWidget::linkActivated, m_page, [this](const QUrl &url) { m_page->setSource(url); });
    // The contents are read in the background; open their first level once they are there.
    connect(engine->contentModel(), &QHelpContentModel::contentsCreated, contents,
            [contents] { contents->expandToDepth(0); });

    QHelpIndexWidget *index = engine->indexWidget();
    index->setObjectName(QStringLiteral("Index"));
    tabs->addTab(index, QStringLiteral("&Index"));
    connect(index, &QHelpIndexWidget::documentActivated, m_page,
            [this](const QHelpLink &document) { m_page->setSource(document.url); });
    // A keyword with several documents opens the first of them; an empty list does nothing.
    connect(index, &QHelpIndexWidget::documentsActivated, m_page, [this](const QList<QHelpLink> &documents) {
        if (!documents.isEmpty())
            m_page->setSource(documents.first().url);
    });

    QHelpSearchEngine *search = engine->searchEngine();
    auto *searchPanel = new QWidget(this);
    searchPanel->setObjectName(QStringLiteral("Search"));
    auto *searchLayout = new QVBoxLayout(searchPanel);
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget(), 1);
    tabs->addTab(searchPanel, QStringLiteral("&Search"));
    // The query widget only signals a request; the search itself runs on its current input.
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
            [search] { search->search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, m_page,
            [this](const QUrl &url) { m_page->setSource(url); });
    // The search index is built once, the first time the help opens on this account.
    search->scheduleIndexDocumentation();

    // The old highlight is cleared first, so a page absent from the contents tree leaves nothing
    // selected. A page with no title gives "Vorlan Help", and "Dosage" gives "Dosage - Vorlan
    // Help".
    connect(m_page, &QTextBrowser::sourceChanged, this, [this, contents](const QUrl &url) {
        contents->selectionModel()->clearSelection();
        const QModelIndex found = contents->indexOf(url);
        if (found.isValid())
            contents->setCurrentIndex(found);
        const QString title = m_page->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Vorlan Help") : title + QStringLiteral(" - Vorlan Help"));
    });

    auto *splitter = new QSplitter(this);
    splitter->addWidget(tabs);
    splitter->addWidget(m_page);
    // Only the page (index 1) grows with the window; the panels start at 260 pixels beside a
    // 700-pixel page.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 700});
    setCentralWidget(splitter);
    resize(1000, 700);
}

}  // namespace shell
