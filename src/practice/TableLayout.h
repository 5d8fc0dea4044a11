#pragma once

#include <QList>
#include <QString>

namespace practice {

enum class FieldType { Text, Number, Integer };

// One column of a table as the program knows it. `maxChars` is the most characters a text
// field holds (0 for numbers); the sheets' field definitions add one terminating character.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int maxChars = 0;
};

// The declared layout of one table: the single source for creating the schema, for checking a
// row before it is written, and for the field definitions the sheets bind to.
struct TableLayout {
    QString table;
    QList<FieldDef> fields;

    const FieldDef *field(const QString &name) const;
    bool hasField(const QString &name) const { return field(name) != nullptr; }
    QStringList fieldNames() const;
};

const TableLayout &protocolsLayout();     // endocrine test record + practice details + bloods time
const TableLayout &neoProtocolsLayout();  // chemotherapy record + practice details
const TableLayout &vetsLayout();
const TableLayout &conversionsLayout();
const QList<const TableLayout *> &allLayouts();

// Field names of the chemotherapy record that go by drug row (1 to kDrugRows), phase ('i'
// induction, 'm' maintenance) or day of the week (0 to 6). Every place that builds such a name
// uses these, so the table, the dose computation and the sheets cannot disagree.
constexpr int kDrugRows = 5;
QString drugField(int row);                   // "Drug1"
QString doseRateField(int row, QChar phase);  // "Dose Rate 1i"
QString prepField(int row);                   // "Prep1"
QString requiredField(int row, QChar phase);  // "Required1i"
QString startDayField(int day);               // "StartDay0"

// The six practice-detail fields that exist in both protocol rows.
const QStringList &practiceDetailFields();

// Identifiers have blanks and hyphens, so every statement quotes them.
QString quoted(const QString &identifier);

}  // namespace practice
