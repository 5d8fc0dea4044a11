/*
 * Builds each table's declared column list once, on first use, and hands out the shared instances;
 * the order set here is the order the starting rows are inserted in. Chemotherapy field names are
 * made only by the name helpers here, so every caller spells them alike, and identifiers are
 * quoted for SQL because they contain blanks and hyphens.
 */
#include "TableLayout.h"

namespace practice {

namespace {

// Text fields carry their character limit; numbers get 0, which marks no limit.
FieldDef text(const QString &name, int maxChars)
{
    return {name, FieldType::Text, maxChars};
}
FieldDef number(const QString &name)
{
    return {name, FieldType::Number, 0};
}

QList<FieldDef> practiceDetails()
{
    QList<FieldDef> fields;
    for (const QString &name : practiceDetailFields())
        fields << text(name, 50);
    return fields;
}

TableLayout makeProtocols()
{
    TableLayout layout{QStringLiteral("Protocols"), {}};
    // Eight record fields, then the six practice details, then the four bloods-time fields:
    // eighteen columns in all.
    layout.fields << text("Name", 50) << number("Weight") << number("StartTime") << number("Prep") << number("Required")
                  << text("Vet", 50) << text("WtUnits", 2) << text("Test", 50);
    layout.fields << practiceDetails();
    layout.fields << number("StartHr") << number("StartMin") << number("LastBloodsHr") << number("LastBloodsMin");
    return layout;
}

TableLayout makeNeoProtocols()
{
    TableLayout layout{QStringLiteral("NeoProtocols"), {}};
    layout.fields << text("ProtoName", 50) << text("Vet", 50) << text("AnName", 50) << number("Weight")
                  << text("WtUnits", 2) << number("SA");
    // StartDay0 to StartDay6, ten characters each.
    for (int day = 0; day < 7; ++day)
        layout.fields << text(startDayField(day), 10);
    for (int row = 1; row <= kDrugRows; ++row)
        layout.fields << text(drugField(row), 20);
    // All five induction rows come before the five maintenance rows: Dose Rate 1i to 5i, then 1m
    // to 5m. With the practice details the layout ends at 49 columns.
    for (QChar phase : {u'i', u'm'})
        for (int row = 1; row <= kDrugRows; ++row)
            layout.fields << number(doseRateField(row, phase));
    for (int row = 1; row <= kDrugRows; ++row)
        layout.fields << number(prepField(row));
    for (QChar phase : {u'i', u'm'})
        for (int row = 1; row <= kDrugRows; ++row)
            layout.fields << number(requiredField(row, phase));
    layout.fields << practiceDetails();
    return layout;
}

TableLayout makeVets()
{
    return TableLayout{QStringLiteral("Vets"), {text("Name", 50)}};
}

TableLayout makeConversions()
{
    // The converter reads the factor by position: it must stay the fifth column.
    return TableLayout{
        QStringLiteral("conversions"),
        {{"ID", FieldType::Integer, 0}, text("Aspect", 50), text("SI", 20), text("GV", 20), number("Factor")}};
}

}  // namespace

QString drugField(int row)
{
    return QStringLiteral("Drug%1").arg(row);
}

QString doseRateField(int row, QChar phase)
{
    // Row and phase follow with no blank between them: (2, 'm') gives "Dose Rate 2m".
    return QStringLiteral("Dose Rate %1%2").arg(row).arg(phase);
}

QString prepField(int row)
{
    return QStringLiteral("Prep%1").arg(row);
}

QString requiredField(int row, QChar phase)
{
    return QStringLiteral("Required%1%2").arg(row).arg(phase);
}

QString startDayField(int day)
{
    return QStringLiteral("StartDay%1").arg(day);
}

// Exact, case-sensitive match on the first field of that name. The pointer stays valid as long as
// the layout, which for the four shared layouts is the whole run.
const FieldDef *TableLayout::field(const QString &name) const
{
    for (const FieldDef &def : fields)
        if (def.name == name)
            return &def;
    return nullptr;
}

QStringList TableLayout::fieldNames() const
{
    QStringList names;
    for (const FieldDef &def : fields)
        names << def.name;
    return names;
}

const TableLayout &protocolsLayout()
{
    // Built on the first call and kept; C++ runs that first initialisation once, even across
    // threads.
    static const TableLayout layout = makeProtocols();
    return layout;
}

const TableLayout &neoProtocolsLayout()
{
    static const TableLayout layout = makeNeoProtocols();
    return layout;
}

const TableLayout &vetsLayout()
{
    static const TableLayout layout = makeVets();
    return layout;
}

const TableLayout &conversionsLayout()
{
    static const TableLayout layout = makeConversions();
    return layout;
}

const QList<const TableLayout *> &allLayouts()
{
    // In a fixed order: Protocols, NeoProtocols, Vets, conversions.
    static const QList<const TableLayout *> layouts{&protocolsLayout(), &neoProtocolsLayout(), &vetsLayout(),
                                                    &conversionsLayout()};
    return layouts;
}

const QStringList &practiceDetailFields()
{
    static const QStringList names{"Surgery", "Address 1", "Address 2", "Tel No", "Fax No", "e-mail"};
    return names;
}

QString quoted(const QString &identifier)
{
    QString escaped = identifier;
    // Doubling an embedded quote keeps it inside the identifier: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace practice
