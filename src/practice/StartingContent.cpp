/*
 * Seeds a new database: one starting row each for Protocols and NeoProtocols, built column by
 * column from their layouts, then the conversions table from a fixed list. The first failure ends
 * the work and hands back the driver's message, so an empty result means every row went in.
 */
#include "StartingContent.h"

#include "TableLayout.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace practice {

namespace {

// Starting values for the two single rows; every other field starts empty (text) or 0.
QVariant startingValue(const QString &table, const FieldDef &def)
{
    // Both protocol layouts declare WtUnits, so both rows start in kilograms; this is checked
    // before the table-specific cases.
    if (def.name == QLatin1String("WtUnits"))
        return QStringLiteral("kg");
    if (table == QLatin1String("Protocols")) {
        // The latest time blood samples may be taken, and a morning start for the tests.
        if (def.name == QLatin1String("LastBloodsHr"))
            return 17.0;
        if (def.name == QLatin1String("StartHr"))
            return 9.0;
    }
    if (table == QLatin1String("NeoProtocols") && def.name == QLatin1String("StartDay0"))
        return QStringLiteral("Monday");
    // Any other non-text field, Integer included, starts as 0.0.
    return def.type == FieldType::Text ? QVariant(QString()) : QVariant(0.0);
}

// Lists every declared field in layout order with one placeholder each, so the bound values line
// up with the columns; returns the driver's message, or an empty string on success.
QString insertSingleRow(QSqlDatabase &db, const TableLayout &layout)
{
    QStringList columns;
    QStringList marks;
    for (const FieldDef &def : layout.fields) {
        columns << quoted(def.name);
        marks << QStringLiteral("?");
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(layout.table), columns.join(", "), marks.join(", ")));
    for (const FieldDef &def : layout.fields)
        query.addBindValue(startingValue(layout.table, def));
    return query.exec() ? QString() : query.lastError().text();
}

}  // namespace

// Built once on the first call and shared afterwards. As a worked row, Glucose at 5 mmol/l gives 5
// × 18.02 = 90.1 mg/dl through `factor`, and 90.1 × 0.05551 ≈ 5.0 back through `toSi`.
const QList<ConversionSeed> &startingConversions()
{
    // Factors from the usual published SI conversion tables for clinical chemistry,
    // endocrinology and haematology; `toSi` is the table's own factor in the other direction.
    static const QList<ConversionSeed> rows{
        // Clinical chemistry
        {"Albumin", "g/l", "g/dl", 0.1, 10.0},
        {"Ammonia (NH3)", "µmol/l", "µg/dl", 1.703, 0.5872},
        {"Bicarbonate (TCO2)", "mmol/l", "mEq/l", 1.0, 1.0},
        {"Bile acids", "µmol/l", "µg/ml", 0.4086, 2.447},
        {"Bilirubin (total)", "µmol/l", "mg/dl", 0.05848, 17.1},
        {"Calcium (ionised)", "mmol/l", "mg/dl", 4.008, 0.2495},
        {"Calcium (total)", "mmol/l", "mg/dl", 4.008, 0.2495},
        {"Chloride", "mmol/l", "mEq/l", 1.0, 1.0},
        {"Cholesterol", "mmol/l", "mg/dl", 38.67, 0.02586},
        {"Creatinine", "µmol/l", "mg/dl", 0.01131, 88.4},
        {"Globulin", "g/l", "g/dl", 0.1, 10.0},
        {"Glucose", "mmol/l", "mg/dl", 18.02, 0.05551},
        {"Iron", "µmol/l", "µg/dl", 5.585, 0.1791},
        {"Lactate", "mmol/l", "mg/dl", 9.008, 0.111},
        {"Magnesium", "mmol/l", "mg/dl", 2.431, 0.4114},
        {"Phosphate (inorganic)", "mmol/l", "mg/dl", 3.097, 0.3229},
        {"Potassium", "mmol/l", "mEq/l", 1.0, 1.0},
        {"Protein (total)", "g/l", "g/dl", 0.1, 10.0},
        {"Sodium", "mmol/l", "mEq/l", 1.0, 1.0},
        {"Triglycerides", "mmol/l", "mg/dl", 88.57, 0.01129},
        {"Urea (BUN)", "mmol/l", "mg/dl", 2.801, 0.357},
        {"Uric acid", "µmol/l", "mg/dl", 0.01681, 59.48},
        // Endocrinology
        {"ACTH", "pmol/l", "pg/ml", 4.541, 0.2202},
        {"Aldosterone", "pmol/l", "ng/dl", 0.03605, 27.74},
        {"Cortisol", "nmol/l", "µg/dl", 0.03625, 27.59},
        {"Folate", "nmol/l", "ng/ml", 0.4413, 2.266},
        {"Insulin", "pmol/l", "µU/ml", 0.144, 6.945},
        {"Oestradiol", "pmol/l", "pg/ml", 0.2724, 3.671},
        {"Progesterone", "nmol/l", "ng/ml", 0.3145, 3.18},
        {"T3 (total)", "nmol/l", "ng/dl", 65.1, 0.01536},
        {"T4 (free)", "pmol/l", "ng/dl", 0.0777, 12.87},
        {"T4 (total)", "nmol/l", "µg/dl", 0.0777, 12.87},
        {"Testosterone", "nmol/l", "ng/ml", 0.2884, 3.467},
        {"Vitamin B12 (cobalamin)", "pmol/l", "pg/ml", 1.355, 0.7378},
        // Haematology
        {"Fibrinogen", "g/l", "mg/dl", 100.0, 0.01},
        {"Haematocrit (PCV)", "l/l", "%", 100.0, 0.01},
        {"Haemoglobin", "g/l", "g/dl", 0.1, 10.0},
        {"MCHC", "g/l", "g/dl", 0.1, 10.0},
        {"Platelets", "x10^9/l", "x10^3/µl", 1.0, 1.0},
        {"Red cell count", "x10^12/l", "x10^6/µl", 1.0, 1.0},
        {"White cell count", "x10^9/l", "/µl", 1000.0, 0.001},
        // Therapeutic drug monitoring
        {"Digoxin", "nmol/l", "ng/ml", 0.781, 1.281},
        {"Phenobarbital", "µmol/l", "µg/ml", 0.2322, 4.306},
    };
    return rows;
}

QString insertStartingContent(QSqlDatabase &db)
{
    // Protocols first, then NeoProtocols; a failure in the first leaves the second untried.
    for (const TableLayout *layout : {&protocolsLayout(), &neoProtocolsLayout()}) {
        const QString problem = insertSingleRow(db, *layout);
        if (!problem.isEmpty())
            return problem;
    }
    QSqlQuery query(db);
    // Prepared once and run for each row; `toSi` is only in the list for checking the pair and is
    // never stored.
    query.prepare(
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, ?, ?, ?)")
            .arg(quoted("conversions"), quoted("ID"), quoted("Aspect"), quoted("SI"), quoted("GV"), quoted("Factor")));
    // Ids are numbered from 1 in list order, so Albumin gets 1 and each following entry one more.
    int id = 1;
    for (const ConversionSeed &row : startingConversions()) {
        query.addBindValue(id++);
        query.addBindValue(QString::fromUtf8(row.aspect));
        query.addBindValue(QString::fromUtf8(row.si));
        query.addBindValue(QString::fromUtf8(row.gravimetric));
        query.addBindValue(row.factor);
        // Stops at the first row the driver rejects; rows already inserted are not removed here.
        if (!query.exec())
            return query.lastError().text();
    }
    // Empty means success, the same convention as insertSingleRow.
    return QString();
}

}  // namespace practice
