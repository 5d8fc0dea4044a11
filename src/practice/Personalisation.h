#pragma once

#include "Database.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace practice {

// The practice-details window: surgery details printed in every sheet's footer, the latest time
// for bloods, the vet list and the print reminder. One instance; each opening sets it up anew.
class Personalisation : public QDialog {
    Q_OBJECT
public:
    // Opens (or re-opens) the window on the current database, modeless. When the database cannot
    // be used, says so naming the path and does not open; returns nullptr then.
    static Personalisation *open(QWidget *owner);
    static Personalisation *current();

    void refresh();          // the invisible Hidden button's routine
    void addVet();           // "+"
    void deleteVet();        // "-"
    void accept() override;  // OK: stores, then unloads

    // The vet list's order: alphabetical without regard to letter case ("dr anna" before
    // "Zoe"); names that differ only in case keep a fixed order among themselves.
    static QStringList alphabetical(QStringList names);
    // The item of a time box's list that `stored` names ("7", " 7" and "07" all name 7), or -1.
    static int timeItem(const QComboBox *box, const QString &stored);

private:
    explicit Personalisation(QWidget *owner);
    bool setUp();
    QLineEdit *box(int index) const;

    std::optional<Database> m_db;
    QList<QLineEdit *> m_boxes;
    QComboBox *m_lastHr = nullptr;
    QComboBox *m_lastMin = nullptr;
    QListWidget *m_vetList = nullptr;
    QLineEdit *m_newName = nullptr;
    QRadioButton *m_printNo = nullptr;
    QRadioButton *m_printYes = nullptr;
};

}  // namespace practice
