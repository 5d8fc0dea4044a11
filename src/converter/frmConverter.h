#pragma once

#include "ConversionTable.h"
#include "practice/Database.h"

#include <QWidget>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace converter {

// The SI / gravimetric converter: the conversions table in a grid, a direction and a value; a
// click on a row sorts the grid by aspect, marks the row and states the converted value. The
// rows, their order and the conversion are ConversionTable's; the page only shows them.
class frmConverter : public QWidget {
    Q_OBJECT
public:
    // A page that has loaded its table and selected the last row, or nothing when the database
    // or its conversions table cannot be read or holds no rows (the user has been told which).
    static std::unique_ptr<frmConverter> open(QWidget *parent = nullptr);

    explicit frmConverter(QWidget *parent = nullptr);
    ~frmConverter() override;

    bool load();
    // The selection procedure for a data row (0 is the first row under the header).
    void selectRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillGrid();
    void resetCellColours();
    Direction direction() const;

    std::optional<practice::Database> m_database;
    ConversionTable m_table;
    QTableWidget *m_grid = nullptr;
    QButtonGroup *m_direction = nullptr;
    QLineEdit *m_value = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_hidden = nullptr;
    int m_currentRow = -1;
};

}  // namespace converter
