#pragma once

#include "CalculatorPage.h"
#include "CreatinineClearance.h"
#include "FractionalClearance.h"
#include "Insulinoma.h"
#include "ProteinCreatinineRatio.h"
#include "TliFolateB12.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace calculators {

// The renal and pancreatic calculators: five tabs, one frame each, a shared interpretation.
// The page reads its boxes and options, calls the calculator's function and shows what it
// gives back; a Print button sends that tab's summary to the printer.
class frmCalculators : public CalculatorPage {
    Q_OBJECT
public:
    explicit frmCalculators(QWidget *parent = nullptr);

    // The page's inputs as they stand.
    InsulinomaInputs insulinomaInputs() const;
    TliFolateB12Inputs tliFolateB12Inputs() const;
    CreatinineClearanceInputs creatinineClearanceInputs() const;
    FractionalClearanceInputs fractionalClearanceInputs() const;
    ProteinCreatinineInputs proteinCreatinineInputs() const;

private:
    QWidget *buildInsulinomaFrame();
    QWidget *buildTliFolateB12Frame();
    QWidget *buildCreatinineClearanceFrame();
    QWidget *buildFractionalClearanceFrame();
    QWidget *buildProteinCreatinineFrame();

    bool print(SummaryKind kind) override;

    QLineEdit *m_glucose = nullptr;
    QLineEdit *m_insulin = nullptr;
    QButtonGroup *m_tli = nullptr;
    QButtonGroup *m_folate = nullptr;
    QButtonGroup *m_b12 = nullptr;
    QLineEdit *m_eccWeight = nullptr;
    QLineEdit *m_eccSerum = nullptr;
    QLineEdit *m_eccUrine = nullptr;
    QLineEdit *m_eccVolume = nullptr;
    QButtonGroup *m_eccSpecies = nullptr;
    QLineEdit *m_fecUrineE = nullptr;
    QLineEdit *m_fecPlasmaE = nullptr;
    QLineEdit *m_fecUrineCr = nullptr;
    QLineEdit *m_fecPlasmaCr = nullptr;
    QLabel *m_fecUrineECaption = nullptr;
    QLabel *m_fecPlasmaECaption = nullptr;
    QButtonGroup *m_electrolyte = nullptr;
    QButtonGroup *m_fecSpecies = nullptr;
    QLineEdit *m_pcrProtein = nullptr;
    QLineEdit *m_pcrCreatinine = nullptr;
    QButtonGroup *m_pcrSpecies = nullptr;
};

}  // namespace calculators
