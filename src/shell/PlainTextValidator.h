#pragma once

#include <QValidator>

namespace shell {

// Keeps control characters (see ControlCharacters.h) out of a box as they are typed or pasted:
// text holding one is not taken at all.
class PlainTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit PlainTextValidator(QObject *parent = nullptr) : QValidator(parent) {}
    State validate(QString &input, int &pos) const override;
};

}  // namespace shell
