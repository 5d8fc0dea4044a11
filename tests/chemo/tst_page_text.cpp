// Text that has no business in a record or on a sheet: control characters in any box, and
// numbers beyond what the program can hold. Refused with the box named, nothing stored; the
// page's boxes do not take control characters in the first place.

#include "chemo/ChemoPreview.h"
#include "chemo/frmProtoNeo.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include "PatientPages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <functional>

using namespace chemo;

using PageChange = std::function<void(PageInputs &)>;
// Registers the page-editing callback type so QtTest can carry one lambda per data row. Each
// lambda changes a single field of a page that the test builds itself.
Q_DECLARE_METATYPE(PageChange)

class PageTextTest : public QObject {
    Q_OBJECT

private slots:
    void refusedAndNothingStored_data();
    void refusedAndNothingStored();
    void boxesDoNotTakeControlCharacters_data();
    void boxesDoNotTakeControlCharacters();
};

// Each row holds three things: one bad field, the words the refusal message must start with, and
// the object name of the control that should take focus again. The message is checked by prefix
// only, so the program may add more text after the box name.
void PageTextTest::refusedAndNothingStored_data()
{
    QTest::addColumn<PageChange>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString control = QStringLiteral(" holds a line break, tab or other control character");
    QTest::newRow("line break in the name") << PageChange([](PageInputs &p) { p.animalName = "Rex\nWeight=999"; })
                                            << "The Animal's Name box" + control << "NName";
    QTest::newRow("tab in the vet") << PageChange([](PageInputs &p) { p.vet = "J\tSmith"; }) << "The Vet box" + control
                                    << "VetList";
    QTest::newRow("NUL in the start day") << PageChange([](PageInputs &p) { p.startDay = QString("Mon") + QChar(0); })
                                          << "The Start Day box" + control << "StartDay";
    QTest::newRow("delete in the weight")
        << PageChange([](PageInputs &p) { p.weight = "10\x7f"; }) << "The Weight box" + control << "Weight";
    // Rows are zero-based in PageInputs but one-based in messages and control names, so rows[2] is
    // reported as "row 3" and focuses DR3m.
    QTest::newRow("carriage return in a dose rate") << PageChange([](PageInputs &p) { p.rows[2].maintenance = "1\r"; })
                                                    << "The maintenance dose rate of row 3 box" + control << "DR3m";
    // 1e400 is beyond the range of a double and 1e-400 is below its smallest value. Both must be
    // refused with the same "too large or too small" wording rather than stored as infinity or
    // zero.
    QTest::newRow("weight 1e400") << PageChange([](PageInputs &p) { p.weight = "1e400"; })
                                  << "The number in the Weight box is too large or too small to use"
                                  << "Weight";
    QTest::newRow("dose rate 1e400") << PageChange([](PageInputs &p) {
        p.rows[0].induction = "1e400";
    }) << "The number in the induction dose rate of row 1 box is too large or too small to use"
                                     << "DR1i";
    QTest::newRow("preparation 1e-400") << PageChange([](PageInputs &p) { p.rows[1].strength = "1e-400"; })
                                        << "The number in the preparation of row 2 box is too large or too small to use"
                                        << "Prep2";
    // A comma with three digits after it could be a thousands separator or a decimal comma. The
    // page refuses such a number instead of picking one reading.
    QTest::newRow("weight 12,000: twelve or twelve thousand")
        << PageChange([](PageInputs &p) { p.weight = "12,000"; }) << "The number in the Weight box is ambiguous"
        << "Weight";
    QTest::newRow("dose rate 1,500") << PageChange([](PageInputs &p) { p.rows[0].maintenance = "1,500"; })
                                     << "The number in the maintenance dose rate of row 1 box is ambiguous"
                                     << "DR1m";
}

// A first preview stores a full record (canine protocol 3, weight 20), so the row has known
// contents. The refused run must then leave that row exactly as it was.
void PageTextTest::refusedAndNothingStored()
{
    QFETCH(PageChange, change);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TempDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.error()));
    QString error;
    std::optional<practice::Database> db = practice::Database::open(file.path(), QStringLiteral("PageText"), &error);
    QVERIFY2(db, qPrintable(error));
    QVERIFY(ChemoPreview(*db).run(pageFor(Species::Canine, 3, QStringLiteral("20"))).stored());
    const std::optional<QVariantMap> before = db->readSingleRow(practice::neoProtocolsLayout());

    PageInputs page = pageFor(Species::Canine, 0, QStringLiteral("8"));
    change(page);
    const PreviewOutcome outcome = ChemoPreview(*db).run(page);
    QCOMPARE(outcome.status, PreviewOutcome::Status::Refused);
    QVERIFY2(outcome.message.startsWith(message), qPrintable(outcome.message));
    QCOMPARE(outcome.focusControl, focus);
    // Both sides are std::optional, so a row that disappeared would also fail this comparison, not
    // only a row that changed.
    QCOMPARE(db->readSingleRow(practice::neoProtocolsLayout()), before);
}

// The names cover plain line edits and editable combo boxes (StartDay, VetList), so both kinds of
// editor are tried.
void PageTextTest::boxesDoNotTakeControlCharacters_data()
{
    QTest::addColumn<QString>("box");
    for (const char *name : {"NName", "Weight", "StartDay", "VetList", "Prep1", "DR1i", "DR5m"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void PageTextTest::boxesDoNotTakeControlCharacters()
{
    QFETCH(QString, box);
    // The temporary database and scripted messages are created before the page opens. As locals
    // they are destroyed after the page.
    TempDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.error()));
    ScriptedMessages messages;
    std::unique_ptr<frmProtoNeo> page = frmProtoNeo::open();
    QVERIFY(page);
    QLineEdit *edit = page->findChild<QLineEdit *>(box);
    // A combo box has no QLineEdit of its own name. Its embedded line edit is used instead, and
    // QVERIFY(edit) fails if neither lookup finds one.
    if (!edit)
        if (auto *combo = page->findChild<QComboBox *>(box))
            edit = combo->lineEdit();
    QVERIFY(edit);
    edit->setText(QStringLiteral("7"));
    // Moving the cursor to the end without selecting means each insert appends instead of
    // replacing "7".
    edit->end(false);
    // As a paste or typing would put it in.
    edit->insert(QStringLiteral("\nWeight=999"));
    // The whole insert is rejected, not only the control character, so the text after the line
    // break never reaches the box.
    QCOMPARE(edit->text(), QStringLiteral("7"));
    edit->insert(QStringLiteral("\t"));
    QCOMPARE(edit->text(), QStringLiteral("7"));
    // An ordinary digit is still accepted, so the earlier rejections come from the box's filtering
    // and not from a read-only box.
    edit->insert(QStringLiteral("5"));
    QCOMPARE(edit->text(), QStringLiteral("75"));
}

QTEST_MAIN(PageTextTest)
#include "tst_page_text.moc"
