#pragma once

#include "CalculatorPage.h"
#include "LiverChallenge.h"

class QLineEdit;

namespace calculators {

// The liver function tests: the ammonia tolerance test and the serum bile acids test, one tab
// each, with a shared interpretation. The page reads its boxes, calls the test's function and
// shows what it gives back; a Print button sends that test's summary to the printer.
class frmProtoOther : public CalculatorPage {
    Q_OBJECT
public:
    explicit frmProtoOther(QWidget *parent = nullptr);

    LiverChallengeInputs ammoniaInputs() const;
    LiverChallengeInputs bileAcidsInputs() const;

private:
    QWidget *buildAmmoniaFrame();
    QWidget *buildBileAcidsFrame();

    bool print(SummaryKind kind) override;

    QLineEdit *m_ammoniaBefore = nullptr;
    QLineEdit *m_ammoniaAfter = nullptr;
    QLineEdit *m_bileAcidsBefore = nullptr;
    QLineEdit *m_bileAcidsAfter = nullptr;
};

}  // namespace calculators
