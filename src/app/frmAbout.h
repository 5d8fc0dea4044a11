#pragma once

#include <QDialog>

namespace shell {

// The About box: the program's title, version and purpose, its legal notice behind the © button,
// and a System Info window for a support call. A second after it opens it plays the
// installation's "Intro1.wav".
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

signals:
    // The sound the timer asked for (the full path), for whoever listens; tests use it.
    void soundRequested(const QString &filePath);

private:
    void showSystemInfo();
};

}  // namespace shell
