#pragma once

#include <QValidator>

namespace endocrine {

// Lets no control character (line breaks, tabs, NUL and the rest below U+0020, and U+007F) into
// a box, whether typed or pasted; they have no place on a sheet or in the record.
class ControlCharacterValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};

}  // namespace endocrine
