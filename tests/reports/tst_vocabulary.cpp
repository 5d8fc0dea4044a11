// What a family adds to the engine without touching it: a data source declared by its field list
// and filled from a record held only in memory (a printed summary has no table, code or window
// behind it), and a named shape for positioned objects with options of its own.

#include "ReportTestSupport.h"

#include "reports/engine/LayoutEngine.h"
#include "reports/engine/TemplateVocabulary.h"
#include "reports/engine/TextExport.h"

#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

// A timed step of a test sheet: its label and "at +N seconds" beside it, from one box.
ShapeKind timedStep()
{
    // The shape takes two options, a text label and an integer seconds, and builds two objects
    // that split the frame's width.
    ShapeKind shape;
    shape.name = QStringLiteral("timedStep");
    shape.options = {{QStringLiteral("label"), OptionType::Text, {}, {}},
                     {QStringLiteral("seconds"), OptionType::Integer, {}, {}}};
    shape.build = [](const ReportObject &frame, const Font &font, const TemplateReader &options, Template &,
                     QList<ReportObject> *objects, QString *error) {
        // A missing seconds reads as -1 and is refused, so 0 is still accepted.
        const int seconds = options.integerOr(QStringLiteral("seconds"), -1);
        if (seconds < 0) {
            *error = QStringLiteral("\"seconds\" is needed");
            return false;
        }
        // The label keeps the frame's name and its left half. The time takes the rest and the name
        // plus "Time": a 6000-wide Step gives Step at 3000 and StepTime at left + 3000, width
        // 3000; a width of 6001 would give 3000 and 3001.
        ReportObject label = frame;
        label.width = frame.width / 2;
        label.content = TextObject{{Paragraph{{Run{options.textOr(QStringLiteral("label")), font}}, font}}};
        ReportObject time = frame;
        time.name = frame.name + QStringLiteral("Time");
        time.left = frame.left + frame.width / 2;
        time.width = frame.width - frame.width / 2;
        time.content = TextObject{{Paragraph{{Run{QStringLiteral("at +%1 seconds").arg(seconds), font}}, font}}};
        *objects << label << time;
        return true;
    };
    return shape;
}

QByteArray summaryTemplate(const QByteArray &stepOptions)
{
    // The formula: "Result for " + {.Patient} + ": " + ToText(Round({.Result}, 2))
    const QByteArray formula = "\\\"Result for \\\" + {.Patient} + \\\": \\\" + ToText(Round({.Result}, 2))";
    // stepOptions is placed straight after "height": 300 inside the shape object, so each value
    // must begin with a comma.
    return "{\"name\": \"GfrSummary\", \"dataSource\": \"SummaryRecord\", \"formulas\": {\"Line\": \"" + formula +
           "\"}, \"sections\": [{\"kind\": \"Details\", \"name\": \"a\", \"objects\": ["
           "{\"kind\": \"field\", \"name\": \"Line\", \"formula\": \"Line\", \"width\": 8000, \"height\": 300},"
           "{\"kind\": \"shape\", \"shape\": \"timedStep\", \"name\": \"Step\", \"top\": 400, \"width\": 6000, "
           "\"height\": 300" +
           stepOptions + "}]}]}";
}

}  // namespace

class TestVocabulary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registers the data source and the shape on the one shared vocabulary, once for the whole
        // run, before any template names them.
        TemplateVocabulary &vocabulary = TemplateVocabulary::instance();
        vocabulary.addDataSource(
            DataSource(QStringLiteral("SummaryRecord"), {{QStringLiteral("Patient"), ValueType::Text, 51},
                                                         {QStringLiteral("Result"), ValueType::Number, 0}}));
        vocabulary.addShape(timedStep());
    }

    void laysOutARecordHeldInMemory()
    {
        Template tmpl;
        QString error;
        QVERIFY2(loadInline(summaryTemplate(R"(, "label": "Second sample", "seconds": 30)"), &tmpl, &error),
                 qPrintable(error));
        const QVariantMap record{{QStringLiteral("Patient"), QStringLiteral("Rex")},
                                 {QStringLiteral("Result"), 1.23456}};
        Document document;
        // Laid out on A4 straight from the map: no table or window stands behind the record.
        QVERIFY2(LayoutEngine(a4()).layout(tmpl, record, &document, &error), qPrintable(error));
        QCOMPARE(document.pages.size(), 1);
        const QString text = TextExport::toText(document);
        // Round(1.23456, 2) prints as 1.23.
        QVERIFY2(text.contains(QStringLiteral("Result for Rex: 1.23")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Second sample")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("at +30 seconds")), qPrintable(text));
    }

    void shapeOptionsAreChecked_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QString>("message");
        // The first two rows fail the option checks; the third passes them and is refused by the
        // shape's own build.
        QTest::newRow("seconds as text") << QByteArray(R"(, "seconds": "30")") << "\"seconds\" must be a whole number";
        QTest::newRow("misspelt option") << QByteArray(R"(, "secs": 30)") << "unknown key \"secs\"";
        QTest::newRow("refused by the shape") << QByteArray(R"(, "label": "x")") << "\"seconds\" is needed";
    }

    void shapeOptionsAreChecked()
    {
        QFETCH(QByteArray, options);
        QFETCH(QString, message);
        Template tmpl;
        QString error;
        QVERIFY(!loadInline(summaryTemplate(options), &tmpl, &error));
        // The message must name both the object and its shape.
        QVERIFY2(error.contains(QStringLiteral("object Step (shape timedStep)")), qPrintable(error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void fieldOfAnotherSourceIsRefused()
    {
        Template tmpl;
        QString error;
        QByteArray json = summaryTemplate(R"(, "seconds": 1)");
        // A field of a source other than SummaryRecord must be refused even though that source
        // exists.
        json.replace("{.Patient}", "{ProtoNeoDataHolders.AnName}");
        QVERIFY(!loadInline(json, &tmpl, &error));
        QVERIFY2(error.contains(QStringLiteral("is not this sheet's")), qPrintable(error));
    }
};

QTEST_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
