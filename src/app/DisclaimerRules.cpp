/*
 * Holds the disclaimer text and the meaning of the stored "Disclaimer" option, both for the first
 * window of a start and for the review check box.
 */
#include "app/DisclaimerRules.h"

#include <QStringList>

namespace shell::DisclaimerRules {

QString text()
{
    // The pieces carry their own leading spaces and are joined with no separator, so only these
    // "\r\n" entries break the lines.
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringList{QStringLiteral("Every effort has been made to make this software"),
                       QStringLiteral(" as useful and as accurate as possible."),
                       lineBreak,
                       QStringLiteral(" The protocols and calculators it provides"),
                       QStringLiteral(" are based upon established research in veterinary medicine,"),
                       QStringLiteral(" and are not of our invention. It is the clinician's ULTIMATE "),
                       QStringLiteral(" responsibility to check that all entered data is correct and that all"),
                       QStringLiteral(" dose rates and preparations are in acordance with their wishes."),
                       lineBreak,
                       QStringLiteral(" Click on 'I Agree' if you wish to use this program within these"),
                       QStringLiteral(" terms, or upon 'Exit' if not.")}
        .join(QString());
}

FirstWindow firstWindow(const QString &storedSetting)
{
    // Only an exact "0" matches, so "0 " or "00" still leads to the disclaimer.
    return storedSetting == QLatin1String("0") ? FirstWindow::Main : FirstWindow::Disclaimer;
}

QString settingFor(bool agreeEachTime)
{
    // A ticked box ("agree each time") stores "0", which firstWindow reads as skipping the
    // disclaimer.
    return agreeEachTime ? QStringLiteral("0") : QStringLiteral("1");
}

bool agreeEachTimeFor(const QString &settingReadAtStart)
{
    return settingReadAtStart == QLatin1String("0");
}

}  // namespace shell::DisclaimerRules
