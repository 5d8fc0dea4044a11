// The questions a chemotherapy preview asks before it stores: which warnings a page raises, at
// their boundaries, and that Cancel stores nothing while OK stores.

#include "PatientPages.h"
#include "chemo/ChemoPreview.h"
#include "chemo/ChemoRecord.h"
#include "chemo/ChemoWarnings.h"
#include "chemo/PrintedAmount.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "reports/sheets/SheetFamily.h"
#include "support/TempDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace chemo;

using PageChange = std::function<void(PageInputs &)>;
// Registers the page-editing callback type, as in the page text tests, so data rows can carry a
// lambda.
Q_DECLARE_METATYPE(PageChange)

namespace {

// Composes the record the way a preview does and returns the warnings for it. A page that
// composing refuses logs its message and yields an empty list.
QList<ChemoWarning> warningsOf(const PageInputs &page)
{
    const auto composed = ChemoRecord::compose(page);
    if (const auto *refused = std::get_if<PreviewOutcome>(&composed)) {
        qWarning() << "refused:" << refused->message;
        return {};
    }
    return ChemoWarnings::of(page, std::get<ComposedRecord>(composed));
}

// The tablet amounts a template prints, read from its items: a required line whose unit is in
// tablets, or an expression printing tablets from a required amount (times a share, or halved).
void collectTabletAmounts(const QJsonValue &value, QStringList *amounts)
{
    // Walks the whole JSON tree: arrays and objects are searched at every depth.
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            collectTabletAmounts(item, amounts);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    const QString expression = object.value("expression").toString();
    // An expression item names its row and phase in {.RequiredNp}, with an optional "* share" and
    // "/ divisor". For example "({.Required4i} * 0.75) / 2" gives share 0.375 and records
    // "Required4i*0.375", while a bare "{.Required2m}" records "Required2m". An item with a
    // numeric "required" and a tablet unit records "Required" plus that number and its phase, such
    // as "Required1m".
    if (expression.contains("tablets") && expression.contains("Required")) {
        static const QRegularExpression amount(
            QStringLiteral(R"(\{\.Required(\d)([im])\}\s*(?:\*\s*([0-9.]+))?\)?\s*(?:/\s*([0-9.]+))?)"));
        const QRegularExpressionMatch match = amount.match(expression);
        // A failing QVERIFY here returns only from this helper. QtTest still records the failure
        // for the calling test.
        QVERIFY2(match.hasMatch(), qPrintable(expression));
        double share = match.captured(3).isEmpty() ? 1.0 : match.captured(3).toDouble();
        if (!match.captured(4).isEmpty())
            share /= match.captured(4).toDouble();
        *amounts << "Required" + match.captured(1) + match.captured(2) +
                        (share == 1.0 ? QString() : "*" + QString::number(share));
    } else if (object.contains("required") && object.value("unit").toString().contains("tablets")) {
        *amounts << QStringLiteral("Required%1%2")
                        .arg(object.value("required").toInt())
                        .arg(object.value("phase").toString());
    }
    // Every member is searched again, including one just matched, so nested items are collected
    // too.
    for (const QJsonValue &item : object)
        collectTabletAmounts(item, amounts);
}

}  // namespace

class WarningsTest : public QObject {
    Q_OBJECT

private slots:
    void printedAmount_data();
    void printedAmount();
    void warnings_data();
    void warnings();
    void namesTooLongForTheSheet_data();
    void namesTooLongForTheSheet();
    void previewAsksAboutANameTheSheetCuts();
    void cancelStoresNothing();
    void everyPrintedTabletAmountCounts();
};

void WarningsTest::printedAmount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Each row gives the amount, the text printed for it and the value that text stands for when
    // read back as a number.
    QTest::newRow("two decimals") << 15.0 << "15.00" << 15.0;
    // Below one, the third decimal the rounding keeps is printed; a third decimal of 0 is not.
    QTest::newRow("small") << 0.0565 << "0.057" << 0.057;
    QTest::newRow("third decimal kept") << 0.245 << "0.245" << 0.245;
    // The amount is rounded to three decimals before anything else. 0.2449 becomes 0.245, whose
    // third decimal is kept.
    QTest::newRow("rounded to three decimals first") << 0.2449 << "0.245" << 0.245;
    QTest::newRow("just below") << 0.2444 << "0.244" << 0.244;
    QTest::newRow("no trailing zero added") << 0.03 << "0.03" << 0.03;
    QTest::newRow("half") << 0.5 << "0.50" << 0.5;
    QTest::newRow("rounds up to one") << 0.9996 << "1.00" << 1.0;
    // Rounding to three decimals first gives 5.005, which then rounds to two decimals as 5.01.
    // Compare 5.0044, which gives 5.004 and then 5.00.
    QTest::newRow("third decimal carries") << 5.0049 << "5.01" << 5.01;
    QTest::newRow("below the carry") << 5.0044 << "5.00" << 5.0;
    // Thousands are grouped with a comma in the printed text.
    QTest::newRow("thousands") << 1250.0 << "1,250.00" << 1250.0;
    QTest::newRow("zero") << 0.0 << "0.00" << 0.0;
}

void WarningsTest::printedAmount()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(PrintedAmount::text(amount), text);
    QCOMPARE(PrintedAmount::value(amount), value);
    // An amount that cannot be printed as a number reads back as NaN.
    QVERIFY(std::isnan(PrintedAmount::value(std::numeric_limits<double>::infinity())));
}

void WarningsTest::warnings_data()
{
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("weight");
    // The change is applied to the page built from species, protocol and weight before the
    // warnings are read.
    QTest::addColumn<PageChange>("change");
    // The controls the warnings return to, in order, and the first warning's opening words.
    QTest::addColumn<QStringList>("focus");
    // When `first` is empty only the focus list is checked.
    QTest::addColumn<QString>("first");
    const int dog = int(Species::Canine);
    const int cat = int(Species::Feline);
    const PageChange none = [](PageInputs &) {};
    const auto startDay = [](const char *day) { return PageChange([day](PageInputs &p) { p.startDay = day; }); };

    // Full names and abbreviations such as "mon" and "THUR" name a week day. "Mo" and an empty
    // text do not, and they focus StartDay.
    QTest::newRow("Monday") << dog << 0 << "20" << none << QStringList{} << "";
    QTest::newRow("start day mon") << dog << 0 << "20" << startDay("mon") << QStringList{} << "";
    QTest::newRow("start day THUR") << dog << 0 << "20" << startDay("THUR") << QStringList{} << "";
    QTest::newRow("start day Mo") << dog << 0 << "20" << startDay("Mo") << QStringList{"StartDay"}
                                  << "The start day \"Mo\" names no week day: the schedule will have no day headings";
    QTest::newRow("start day empty") << dog << 0 << "20" << startDay("") << QStringList{"StartDay"}
                                     << "The start day \"\" names no week day";

    // The limits are inclusive: 100 kg for a dog and 15 kg for a cat pass, and anything above them
    // warns. "1e3" is reported in its decimal form, 1000.
    QTest::newRow("dog of 100 kg") << dog << 0 << "100" << none << QStringList{} << "";
    QTest::newRow("dog of 100.01 kg") << dog << 0 << "100.01" << none << QStringList{"Weight"}
                                      << "A weight of 100.01 kg is implausible for a dog (more than 100 kg)";
    QTest::newRow("dog of 1e3") << dog << 0 << "1e3" << none << QStringList{"Weight"}
                                << "A weight of 1000 kg is implausible for a dog";
    QTest::newRow("cat of 15 kg") << cat << 0 << "15" << none << QStringList{} << "";
    QTest::newRow("cat of 15.01 kg") << cat << 0 << "15.01" << none << QStringList{"Weight"}
                                     << "A weight of 15.01 kg is implausible for a cat (more than 15 kg)";
    // "15,5" is read as 15.5 here and reported with a decimal point.
    QTest::newRow("cat of 15,5 kg, decimal comma")
        << cat << 0 << "15,5" << none << QStringList{"Weight"} << "A weight of 15.5 kg is implausible for a cat";
    // Two warnings come in page order: the start day before the weight.
    QTest::newRow("start day and weight, in page order")
        << dog << 0 << "120" << startDay("someday") << QStringList{"StartDay", "Weight"} << "The start day";

    // Asparginase on the Wisconsin-Madison sheet: 0.2 ml a kg, at most 10000 / 2000 = 5 ml.
    QTest::newRow("asparaginase at its maximum") << dog << 3 << "25" << none << QStringList{} << "";
    // At 0.2 ml a kg, 25.01 kg needs 5.002 ml. That prints as 5.00, so no warning is raised.
    QTest::newRow("above, but printed as the maximum") << dog << 3 << "25.01" << none << QStringList{} << "";
    // 25.03 kg needs 5.006 ml, which prints as 5.01 and so is above the printed maximum of 5.00.
    QTest::newRow("printed above the maximum") << dog << 3 << "25.03" << none << QStringList{"DR5i"}
                                               << "Asparginase: 5.01 ml is above the maximum dose of 5.00 ml";
    QTest::newRow("75 kg dog") << dog << 3 << "75" << none << QStringList{"DR5i"}
                               << "Asparginase: 15.00 ml is above the maximum dose of 5.00 ml printed beside it";
    // Lowering the induction dose rate of row 5 brings the 75 kg dog's amount back under the
    // maximum, so no warning remains.
    QTest::newRow("75 kg dog on a lower dose rate")
        << dog << 3 << "75" << PageChange([](PageInputs &p) { p.rows[4].induction = "100"; }) << QStringList{} << "";

    // Tablets, as printed: 0.25 passes, 0.245 prints 0.25 and passes, 0.24 warns.
    QTest::newRow("melphalan for a 1.2 kg cat") << cat << 5 << "1.2" << none << QStringList{"Prep1", "Prep2"}
                                                << "Melphalan: 0.085 tablets (induction), 0.042 tablets (maintenance) "
                                                   "on the sheet is less than a quarter of a tablet. The tablet "
                                                   "strength is too large";
    QTest::newRow("exactly a quarter tablet") << cat << 6 << "4" << none << QStringList{} << "";
    // The tablets scale with the maintenance rate: 0.49 gives 0.245 tablets and 0.48 gives 0.24,
    // and both focus Prep1.
    QTest::newRow("0.245 tablets") << cat << 6 << "4"
                                   << PageChange([](PageInputs &p) { p.rows[0].maintenance = "0.49"; })
                                   << QStringList{"Prep1"} << "Melphalan: 0.245 tablets (maintenance)";
    QTest::newRow("0.24 tablets") << cat << 6 << "4"
                                  << PageChange([](PageInputs &p) { p.rows[0].maintenance = "0.48"; })
                                  << QStringList{"Prep1"} << "Melphalan: 0.24 tablets (maintenance)";
    // A zero dose prints no tablet and raises no warning, but even 0.001 tablets is below a
    // quarter and does warn.
    QTest::newRow("no dose is no tablet")
        << cat << 6 << "4" << PageChange([](PageInputs &p) { p.rows[0].maintenance = "0"; }) << QStringList{} << "";
    QTest::newRow("amount printed as 0.001")
        << cat << 6 << "4" << PageChange([](PageInputs &p) { p.rows[0].maintenance = "0.001"; }) << QStringList{"Prep1"}
        << "Melphalan: 0.001 tablets (maintenance)";
    // Wisconsin-Madison prints the prednisolone dose and its reductions to 75, 50 and 25 %.
    QTest::newRow("quarter reduction at a quarter") << dog << 3 << "10" << none << QStringList{} << "";
    QTest::newRow("quarter reduction below a quarter")
        << dog << 3 << "9.5" << none << QStringList{"Prep4"}
        << "Prednisolone: 0.237 tablets (25 % of the induction dose) on the sheet";
    QTest::newRow("halved maintenance of CLL")
        << dog << 0 << "20" << PageChange([](PageInputs &p) { p.rows[1].maintenance = "10"; }) << QStringList{"Prep2"}
        << "Prednisolone: 0.186 tablets (50 % of the maintenance dose)";
}

void WarningsTest::warnings()
{
    QFETCH(int, species);
    QFETCH(int, protocol);
    QFETCH(QString, weight);
    QFETCH(PageChange, change);
    QFETCH(QStringList, focus);
    QFETCH(QString, first);
    PageInputs page = pageFor(Species(species), protocol, weight);
    change(page);
    const QList<ChemoWarning> warnings = warningsOf(page);
    QStringList controls;
    QStringList messages;
    for (const ChemoWarning &warning : warnings) {
        controls << warning.focusControl;
        messages << warning.message;
    }
    QVERIFY2(controls == focus, qPrintable(messages.join(" | ")));
    if (!first.isEmpty())
        QVERIFY2(messages.value(0).startsWith(first), qPrintable(messages.value(0)));
}

void WarningsTest::namesTooLongForTheSheet_data()
{
    QTest::addColumn<QString>("sheet");
    // The sheet is named by template. An empty name means no sheet to lay out, so nothing can be
    // cut and no warning is raised.
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("vetLength");
    QTest::addColumn<QStringList>("focus");
    // Fifty "W", the widest letter, is the longest name the page takes: the title boxes shrink it
    // to fit. Longer texts stand for whatever the boxes cannot hold even in their smallest print.
    QTest::newRow("fifty characters") << "CLL_1" << 50 << 50 << QStringList{};
    QTest::newRow("patient too long") << "CLL_1" << 200 << 5 << QStringList{"NName"};
    QTest::newRow("vet too long") << "Lympho_2" << 5 << 200 << QStringList{"VetList"};
    QTest::newRow("both, patient first") << "SoftTissSarc" << 200 << 200 << QStringList{"NName", "VetList"};
    QTest::newRow("no sheet to lay out") << "" << 200 << 200 << QStringList{};
}

void WarningsTest::namesTooLongForTheSheet()
{
    QFETCH(QString, sheet);
    QFETCH(int, nameLength);
    QFETCH(int, vetLength);
    QFETCH(QStringList, focus);
    PageInputs page = pageFor(Species::Canine, 0, "20");
    page.animalName = QString(nameLength, u'W');
    page.vet = QString(vetLength, u'W');
    // The field values are built by hand, so only the names and the weight reach the layout check.
    const practice::FieldValues values{{"AnName", page.animalName}, {"Vet", page.vet}, {"Weight", 20.0}};
    QStringList controls;
    for (const ChemoWarning &warning : ChemoWarnings::namesCutOn(sheet, page, values)) {
        controls << warning.focusControl;
        // The first warning in a row that expects NName must quote the patient's name. Every other
        // warning must quote the vet's name.
        QVERIFY2(
            warning.message.contains(controls.size() == 1 && focus.value(0) == "NName" ? page.animalName : page.vet),
            qPrintable(warning.message));
        QVERIFY2(warning.message.contains("cut"), qPrintable(warning.message));
    }
    QCOMPARE(controls, focus);
}

void WarningsTest::previewAsksAboutANameTheSheetCuts()
{
    PageInputs page = pageFor(Species::Canine, 0, "20");
    // The record is composed with the short name and raises no warning. Only its AnName value is
    // then replaced, so the cut-name warning comes from the record's values.
    auto composed = ChemoRecord::compose(page);
    QVERIFY(std::holds_alternative<ComposedRecord>(composed));
    ComposedRecord record = std::get<ComposedRecord>(composed);
    QVERIFY(ChemoWarnings::of(page, record).isEmpty());
    page.animalName = QString(200, u'W');
    for (auto &[field, value] : record.values)
        if (field == "AnName")
            value = page.animalName;
    const QList<ChemoWarning> warnings = ChemoWarnings::of(page, record);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings.first().focusControl, QString("NName"));
}

// Cancel on a warning stores nothing and names the control to return to; OK on every warning
// stores the record with the start day as typed.
void WarningsTest::cancelStoresNothing()
{
    TempDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.error()));
    QString error;
    std::optional<practice::Database> db = practice::Database::open(file.path(), QStringLiteral("Warnings"), &error);
    QVERIFY2(db, qPrintable(error));
    // A first stored record gives the row known contents for the comparison after the cancelled
    // run.
    QVERIFY(ChemoPreview(*db).run(pageFor(Species::Canine, 0, QStringLiteral("20"))).stored());
    const std::optional<QVariantMap> before = db->readSingleRow(practice::neoProtocolsLayout());

    PageInputs page = pageFor(Species::Canine, 3, QStringLiteral("75"));
    page.startDay = QStringLiteral("first day");
    QStringList asked;
    // The callback returns true to go on and false to cancel. Answering false at DR5i stops the
    // run there, so StartDay was asked first and nothing after it.
    const PreviewOutcome cancelled = ChemoPreview(*db).run(page, [&](const ChemoWarning &warning) {
        asked << warning.focusControl;
        return warning.focusControl != QLatin1String("DR5i");
    });
    QCOMPARE(cancelled.status, PreviewOutcome::Status::Cancelled);
    QCOMPARE(cancelled.focusControl, QStringLiteral("DR5i"));
    QCOMPARE(asked, (QStringList{"StartDay", "DR5i"}));
    QCOMPARE(db->readSingleRow(practice::neoProtocolsLayout()), before);

    // goOn answers every warning with go on. The stored outcome still lists both warnings it
    // passed.
    const PreviewOutcome stored = ChemoPreview(*db).run(page, ChemoPreview::goOn);
    QVERIFY(stored.stored());
    QCOMPARE(stored.warnings.size(), 2);
    // A start day that names no week day is stored as typed in StartDay0, and the later day
    // columns stay empty.
    QCOMPARE(stored.record.value("StartDay0").toString(), QStringLiteral("first day"));
    QCOMPARE(stored.record.value("StartDay1").toString(), QString());

    // A recognised abbreviation is stored as the full day name, and the following columns continue
    // the week from it.
    page.startDay = QStringLiteral("wed");
    const PreviewOutcome named = ChemoPreview(*db).run(page, ChemoPreview::goOn);
    QCOMPARE(named.record.value("StartDay0").toString(), QStringLiteral("Wednesday"));
    QCOMPARE(named.record.value("StartDay6").toString(), QStringLiteral("Tuesday"));
}

// The quarter-tablet check knows every tablet amount each sheet prints; a template that gains
// or loses one must not leave the check behind.
void WarningsTest::everyPrintedTabletAmountCounts()
{
    const reports::SheetFamily &family = reports::SheetFamily::of(reports::ReportFamily::Chemotherapy);
    // Loads the family's resources so the templates can be opened under ":/templates/".
    family.initResources();
    QSet<QString> templates;
    for (const reports::CatalogueEntry &entry : family.codes)
        templates.insert(entry.templateName);
    // Each template is read once even when several codes share it. The minimum count guards
    // against a family that loaded too few templates.
    QVERIFY(templates.size() >= 14);
    for (const QString &name : templates) {
        QFile file(":/templates/" + name + ".json");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QStringList printed;
        collectTabletAmounts(QJsonDocument::fromJson(file.readAll()).object(), &printed);
        QStringList known = ChemoWarnings::tabletAmountsOf(name);
        // Both lists are sorted and compared whole, so an amount a template prints twice must be
        // listed twice.
        printed.sort();
        known.sort();
        QVERIFY2(printed == known, qPrintable(name + ": " + printed.join(' ') + " / " + known.join(' ')));
    }
}

QTEST_MAIN(WarningsTest)
#include "tst_warnings.moc"
