/*
 * Checks the static catalogue that maps a protocol code to its report family, sheet template and
 * window caption, and that gives each family its table, data source, layout, window name and
 * initial caption. Data-driven rows feed lookup and unknownCodes, which both query the same code
 * through ReportCatalogue::find and familyOf. The other tests walk ReportCatalogue::entries for
 * each family to prove that the two code tables are disjoint and that the template names in use
 * match an expected set. The tests only read the catalogue, so they run in any order and need no
 * widgets.
 */
#include "practice/TableLayout.h"
#include "reports/sheets/ReportCatalogue.h"

#include <QSet>
#include <QtTest>

using reports::CatalogueEntry;
using reports::ReportCatalogue;
using reports::ReportFamily;

// Registers ReportFamily with the meta-type system so that it can be a QTest column type and be
// read back with QFETCH; addColumn<ReportFamily> does not compile without it.
Q_DECLARE_METATYPE(reports::ReportFamily)

class TestReportCatalogue : public QObject {
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void unknownCodes_data();
    void unknownCodes();
    void codesBelongToOneFamilyOnly();
    void everyTemplateOfAFamilyIsReachable_data();
    void everyTemplateOfAFamilyIsReachable();
    void familyRecord();
};

// Each row names a code together with the family, template and caption that the catalogue must
// hold for it. Several codes share one template while keeping their own captions: LymphoDog2 and
// LymphoCat2 both open Lympho_2. The caption therefore follows the code, not the sheet.
void TestReportCatalogue::lookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<ReportFamily>("family");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("caption");

    const auto chemo = ReportFamily::Chemotherapy;
    const auto endo = ReportFamily::Endocrine;
    QTest::newRow("CLLDog1") << "CLLDog1" << chemo << "CLL_1"
                             << "Chronic Lymphocytic Leukaemia Ver 1 - Dog";
    QTest::newRow("CLLCat2") << "CLLCat2" << chemo << "CLL_2"
                             << "Chronic Lymphocytic Leukaemia Ver 2 - Cat";
    QTest::newRow("CGLCat1") << "CGLCat1" << chemo << "CGL_1"
                             << "Chronic Granulocytic Leukaemia Ver 1 - Cat";
    QTest::newRow("CGLDog2") << "CGLDog2" << chemo << "CGL_2"
                             << "Chronic Granulocytic Leukaemia Ver 2 - Dog";
    // The row name differs from the code. This caption carries a protocol name where its sibling
    // rows carry a "Ver N" label.
    QTest::newRow("LymphoDog2 named after its protocol") << "LymphoDog2" << chemo << "Lympho_2"
                                                         << "Lymphosarcoma Wisconsin-Madison - Dog";
    QTest::newRow("LymphoCat2") << "LymphoCat2" << chemo << "Lympho_2"
                                << "Lymphosarcoma Ver 2 - Cat";
    // Protocol 6 is the one chemotherapy protocol with a sheet per species.
    QTest::newRow("MMDog2 dog sheet") << "MMDog2" << chemo << "MultiMyelo_2"
                                      << "Multiple Myeloma Ver 2 - Dog";
    QTest::newRow("MMCat2 cat sheet") << "MMCat2" << chemo << "MultiMyelo_2_Cat"
                                      << "Multiple Myeloma Ver 2 - Cat";
    // Unlike MMCat2 above, version 1 for the cat keeps the shared MultiMyelo_1 sheet, so the
    // species split applies to version 2 only.
    QTest::newRow("MMCat1 shared sheet") << "MMCat1" << chemo << "MultiMyelo_1"
                                         << "Multiple Myeloma Ver 1 - Cat";
    QTest::newRow("ThyMam no species") << "ThyMam" << chemo << "ThyMam"
                                       << "Thyroid and Mammary carcinoma";
    QTest::newRow("HeadNeckCarc") << "HeadNeckCarc" << chemo << "HeadNeckCarc"
                                  << "Head and Neck carcinoma - Cat";
    QTest::newRow("OSarc") << "OSarc" << chemo << "OSarc"
                           << "Osteosarcoma (Adjunct) - Dog";
    // There is a dog code only; the cat spelling SoftTissCat appears among the unknown codes
    // below.
    QTest::newRow("SoftTissDog") << "SoftTissDog" << chemo << "SoftTissSarc"
                                 << "Soft Tissue Sarcoma - Dog";
    QTest::newRow("MCT") << "MCT" << chemo << "MCT"
                         << "Mast Cell Tumour - Dog";

    QTest::newRow("LDDSCat") << "LDDSCat" << endo << "LDDS_Test"
                             << "Low Dose Dex Screening Test - Cat";
    QTest::newRow("HDDSDog") << "HDDSDog" << endo << "HDDS"
                             << "High Dose Dex suppression Test - Dog";
    QTest::newRow("ACTHSynCat") << "ACTHSynCat" << endo << "ACTHSyn_Cat"
                                << "ACTH Stimulation Test - Cat";
    QTest::newRow("ACTHSynDog") << "ACTHSynDog" << endo << "ACTHSyn_Dog"
                                << "ACTH Stimulation Test - Dog";
    QTest::newRow("ACTHGel_Dog") << "ACTHGel_Dog" << endo << "ACTHGel_Dog"
                                 << "ACTH (Gel) Stimulation Test - Dog";
    QTest::newRow("TSHCat") << "TSHCat" << endo << "TSH_Cat"
                            << "TSH Stimulation Test - Cat";
    QTest::newRow("TRHDog") << "TRHDog" << endo << "TRH_Dog"
                            << "TRH Stimulation Test - Dog";
    QTest::newRow("T4Sup") << "T4Sup" << endo << "T4_Sup"
                           << "Thyroid suppression Test - Cat";
    QTest::newRow("GHStimX") << "GHStimX" << endo << "GH_StimX"
                             << "Growth Hormone: Xylazine Stimulation Test";
    QTest::newRow("GHStimC") << "GHStimC" << endo << "GH_StimC"
                             << "Growth Hormone: Clonidine Stimulation Test";
    QTest::newRow("SecretinDog") << "SecretinDog" << endo << "Secretin"
                                 << "Secretin Stimulation Test";
    QTest::newRow("CalChall") << "CalChall" << endo << "CalChall"
                              << "Calcium Challenge Test";
    // The code GnRH and the template GN_RH are spelled differently. GN_RH is also listed below as
    // a string that must not work as a code.
    QTest::newRow("GnRH spelled as the program spells it") << "GnRH" << endo << "GN_RH"
                                                           << "Gonadotrophen Releasing Hormone Stimulation Test";
    QTest::newRow("HCG_Stim") << "HCG_Stim" << endo << "HCG_Stim"
                              << "HCG Stimulation Test";
    QTest::newRow("WaterDep_Dog") << "WaterDep_Dog" << endo << "WaterDep_Dog"
                                  << "Modified Water Deprivation Test - Dog";
    QTest::newRow("WaterDep_Cat") << "WaterDep_Cat" << endo << "WaterDep_Cat"
                                  << "Modified Water Deprivation Test - Cat";
}

// find is given the row's own family and must return an entry whose code echoes the input.
// familyOf must then reach the same family without being told it. A code filed under the wrong
// family fails both halves.
void TestReportCatalogue::lookup()
{
    QFETCH(QString, code);
    QFETCH(ReportFamily, family);
    QFETCH(QString, templateName);
    QFETCH(QString, caption);

    const std::optional<CatalogueEntry> entry = ReportCatalogue::find(family, code);
    QVERIFY(entry.has_value());
    QCOMPARE(entry->code, code);
    QCOMPARE(entry->templateName, templateName);
    QCOMPARE(entry->caption, caption);
    QCOMPARE(ReportCatalogue::familyOf(code), std::optional<ReportFamily>(family));
}

// Lookups match exactly. There is no case folding, no trimming of blanks and no prefix matching,
// and a template name is not accepted in place of a code. The empty string is rejected as well.
void TestReportCatalogue::unknownCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << "";
    QTest::newRow("no soft tissue sheet for cats") << "SoftTissCat";
    QTest::newRow("case matters") << "clldog1";
    QTest::newRow("case matters, endocrine") << "lddscat";
    QTest::newRow("trailing blank") << "MCT ";
    QTest::newRow("leading blank") << " MCT";
    QTest::newRow("prefix of a code") << "CLLDog";
    QTest::newRow("template name is not a code") << "CLL_1";
    QTest::newRow("template name is not a code, endocrine") << "GN_RH";
}

// Each string is tried in both families and through familyOf, so a row passes only when neither
// table holds it.
void TestReportCatalogue::unknownCodes()
{
    QFETCH(QString, code);
    QVERIFY(!ReportCatalogue::find(ReportFamily::Chemotherapy, code));
    QVERIFY(!ReportCatalogue::find(ReportFamily::Endocrine, code));
    QVERIFY(!ReportCatalogue::familyOf(code));
}

// The codes are gathered into sets, so a code listed twice within one family shrinks the set below
// the expected count of 21 or 20 and fails the count. A code listed in both families is then
// caught by intersects.
void TestReportCatalogue::codesBelongToOneFamilyOnly()
{
    // A code in both tables would put one family's record under the other's sheet.
    QSet<QString> chemoCodes;
    for (const CatalogueEntry &entry : ReportCatalogue::entries(ReportFamily::Chemotherapy))
        chemoCodes.insert(entry.code);
    QCOMPARE(chemoCodes.size(), 21);
    QSet<QString> endoCodes;
    for (const CatalogueEntry &entry : ReportCatalogue::entries(ReportFamily::Endocrine))
        endoCodes.insert(entry.code);
    QCOMPARE(endoCodes.size(), 20);
    QVERIFY(!chemoCodes.intersects(endoCodes));
    // These direct lookups show that find keys on the family it is given: a code that exists in
    // the other family still yields nothing.
    QVERIFY(!ReportCatalogue::find(ReportFamily::Endocrine, "MCT"));
    QVERIFY(!ReportCatalogue::find(ReportFamily::Chemotherapy, "LDDSCat"));
}

// Chemotherapy expects 14 template names for its 21 codes and endocrine expects 18 for its 20, so
// some codes share a sheet. The endocrine list includes TRH_Cat and TSH_Dog, which no lookup row
// above exercises.
void TestReportCatalogue::everyTemplateOfAFamilyIsReachable_data()
{
    QTest::addColumn<ReportFamily>("family");
    QTest::addColumn<QStringList>("templates");
    QTest::newRow("chemotherapy")
        << ReportFamily::Chemotherapy
        << QStringList{"CGL_1",        "CGL_2", "CLL_1",        "CLL_2",        "HeadNeckCarc",     "Lympho_1",
                       "Lympho_2",     "MCT",   "MultiMyelo_1", "MultiMyelo_2", "MultiMyelo_2_Cat", "OSarc",
                       "SoftTissSarc", "ThyMam"};
    QTest::newRow("endocrine") << ReportFamily::Endocrine
                               << QStringList{"ACTHSyn_Cat", "ACTHSyn_Dog",  "ACTHGel_Dog", "CalChall", "GH_StimX",
                                              "GH_StimC",    "GN_RH",        "HCG_Stim",    "HDDS",     "LDDS_Test",
                                              "Secretin",    "T4_Sup",       "TRH_Cat",     "TRH_Dog",  "TSH_Cat",
                                              "TSH_Dog",     "WaterDep_Cat", "WaterDep_Dog"};
}

// The comparison is between sets, so the order and any repeats in entries() do not matter. Any
// template that is listed but reached by no code, or reached but not listed, fails the test.
void TestReportCatalogue::everyTemplateOfAFamilyIsReachable()
{
    QFETCH(ReportFamily, family);
    QFETCH(QStringList, templates);
    QSet<QString> used;
    for (const CatalogueEntry &entry : ReportCatalogue::entries(family))
        used.insert(entry.templateName);
    QCOMPARE(used, QSet<QString>(templates.begin(), templates.end()));
}

// Layouts are compared by address. The catalogue must therefore hand back the very objects
// returned by practice::neoProtocolsLayout and protocolsLayout, not copies of them.
void TestReportCatalogue::familyRecord()
{
    QCOMPARE(ReportCatalogue::tableName(ReportFamily::Chemotherapy), QString("NeoProtocols"));
    QCOMPARE(ReportCatalogue::tableName(ReportFamily::Endocrine), QString("Protocols"));
    QCOMPARE(ReportCatalogue::dataSourceName(ReportFamily::Chemotherapy), QString("ProtoNeoDataHolders"));
    QCOMPARE(ReportCatalogue::dataSourceName(ReportFamily::Endocrine), QString("ProtoTestDataHolders"));
    QCOMPARE(&ReportCatalogue::layout(ReportFamily::Chemotherapy), &practice::neoProtocolsLayout());
    QCOMPARE(&ReportCatalogue::layout(ReportFamily::Endocrine), &practice::protocolsLayout());
    QCOMPARE(ReportCatalogue::windowName(ReportFamily::Chemotherapy), QString("frmProtoNeoRep"));
    QCOMPARE(ReportCatalogue::windowName(ReportFamily::Endocrine), QString("frmProtoTestsRep"));
    QCOMPARE(ReportCatalogue::initialCaption(ReportFamily::Chemotherapy), QString("Host for All Neoplastic Protocols"));
    QCOMPARE(ReportCatalogue::initialCaption(ReportFamily::Endocrine), QString("Host for All Test Protocols"));
}

// The catalogue needs no widgets, so the runner builds no QApplication. The moc include supplies
// the meta-object code for the Q_OBJECT class declared in this source file.
QTEST_GUILESS_MAIN(TestReportCatalogue)
#include "tst_report_catalogue.moc"
