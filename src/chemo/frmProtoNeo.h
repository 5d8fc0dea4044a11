#pragma once

#include "PageInputs.h"
#include "practice/Database.h"

#include <QVariantMap>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chemo {

// The chemotherapy page: species, protocol, the five drug rows and the patient's specifics. It
// holds no rules of its own: it reads its controls into PageInputs, runs ProtocolSelection and
// ChemoPreview on them and shows the result.
class frmProtoNeo : public QWidget {
    Q_OBJECT
public:
    // A page that has run its load sequence, or nothing when the database could not be opened
    // (the user has been told why); the caller then shows no page.
    static std::unique_ptr<frmProtoNeo> open(QWidget *parent = nullptr);

    explicit frmProtoNeo(QWidget *parent = nullptr);
    ~frmProtoNeo() override;

    // The load sequence: week days, database, stored specifics and vets, starting protocol.
    // False (after a message naming the database and the problem) when the database cannot be
    // opened.
    bool load();

    // The page as the rules see it (for the preview and for tests).
    PageInputs inputs() const;
    bool protocolChosen() const { return m_protocolChosen != 0; }

signals:
    // A preview stored its record: the code of the sheet and the row as the database holds it.
    void previewStored(const QString &code, const QVariantMap &record);
    // The page is unloading: its page button is to be released.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct DrugRowControls {
        QLabel *name = nullptr;
        QLineEdit *strength = nullptr;
        QLabel *strengthUnit = nullptr;
        QLineEdit *induction = nullptr;
        QLineEdit *maintenance = nullptr;
        QLabel *doseUnit = nullptr;
    };

    QGroupBox *buildSpeciesGroup();
    QGroupBox *buildProtocolGroup();
    QGroupBox *buildDrugRowsGroup();
    QGroupBox *buildSpecificsGroup();

    void speciesSelected(int index, bool selected);
    void protocolClicked(int index);
    void preview();
    void closePage();
    void writeToControls(const PageInputs &page);
    void unload();

    std::optional<practice::Database> m_database;
    qint16 m_protocolChosen = 0;
    bool m_showing = false;  // writing PageInputs back to the controls; their signals are ours
    bool m_unloaded = false;

    QButtonGroup *m_species = nullptr;
    QButtonGroup *m_tests = nullptr;
    std::array<DrugRowControls, drugRowCount> m_rows;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_weight = nullptr;
    QLabel *m_weightUnits = nullptr;
    QComboBox *m_startDay = nullptr;
    QComboBox *m_vets = nullptr;
    QPushButton *m_prepare = nullptr;
    QPushButton *m_close = nullptr;
};

}  // namespace chemo
