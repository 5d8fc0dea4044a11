/*
 * Keeps the one help viewer in a function-local static, so installing it does not depend on the
 * order of static initialisation. show hands a topic to that viewer or, when none is installed,
 * tells the user through a critical message. topicFor maps a window's object name to its help
 * topic.
 */
#include "shell/Help.h"

#include "shell/Messages.h"

#include <QHash>

namespace shell::Help {

namespace {
Viewer &installed()
{
    static Viewer viewer;
    return viewer;
}
}  // namespace

void install(Viewer viewer)
{
    installed() = std::move(viewer);
}

bool available()
{
    // An empty std::function converts to false, so installing nullptr makes help unavailable.
    return bool(installed());
}

void show(QWidget *owner, const QString &topic)
{
    if (installed()) {
        installed()(owner, topic);
        return;
    }
    Messages::critical(owner, QStringLiteral("The program's help is not available in this installation."));
}

QString topicFor(const QString &windowName)
{
    static const QHash<QString, QString> topics{
        {QStringLiteral("frmMain"), QStringLiteral("main-window")},
        {QStringLiteral("frmProtoNeo"), QStringLiteral("chemotherapy")},
        {QStringLiteral("frmProtoTests"), QStringLiteral("endocrine")},
        {QStringLiteral("frmProtoOther"), QStringLiteral("liver")},
        {QStringLiteral("frmCalculators"), QStringLiteral("renal")},
        {QStringLiteral("frmConverter"), QStringLiteral("converter")},
        {QStringLiteral("frmBrowser"), QStringLiteral("browser")},
        {QStringLiteral("frmAbout"), QStringLiteral("about")},
        {QStringLiteral("SystemInfo"), QStringLiteral("about")},
        {QStringLiteral("Disclaimer"), QStringLiteral("disclaimer")},
        {QStringLiteral("frmPreviewHistory"), QStringLiteral("preview-history")},
        {QStringLiteral("Personalisation"), QStringLiteral("practice-details")},
    };
    // Every family's report window is named after its page: "frmProtoNeoRep", "frmProtoTestsRep".
    if (windowName.endsWith(QLatin1String("Rep")))
        return QStringLiteral("report-window");
    // The Rep suffix test runs before this lookup, so a report window never reaches the table; any
    // other name missing from it gives an empty string, which show treats as the contents page.
    return topics.value(windowName);
}

}  // namespace shell::Help
