/*
 * Holds the table of sheet families and the lookups over it. makeFamilies() builds one SheetFamily
 * per ReportFamily value, each with its data source, record accessor, code table, window names,
 * resource initialiser and optional flow vocabulary or shape installer; all() builds it once on
 * first use. of(), ofCode() and ofRecordFamily() scan that table in order, and a family's table
 * and field names are read through its record() accessor.
 */
#include "reports/sheets/SheetFamily.h"

#include "reports/engine/TemplateVocabulary.h"
#include "reports/sheets/chemo/ChemoFlowBuilder.h"
#include "reports/sheets/endocrine/EndocrineShapes.h"

#include "practice/PreviewHistory.h"
#include "practice/TableLayout.h"

// Each family's templates, furniture and texts are resources of this static library; nothing
// else refers to them, so the linker would leave them out without these.
static void initChemotherapyResources()
{
    // The argument is the base name of the resource collection; the call sits outside namespace
    // reports, as Q_INIT_RESOURCE requires.
    Q_INIT_RESOURCE(chemo);
}

static void initEndocrineResources()
{
    Q_INIT_RESOURCE(endocrine);
}

namespace reports {

namespace {

// clang-format off
QList<SheetFamily> makeFamilies()
{
    // Fields follow SheetFamily's declaration order: key, name, data source, record accessor,
    // codes, window name, initial caption, resource initialiser, flow vocabulary, shape installer.
    // Chemotherapy has a flow vocabulary and no shapes; Endocrine has an empty flow vocabulary and
    // EndocrineShapes::install. Several codes share one template, such as the dog and cat
    // variants, while each code keeps its own caption.
    return {
        {ReportFamily::Chemotherapy, QStringLiteral("chemo"), QStringLiteral("ProtoNeoDataHolders"),
         &practice::PreviewFamily::chemotherapy,
        {
            {"CLLDog1", "CLL_1", "Chronic Lymphocytic Leukaemia Ver 1 - Dog"},
            {"CLLCat1", "CLL_1", "Chronic Lymphocytic Leukaemia Ver 1 - Cat"},
            {"CLLDog2", "CLL_2", "Chronic Lymphocytic Leukaemia Ver 2 - Dog"},
            {"CLLCat2", "CLL_2", "Chronic Lymphocytic Leukaemia Ver 2 - Cat"},
            {"CGLDog1", "CGL_1", "Chronic Granulocytic Leukaemia Ver 1 - Dog"},
            {"CGLCat1", "CGL_1", "Chronic Granulocytic Leukaemia Ver 1 - Cat"},
            {"CGLDog2", "CGL_2", "Chronic Granulocytic Leukaemia Ver 2 - Dog"},
            {"CGLCat2", "CGL_2", "Chronic Granulocytic Leukaemia Ver 2 - Cat"},
            {"LymphoDog1", "Lympho_1", "Lymphosarcoma Ver 1 - Dog"},
            {"LymphoCat1", "Lympho_1", "Lymphosarcoma Ver 1 - Cat"},
            {"LymphoDog2", "Lympho_2", "Lymphosarcoma Wisconsin-Madison - Dog"},
            {"LymphoCat2", "Lympho_2", "Lymphosarcoma Ver 2 - Cat"},
            {"MMDog1", "MultiMyelo_1", "Multiple Myeloma Ver 1 - Dog"},
            {"MMCat1", "MultiMyelo_1", "Multiple Myeloma Ver 1 - Cat"},
            {"MMDog2", "MultiMyelo_2", "Multiple Myeloma Ver 2 - Dog"},
            {"MMCat2", "MultiMyelo_2_Cat", "Multiple Myeloma Ver 2 - Cat"},
            {"OSarc", "OSarc", "Osteosarcoma (Adjunct) - Dog"},
            {"ThyMam", "ThyMam", "Thyroid and Mammary carcinoma"},
            {"HeadNeckCarc", "HeadNeckCarc", "Head and Neck carcinoma - Cat"},
            {"SoftTissDog", "SoftTissSarc", "Soft Tissue Sarcoma - Dog"},
            {"MCT", "MCT", "Mast Cell Tumour - Dog"},
        },
         QStringLiteral("frmProtoNeoRep"), QStringLiteral("Host for All Neoplastic Protocols"),
         &initChemotherapyResources, &ChemoFlowBuilder::vocabulary, nullptr},
        {ReportFamily::Endocrine, QStringLiteral("endocrine"), QStringLiteral("ProtoTestDataHolders"),
         &practice::PreviewFamily::endocrine,
        {
            {"LDDSCat", "LDDS_Test", "Low Dose Dex Screening Test - Cat"},
            {"LDDSDog", "LDDS_Test", "Low Dose Dex Screening Test - Dog"},
            {"HDDSCat", "HDDS", "High Dose Dex suppression Test - Cat"},
            {"HDDSDog", "HDDS", "High Dose Dex suppression Test - Dog"},
            {"ACTHSynCat", "ACTHSyn_Cat", "ACTH Stimulation Test - Cat"},
            {"ACTHSynDog", "ACTHSyn_Dog", "ACTH Stimulation Test - Dog"},
            {"ACTHGel_Dog", "ACTHGel_Dog", "ACTH (Gel) Stimulation Test - Dog"},
            {"TSHCat", "TSH_Cat", "TSH Stimulation Test - Cat"},
            {"TSHDog", "TSH_Dog", "TSH Stimulation Test - Dog"},
            {"TRHCat", "TRH_Cat", "TRH Stimulation Test - Cat"},
            {"TRHDog", "TRH_Dog", "TRH Stimulation Test - Dog"},
            {"T4Sup", "T4_Sup", "Thyroid suppression Test - Cat"},
            {"GHStimX", "GH_StimX", "Growth Hormone: Xylazine Stimulation Test"},
            {"GHStimC", "GH_StimC", "Growth Hormone: Clonidine Stimulation Test"},
            {"SecretinDog", "Secretin", "Secretin Stimulation Test"},
            {"CalChall", "CalChall", "Calcium Challenge Test"},
            {"GnRH", "GN_RH", "Gonadotrophen Releasing Hormone Stimulation Test"},
            {"HCG_Stim", "HCG_Stim", "HCG Stimulation Test"},
            {"WaterDep_Dog", "WaterDep_Dog", "Modified Water Deprivation Test - Dog"},
            {"WaterDep_Cat", "WaterDep_Cat", "Modified Water Deprivation Test - Cat"},
        },
         QStringLiteral("frmProtoTestsRep"), QStringLiteral("Host for All Test Protocols"),
         &initEndocrineResources, {}, &EndocrineShapes::install},
    };
}
// clang-format on

}  // namespace

std::optional<CatalogueEntry> SheetFamily::find(const QString &code) const
{
    // An empty code is refused before the scan, so an empty entry code could never match.
    if (code.isEmpty())
        return std::nullopt;
    // Linear scan in table order; the first exact, case-sensitive match is returned as a copy.
    for (const CatalogueEntry &entry : codes)
        if (entry.code.compare(code, Qt::CaseSensitive) == 0)
            return entry;
    return std::nullopt;
}

const practice::TableLayout &SheetFamily::table() const
{
    // Dereferences the layout pointer held by the family's preview record.
    return *record().layout;
}

QString SheetFamily::protocolField() const
{
    return record().protocolField;
}

QString SheetFamily::patientField() const
{
    return record().patientField;
}

const QList<SheetFamily> &SheetFamily::all()
{
    // Built on the first call, with thread-safe initialisation of the local static, and never
    // rebuilt, so references and pointers returned by the lookups stay valid.
    static const QList<SheetFamily> families = makeFamilies();
    return families;
}

const SheetFamily &SheetFamily::of(ReportFamily key)
{
    // Each ReportFamily value has a row in makeFamilies(), so this loop returns before reaching
    // Q_UNREACHABLE.
    for (const SheetFamily &family : all())
        if (family.key == key)
            return family;
    Q_UNREACHABLE();
}

const SheetFamily *SheetFamily::ofCode(const QString &code)
{
    // Families are tried in table order through find(), so an empty code gives nullptr.
    for (const SheetFamily &family : all())
        if (family.find(code))
            return &family;
    return nullptr;
}

const SheetFamily *SheetFamily::ofRecordFamily(const QString &name)
{
    // Matches the name the preview history uses for the family, which can differ from the family's
    // own name field.
    for (const SheetFamily &family : all())
        if (family.record().name == name)
            return &family;
    return nullptr;
}

}  // namespace reports
