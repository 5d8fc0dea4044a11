/*
 * Builds a read-only dialog that lists SystemInformation::items() as a two-column table, with a
 * Copy button and a Close button. The table is filled once, when the dialog is built. Copy calls
 * SystemInformation::asText() again on each click, so the clipboard gets the values that hold at
 * that moment, not necessarily those in the table.
 */
#include "app/SystemInfoWindow.h"

#include "app/SystemInformation.h"
#include "shell/AppState.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

SystemInfoWindow::SystemInfoWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SystemInfo"));
    setWindowTitle(QStringLiteral("System Information - ") + AppInfo::title());
    const auto items = SystemInformation::items();
    // The row count comes from the same list the loop fills, so every row gets both of its cells.
    auto *table = new QTableWidget(int(items.size()), 2, this);
    table->setObjectName(QStringLiteral("Items"));
    table->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < items.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(items.at(row).first));
        table->setItem(row, 1, new QTableWidgetItem(items.at(row).second));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("Copy"));
    // The lambda captures nothing; each click rebuilds the text from the application state.
    connect(copy, &QPushButton::clicked, this, [] { QApplication::clipboard()->setText(SystemInformation::asText()); });
    // Close has the reject role, so pressing it closes the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(640, 360);
}

}  // namespace shell
