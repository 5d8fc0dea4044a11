// Every protocol code a page can store must reach a sheet, or stand on the explicit list of
// codes that have none yet; so a catalogue that gains codes (the endocrine tests) cannot leave
// one of them with a window that says "no sheet" at the patient's side.

#include "chemo/ChemoCatalogue.h"
#include "reports/engine/TemplateLoader.h"
#include "reports/sheets/SheetFamily.h"

#include <QSet>
#include <QtTest>

using namespace reports;

namespace {

// Codes with no sheet in the program: the soft tissue sarcoma protocol is not applicable to a
// cat, and its code has never had a sheet.
const QSet<QString> &codesWithoutSheet()
{
    static const QSet<QString> codes{"SoftTissCat"};
    return codes;
}

bool hasSheet(const QString &code)
{
    const SheetFamily *family = SheetFamily::ofCode(code);
    return family && TemplateLoader::builtInNames().contains(family->find(code)->templateName);
}

}  // namespace

class TestSheetCoverage : public QObject {
    Q_OBJECT

private slots:
    void everyStorableCodeHasASheetOrIsListed_data()
    {
        QTest::addColumn<QString>("code");
        QSet<QString> seen;
        const auto add = [&](const QString &code, const QString &where) {
            if (!code.isEmpty() && !seen.contains(code)) {
                seen.insert(code);
                QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(code, where))) << code;
            }
        };
        for (const chemo::ProtocolEntry &protocol : chemo::ChemoCatalogue::protocols()) {
            add(protocol.canine.code, QStringLiteral("chemotherapy page"));
            add(protocol.feline.code, QStringLiteral("chemotherapy page"));
        }
        for (const SheetFamily &family : SheetFamily::all())
            for (const CatalogueEntry &entry : family.codes)
                add(entry.code, family.name + QStringLiteral(" code table"));
    }

    void everyStorableCodeHasASheetOrIsListed()
    {
        QFETCH(QString, code);
        if (codesWithoutSheet().contains(code))
            QVERIFY2(!hasSheet(code), "has a sheet now: take it off the list of codes without one");
        else
            QVERIFY2(hasSheet(code), "no sheet, and not on the list of codes without one");
    }

    void theListNamesOnlyKnownCodes()
    {
        // A code on the list that no page or table knows is a misspelling hiding a gap.
        for (const QString &code : codesWithoutSheet()) {
            bool known = SheetFamily::ofCode(code) != nullptr;
            for (const chemo::ProtocolEntry &protocol : chemo::ChemoCatalogue::protocols())
                known = known || protocol.canine.code == code || protocol.feline.code == code;
            QVERIFY2(known, qPrintable(code));
        }
    }
};

QTEST_GUILESS_MAIN(TestSheetCoverage)
#include "tst_sheet_coverage.moc"
