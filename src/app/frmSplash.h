#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace shell {

// The window shown while the program starts: title, platform, version and legal notice over
// the program's banner. It closes itself after seven ticks of its 600 ms timer.
class frmSplash : public QDialog {
    Q_OBJECT

public:
    static constexpr int tickInterval = 600;  // ms
    static constexpr int ticksShown = 7;

    explicit frmSplash(QWidget *parent = nullptr);

    int ticks() const { return m_ticks; }

public slots:
    // One tick of the timer: at the seventh the splash closes.
    void tick();

private:
    QTimer *m_timer = nullptr;
    int m_ticks = 0;
};

}  // namespace shell
