#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace shell {

// The disclaimer the user accepts before working. At start-up it offers I Agree and Exit; from
// Help > Disclaimer it is reviewed with OK. Either way the check box "Do not show at start up…"
// decides whether it is shown at the next start.
class Disclaimer : public QDialog {
    Q_OBJECT

public:
    enum class Mode { StartUp, Review };

    explicit Disclaimer(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

signals:
    // Start-up mode: I Agree was pressed and the choice stored; the main window may be shown.
    void agreed();
    // Start-up mode: Exit, or the close box. The program ends at once, asking nothing.
    void exitChosen();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void storeChoice();
    void agree();

    Mode m_mode;
    QCheckBox *m_permAgree = nullptr;
    bool m_finished = false;
};

}  // namespace shell
