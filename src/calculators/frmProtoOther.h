#pragma once

#include "LiverChallenge.h"
#include "SummaryText.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace calculators {

// The liver function tests: the ammonia tolerance test and the serum bile acids test, one tab
// each, with a shared interpretation. The page reads its boxes, calls the test's function and
// shows what it gives back; a Print button sends that test's summary to the printer.
class frmProtoOther : public QWidget {
    Q_OBJECT
public:
    explicit frmProtoOther(QWidget *parent = nullptr);

    // The interpretation as calculated, with its CR LF breaks (the label shows it on screen).
    QString interpretation() const { return m_interpretation; }
    LiverChallengeInputs ammoniaInputs() const;
    LiverChallengeInputs bileAcidsInputs() const;

private:
    QWidget *buildAmmoniaFrame();
    QWidget *buildBileAcidsFrame();

    void showTab(int index);
    void setInterpretation(const QString &text);
    void showCalculation(const Calculation &calculation);
    bool print(SummaryKind kind);
    void closeSequence();

    QLineEdit *m_name = nullptr;
    QTabBar *m_tabs = nullptr;
    std::array<QWidget *, 2> m_frames{};
    QLabel *m_interp = nullptr;
    QString m_interpretation;
    QPushButton *m_close = nullptr;
    QLineEdit *m_ammoniaBefore = nullptr;
    QLineEdit *m_ammoniaAfter = nullptr;
    QLineEdit *m_bileAcidsBefore = nullptr;
    QLineEdit *m_bileAcidsAfter = nullptr;
};

}  // namespace calculators
