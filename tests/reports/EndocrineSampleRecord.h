#pragma once

// An endocrine test row as the endocrine page leaves it, shared by the sheet tests: a 3 kg dog
// whose low-dose dexamethasone amount is a few thousandths of a millilitre.

#include <QStringList>
#include <QVariantMap>

namespace reports::testing {

inline const QStringList kEndocrineSheets{"LDDS_Test", "HDDS",         "ACTHSyn_Dog", "ACTHSyn_Cat", "ACTHGel_Dog",
                                          "TSH_Dog",   "TSH_Cat",      "TRH_Dog",     "TRH_Cat",     "T4_Sup",
                                          "GH_StimX",  "GH_StimC",     "Secretin",    "CalChall",    "GN_RH",
                                          "HCG_Stim",  "WaterDep_Dog", "WaterDep_Cat"};

inline QVariantMap endocrineSampleRecord()
{
    return {{"Name", "Pepper Smith"},
            {"Weight", 3.0},
            {"StartTime", 0.0},
            {"Prep", 4.0},
            {"Required", 0.0075},
            {"Vet", "J. Harrow"},
            {"WtUnits", "kg"},
            {"Test", "Low Dose Dex Screening Test - Dog"},
            {"Surgery", "Riverside Surgery"},
            {"Address 1", "1 High Street"},
            {"Address 2", "Lowtown"},
            {"Tel No", "01234 567890"},
            {"Fax No", "01234 567891"},
            {"e-mail", "desk@example.org"},
            {"StartHr", 9.0},
            {"StartMin", 30.0}};
}

}  // namespace reports::testing
