#pragma once

#include <QObject>

class QWidget;

namespace shell {

// F1 in any window of the program opens the help at that window's page: the innermost page or
// window round the focus that has a topic of its own, else the contents.
class HelpKey : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The topic for F1 pressed with `focus` having the keyboard focus (or in `window`).
    static QString topicAt(QWidget *focus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace shell
