#pragma once

// The Preview History window (frmPreviewHistory): every stored preview, newest first, narrowed by
// a patient text, and Reprint, which opens the family's report window on the chosen entry's own
// record. One window; the File menu brings it to the front and reads the history again.

#include "practice/PreviewHistoryBrowser.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace shell {

class PreviewHistoryWindow : public QWidget {
    Q_OBJECT

public:
    static PreviewHistoryWindow *showWindow(QWidget *owner);
    static PreviewHistoryWindow *openWindow();

    // Reads the entries again with the filter as it stands; false after a message.
    bool reload();
    // Opens the report window on the selected entry's record; false when none is selected or
    // the sheet cannot be shown (with a message).
    bool reprint();

    const practice::PreviewHistoryBrowser &browser() const { return m_browser; }

private:
    explicit PreviewHistoryWindow(QWidget *owner);

    practice::PreviewHistoryBrowser m_browser;
    QLineEdit *m_filter = nullptr;
    QTableWidget *m_list = nullptr;
    QPushButton *m_reprint = nullptr;
};

}  // namespace shell
