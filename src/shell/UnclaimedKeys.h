#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <functional>

class QAbstractButton;
class QWidget;

namespace shell {

// Keys a window acts on only when none of its controls has used them: Enter for the default
// button, Esc for the cancel button, and the like. A key reaches the window only after the
// control with the focus has left it alone. An open drop-down list is a window of its own, so
// the Enter that picks an item and the Esc that closes the list stay with the list, and a box
// that uses a key for itself keeps it. This is how a dialog treats its default and cancel
// buttons; pages that are not dialogs (they live inside the main window) get the same here.
class UnclaimedKeys : public QObject {
    Q_OBJECT
public:
    // Watches the key presses that reach `window` (a page or a top-level window); owned by it.
    explicit UnclaimedKeys(QWidget *window);

    // Runs `action` for `key` (keypad Enter counts as Return).
    void bind(QKeyCombination key, std::function<void()> action);
    // Clicks `button` for `key`, when the button is visible and enabled.
    void bindButton(QKeyCombination key, QAbstractButton *button);
    // Enter (either key) clicks `defaultButton`, Esc clicks `cancelButton`; either may be null.
    static UnclaimedKeys *forButtons(QWidget *window, QAbstractButton *defaultButton, QAbstractButton *cancelButton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding {
        QKeyCombination key;
        std::function<void()> action;
    };
    QList<Binding> m_bindings;
};

}  // namespace shell
