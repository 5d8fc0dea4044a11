#pragma once

#include <QDialog>

namespace shell {

// The program's own system-information window: what a support call asks for, in a table that
// can be copied whole.
class SystemInfoWindow : public QDialog {
    Q_OBJECT

public:
    explicit SystemInfoWindow(QWidget *parent = nullptr);
};

}  // namespace shell
