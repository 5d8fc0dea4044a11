// A template mistake must stop the sheet, never pass silently: each malformed template below is
// refused when loaded, with a message naming its file and the key at fault, and cannot be
// rendered through the road the report windows take.

#include "ReportTestSupport.h"

#include "reports/engine/TemplateLoader.h"
#include "reports/sheets/ReportBinding.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

// A sound template of one positioned section and one flow section; each case replaces one piece.
QByteArray sheet(const QByteArray &object, const QByteArray &item = R"({"heading": "Aim:"})",
                 const QByteArray &formulas = "{\"Title\": \"\\\"Patient: \\\" + {.AnName}\"}")
{
    // The object goes into a page header of height 1000, the item into the Details section named
    // "a", and formulas replaces the whole formula map; the default defines Title as "Patient: "
    // followed by the AnName field.
    return R"({"name": "Case", "dataSource": "ProtoNeoDataHolders", "formulas": )" + formulas +
           R"(, "sections": [{"kind": "PageHeader", "height": 1000, "objects": [)" + object +
           R"(]}, {"kind": "Details", "name": "a", "items": [)" + item + "]}]}";
}

// A field object showing the Title formula, used wherever a case breaks the item or the formulas
// instead.
const QByteArray kSoundObject = R"({"kind": "field", "name": "T", "formula": "Title", "width": 4000, "height": 300})";

}  // namespace

class TestTemplateStrictness : public QObject {
    Q_OBJECT

private slots:
    void soundTemplateLoads()
    {
        Template tmpl;
        QString error;
        QVERIFY2(loadInline(sheet(kSoundObject), &tmpl, &error), qPrintable(error));
    }

    void malformedTemplatesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");
        // Each key is a substring the message must contain, not the whole message; items are
        // counted from 1.
        QTest::newRow("number as text, object")
            << sheet(R"({"kind": "text", "name": "T", "text": "x", "width": "1560", "height": 300})")
            << "object T: \"width\" must be a whole number";
        QTest::newRow("number as text, flow item") << sheet(kSoundObject, R"({"heading": "Aim:", "width": "1560"})")
                                                   << "item 1 (heading): \"width\" must be a whole number";
        QTest::newRow("flag as text") << sheet(kSoundObject, R"({"weight": "true"})")
                                      << "item 1 (weight): \"weight\" must be true or false";
        QTest::newRow("unknown key, object")
            << sheet(R"({"kind": "text", "name": "T", "text": "x", "canGorw": true})") << "unknown key \"canGorw\"";
        // Written in full because sheet() gives no way to change a section's keys.
        QTest::newRow("unknown key, section")
            << QByteArray(R"({"name": "Case", "dataSource": "ProtoNeoDataHolders", "sections": [)"
                          R"({"kind": "Details", "name": "a", "shwon": false, "items": []}]})")
            << "section Details a: unknown key \"shwon\"";
        QTest::newRow("misspelt option") << sheet(kSoundObject, R"({"text": "x", "fnot": "10 bold"})")
                                         << "item 1 (text): unknown key \"fnot\"";
        QTest::newRow("option outside its choices")
            << sheet(kSoundObject, R"({"prep": 1, "form": "tablets"})") << "\"form\" must be one of";
        QTest::newRow("unknown field, object")
            << sheet(R"({"kind": "field", "name": "F", "field": "Dose Rate 9i", "width": 100, "height": 100})")
            << "object F: ProtoNeoDataHolders has no field \"Dose Rate 9i\"";
        QTest::newRow("unknown field, short form")
            << sheet(kSoundObject, R"({"heading": "Aim:"})", R"({"Title": "{.AnNam}"})")
            << "formula \"Title\": at character 1: ProtoNeoDataHolders has no field \"AnNam\"";
        QTest::newRow("unknown formula, object")
            << sheet(R"({"kind": "field", "name": "F", "formula": "Titel", "width": 100, "height": 100})")
            << "object F: no formula is named \"Titel\"";
        QTest::newRow("unknown formula, legend")
            << sheet(kSoundObject, R"({"legend": "Ci", "of": "Required9i"})") << "no formula is named \"Required9i\"";
        // Only the start of the message is pinned, not the character position reported.
        QTest::newRow("unbalanced parenthesis")
            << sheet(kSoundObject, R"({"heading": "Aim:"})", QByteArray("{\"Title\": \"ToText(Round({.Weight}, 2)\"}"))
            << "formula \"Title\": at character";
        QTest::newRow("run with an unknown style")
            << sheet(R"({"kind": "text", "name": "T", "paragraphs": [[{"text": "x", "font": "12 shiny"}]]})")
            << "object T: \"paragraphs\", paragraph 1: \"font\": font \"12 shiny\": unknown word or family \"shiny\"";
        QTest::newRow("run with an unknown key")
            << sheet(kSoundObject, R"({"aim": [[{"text": "x", "style": "bold"}]]})") << "unknown key \"style\"";
        QTest::newRow("name as a number")
            << sheet(R"({"kind": "text", "name": 7, "text": "x"})") << "\"name\" must be a text";
        QTest::newRow("unknown shape") << sheet(R"({"kind": "shape", "shape": "cloud"})")
                                       << "\"shape\": unknown shape \"cloud\"";
    }

    void malformedTemplatesAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        // The file lives in a temporary folder removed when the test ends; the refusal must begin
        // with that path and ": ".
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Case.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();

        Template tmpl;
        QString error;
        QVERIFY(!TemplateLoader::loadFile(path, &tmpl, &error));
        QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
        QVERIFY2(error.contains(key), qPrintable(error));

        // The windows' road refuses it too: no document is laid out from it.
        ReportBinding::setTemplateSource([&](const QString &, Template *out, QString *loadError) {
            // Every template request loads the malformed file, whatever name is asked for.
            return TemplateLoader::loadFile(path, out, loadError);
        });
        QString bindError;
        const std::optional<BoundReport> bound =
            ReportBinding::bind(ReportFamily::Chemotherapy, QStringLiteral("MCT"), neoRecord(), &bindError);
        // The source is cleared before any check: a failing QVERIFY returns at once and would
        // otherwise leave a lambda holding this frame's path.
        ReportBinding::setTemplateSource({});
        QVERIFY(!bound);
        QVERIFY2(bindError.contains(key), qPrintable(bindError));
    }
};

QTEST_MAIN(TestTemplateStrictness)
#include "tst_template_strictness.moc"
