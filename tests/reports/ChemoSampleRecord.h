#pragma once

// A chemotherapy row as the preview leaves it, shared by the sheet tests.

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace reports::testing {

inline const QStringList kChemoSheets{"CGL_1",        "CGL_2",        "CLL_1",
                                      "CLL_2",        "Lympho_1",     "Lympho_2",
                                      "MultiMyelo_1", "MultiMyelo_2", "MultiMyelo_2_Cat",
                                      "OSarc",        "ThyMam",       "HeadNeckCarc",
                                      "SoftTissSarc", "MCT"};

inline const QStringList kWeekFromThursday{"Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday"};

// A chemotherapy row as the preview leaves it: slot 1 to 5 hold different drugs and amounts, so
// a line that reads the wrong slot shows the wrong name or number.
inline QVariantMap sampleRecord()
{
    QVariantMap r;
    r["ProtoName"] = "Chronic Lymphocytic Leukaemia Ver 1 - Dog";
    r["Vet"] = "A. Vet";
    r["AnName"] = "Rex";
    r["Weight"] = 12.5;
    r["WtUnits"] = "kg";
    r["SA"] = 0.543;
    for (int d = 0; d < 7; ++d)
        r[QStringLiteral("StartDay%1").arg(d)] = kWeekFromThursday.at(d);
    const QStringList drugs{"Chlorambucil", "Prednisolone", "Vincristine", "Cyclophosphamide", "Asparginase"};
    const QList<double> preps{2, 5, 1, 20, 10000};
    const QList<double> ratesI{6, 40, 0.5, 2, 400};
    const QList<double> ratesM{3, 25, 0.7, 1, 0};
    // 0.8145 rounds half away from zero to 0.815, which the sheet prints with its third decimal.
    const QList<double> requiredI{1.629, 4.344, 0.2715, 1.25, 0.5};
    const QList<double> requiredM{0.8145, 1.25, 0.38, 0, 0};
    for (int s = 0; s < 5; ++s) {
        const QString n = QString::number(s + 1);
        r["Drug" + n] = drugs.at(s);
        r["Prep" + n] = preps.at(s);
        r["Dose Rate " + n + "i"] = ratesI.at(s);
        r["Dose Rate " + n + "m"] = ratesM.at(s);
        r["Required" + n + "i"] = requiredI.at(s);
        r["Required" + n + "m"] = requiredM.at(s);
    }
    r["Surgery"] = "Riverside Veterinary Surgery";
    r["Address 1"] = "1 High Street";
    r["Address 2"] = "Northtown";
    r["Tel No"] = "01234 567890";
    r["Fax No"] = "01234 567891";
    r["e-mail"] = "desk@riverside.example";
    return r;
}

}  // namespace reports::testing
