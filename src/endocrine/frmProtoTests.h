#pragma once

#include "EndocrineInputs.h"
#include "practice/Database.h"

#include <QTime>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace endocrine {

// The endocrine test page: species, the fourteen tests, the patient's specifics, the purpose of
// the chosen test and the specific-gravity calculator. It holds no rules of its own: its
// controls are the page's state, read into PageInputs when a preview runs.
class frmProtoTests : public QWidget {
    Q_OBJECT
public:
    // A page that has run its load sequence, or nothing when the database could not be opened
    // (the user has been told why); the caller then shows no page.
    static std::unique_ptr<frmProtoTests> open(QWidget *parent = nullptr);

    explicit frmProtoTests(QWidget *parent = nullptr);
    ~frmProtoTests() override;

    // The load sequence: database, stored specifics and vets, start time lists, Canine and the
    // first test. False (after a message) when the database cannot be opened.
    bool load();

    // The page as the rules see it.
    PageInputs inputs() const;

    // The Tools menu's command: the preparation goes back to the chosen test's usual strength
    // (with no test chosen, the dexamethasone of the first test).
    void restoreUsualPreparation();

signals:
    // A preview stored its record: the code of the sheet and the row as the database holds it.
    void previewStored(const QString &code, const QVariantMap &record);
    // The page is unloading: its page button is to be released.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *buildSpeciesFrame();
    QGroupBox *buildTestsFrame();
    QWidget *buildSpecifics();
    QGroupBox *buildRemarksFrame();
    QGroupBox *buildSpecificGravityFrame();

    void speciesChosen(int index, bool checked);
    // Also when the chosen test is clicked again: its usual preparation comes back.
    void testChosen(int index);
    void clearTests();
    // The lost-focus checks; false when the box refused its text and has the focus back.
    bool checkBoxOnLeaving(QObject *box);
    void calculateIncrease();
    void preview();
    void focusControl(const QString &name);
    void closePage();
    void unload();

    std::optional<practice::Database> m_database;
    QTime m_latestBloods;
    bool m_unloaded = false;

    QButtonGroup *m_species = nullptr;
    QButtonGroup *m_tests = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_weight = nullptr;
    QLabel *m_weightUnits = nullptr;
    QLineEdit *m_prep = nullptr;
    QLabel *m_prepUnit = nullptr;
    QComboBox *m_startHour = nullptr;
    QComboBox *m_startMinute = nullptr;
    QComboBox *m_vets = nullptr;
    QLabel *m_remarks = nullptr;
    QGroupBox *m_sgFrame = nullptr;
    QLineEdit *m_sg1 = nullptr;
    QLineEdit *m_sg4 = nullptr;
    QLabel *m_sgIncrease = nullptr;
    QPushButton *m_prepare = nullptr;
    QPushButton *m_close = nullptr;
};

}  // namespace endocrine
