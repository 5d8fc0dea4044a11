#pragma once

#include "EndocrineInputs.h"
#include "practice/Database.h"
#include "shell/Messages.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace endocrine {

// Input the preview will not go on with: the message and the objectName of the control to focus.
struct Refusal {
    QString message;
    QString focusControl;
};

// Something to put to the user before storing: OK goes on, Cancel returns to `focusControl`.
struct PreviewWarning {
    enum class Kind { Weight, LateFinish };
    Kind kind = Kind::Weight;
    QString text;
    QString focusControl;
};

// What Preview Report would do with the page as it stands, worked out without a database: the
// warnings to ask in order, then either the species bar or the record to store.
struct Composition {
    QList<PreviewWarning> warnings;
    QString barredMessage;  // not empty: this test is not for this species and nothing is stored
    shell::MsgIcon barredIcon = shell::MsgIcon::None;
    QString code;                  // CurrentReportCode for the record
    practice::FieldValues values;  // the Protocols fields in writing order
    float required = 0.0f;

    bool barred() const { return !barredMessage.isEmpty(); }
};

class EndocrineRecord {
public:
    static QString noTestMessage();
    static QString weightMessage();
    static QString preparationMessage();

    // Above these a weight is asked about before it goes on a sheet.
    static constexpr double largestUsualDogWeight = 100.0;
    static constexpr double largestUsualCatWeight = 15.0;

    // Checks in the order the page has always checked: a test is chosen, then the weight and the
    // preparation, then the texts and the start time; the warnings then come in the order
    // weight, finish time; the species bar last.
    static std::variant<Composition, Refusal> compose(const PageInputs &page);

    // The one reading of a number box, shared with the page's lost-focus checks.
    static double readNumber(const QString &text);
    // The first text box holding a control character, or an empty string.
    static QString controlWithControlCharacter(const PageInputs &page);

    // What an empty name or vet becomes.
    static QString nameOrDefault(const QString &name);
    static QString vetOrDefault(const QString &vet);
};

}  // namespace endocrine
