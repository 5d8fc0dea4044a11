#pragma once

#include "PageInputs.h"
#include "PreviewOutcome.h"
#include "practice/Database.h"

#include <QString>
#include <QStringList>
#include <variant>

namespace chemo {

// The record a preview would store: the report code and the field values in writing order.
struct ComposedRecord {
    QString code;
    practice::FieldValues values;
};

// Turns what the chemotherapy page shows into the fields of the NeoProtocols row, after the
// checks that keep a wrong or stale figure off a patient's sheet.
class ChemoRecord {
public:
    // Texts of the messages, as the user sees them.
    static QString noProtocolMessage();
    static QString weightMessage();
    static QString strengthMessage();

    // Either the record to store or the refusal (message and control to focus). Touches no
    // database: the caller writes the values.
    static std::variant<ComposedRecord, PreviewOutcome> compose(const PageInputs &page);

    // The record names ("ProtoName") a preview stores under the report code `code`; empty for a
    // code no preview produces.
    static QStringList protocolNamesOf(const QString &code);

private:
    static PreviewOutcome refusal(const QString &message, const QString &focusControl = QString());
    static QString checkLengths(const PageInputs &page, const std::array<QString, 7> &days, QString *focusControl);
};

}  // namespace chemo
