#pragma once

#include <QString>

namespace shell {

// What the disclaimer says and what its stored setting means. The setting is "1" when the
// disclaimer is shown at every start and "0" once the user has agreed for good.
namespace DisclaimerRules {

enum class FirstWindow { Disclaimer, Main };

// The disclaimer's text, joined from its pieces as it has always read.
QString text();

// Which window the start leads to. Only "0" skips the disclaimer: any other stored value, a
// hand-edited or damaged one included, shows it, since a start that showed neither window would
// end the program without a word.
FirstWindow firstWindow(const QString &storedSetting);

// The value I Agree and OK store for the state of the check box "Do not show at start up…".
QString settingFor(bool agreeEachTime);

// The check box in review mode reflects the value read at start-up.
bool agreeEachTimeFor(const QString &settingReadAtStart);

}  // namespace DisclaimerRules

}  // namespace shell
