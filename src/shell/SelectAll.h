#pragma once

class QLineEdit;
class QComboBox;

namespace shell {

// Entry boxes select their whole text on receiving the focus, so that typing replaces the old
// value. Installing is done once per box; the box then behaves so for its lifetime.
void SelectAllText(QLineEdit *box);
void SelectAllCombo(QComboBox *box);

}  // namespace shell
