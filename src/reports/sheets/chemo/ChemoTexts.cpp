/*
 * Reads the shared chemotherapy texts from a JSON resource once, on first use, and keeps either
 * the parsed object or the reason it failed. Every accessor goes through that one static, so a
 * missing or malformed file gives undefined values and an empty name list, while loadError says
 * why.
 */
#include "reports/sheets/chemo/ChemoTexts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// The sheet templates live in a static library; naming their resource here makes sure it is
// linked in and registered before anything reads it.
static void registerTemplateResources()
{
    Q_INIT_RESOURCE(chemo);
}

namespace reports {

namespace {

struct SharedTexts {
    QJsonObject root;
    QString error;
};

const SharedTexts &sharedTexts()
{
    // The lambda runs on the first call only; later calls reuse its result, a failed one included,
    // without reading the file again.
    static const SharedTexts texts = [] {
        registerTemplateResources();
        SharedTexts result;
        QFile file(QStringLiteral(":/sheettexts/chemo_texts.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QStringLiteral("the shared chemotherapy texts are missing");
            return result;
        }
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
        // A document whose top level is an array parses without error but is still refused,
        // because the accessors look up keys of an object.
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            result.error = QStringLiteral("chemo_texts.json: %1 at offset %2")
                               .arg(parseError.errorString())
                               .arg(parseError.offset);
            return result;
        }
        result.root = document.object();
        return result;
    }();
    return texts;
}

}  // namespace

QJsonValue ChemoTexts::clientCareIntroduction()
{
    return sharedTexts().root.value(QStringLiteral("clientCareIntroduction"));
}

QJsonValue ChemoTexts::closingLine()
{
    return sharedTexts().root.value(QStringLiteral("closingLine"));
}

QJsonValue ChemoTexts::drugNote(const QString &drug)
{
    // A missing "drugNotes" key becomes an empty object, so the lookup gives an undefined value.
    return sharedTexts().root.value(QStringLiteral("drugNotes")).toObject().value(drug);
}

QStringList ChemoTexts::drugNoteNames()
{
    return sharedTexts().root.value(QStringLiteral("drugNotes")).toObject().keys();
}

QString ChemoTexts::loadError()
{
    return sharedTexts().error;
}

}  // namespace reports
