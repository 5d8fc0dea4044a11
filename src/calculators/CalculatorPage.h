#pragma once

#include "Calculation.h"
#include "SummaryText.h"

#include "shell/Messages.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace calculators {

// What tells the two calculator pages apart in their common frame.
struct CalculatorPageLook {
    QString objectName;
    QString caption;
    QString heading;
    QString headingStyle;
    QStringList tabs;
    QString interpretationCaptionStyle;  // empty: the page's white label
    int interpretationHeight = 40;
    // The renal page puts "No Name" back into a name box left blank; the liver page leaves it.
    bool nameBoxRestoresNoName = false;
    shell::MsgIcon reminderIcon = shell::MsgIcon::None;
};

// The frame both calculator pages share: heading, animal's name, one tab per test with its frame,
// the shared interpretation and Close. A click on a tab empties the interpretation; Close offers
// to print the shown tab's summary first when the print reminder is on.
class CalculatorPage : public QWidget {
    Q_OBJECT
public:
    // The interpretation as calculated, with its CR LF breaks (the label shows it on screen).
    QString interpretation() const { return m_interpretation; }

protected:
    CalculatorPage(const CalculatorPageLook &look, QWidget *parent);

    // Called once the subclass has built its frames: one per tab, in order, each with the
    // summary its Print button and the close reminder print.
    void assemble(const QList<QWidget *> &frames, const QList<SummaryKind> &summaries);

    QString animalName() const;
    void setInterpretation(const QString &text);
    // A refused calculation shows its message and focuses its box; a done one is shown.
    void showCalculation(const Calculation &calculation);
    // The summary of one tab through the print procedure; false when nothing was printed.
    virtual bool print(SummaryKind kind) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTab(int index);
    void closeSequence();

    CalculatorPageLook m_look;
    QLabel *m_heading = nullptr;
    QLineEdit *m_name = nullptr;
    QTabBar *m_tabs = nullptr;
    QList<QWidget *> m_frames;
    QList<SummaryKind> m_summaries;
    QLabel *m_interpCaption = nullptr;
    QLabel *m_interp = nullptr;
    QString m_interpretation;
    QPushButton *m_close = nullptr;
};

}  // namespace calculators
