/*
 * Lets a page or window act on key presses that reach the window itself, matching each press
 * against a list of key bindings. Keys are normalised both when bound and when matched, so keypad
 * Enter matches Return and the keypad modifier never counts. bindButton wraps a button in a
 * guarded click, and forButtons sets up the usual Return and Esc pair.
 */
#include "UnclaimedKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace shell {

namespace {

QKeyCombination normalised(QKeyCombination key)
{
    Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    // Example: keypad Enter arrives as Key_Enter with KeypadModifier; both become plain Return,
    // equal to a binding made for Qt::Key_Return.
    Qt::Key code = key.key() == Qt::Key_Enter ? Qt::Key_Return : key.key();
    return QKeyCombination(modifiers, code);
}

}  // namespace

UnclaimedKeys::UnclaimedKeys(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
}

void UnclaimedKeys::bind(QKeyCombination key, std::function<void()> action)
{
    m_bindings.append({normalised(key), std::move(action)});
}

void UnclaimedKeys::bindButton(QKeyCombination key, QAbstractButton *button)
{
    // The QPointer becomes null if the button is destroyed, so a later key press does nothing
    // rather than clicking a deleted button.
    QPointer<QAbstractButton> target(button);
    bind(key, [target] {
        if (target && target->isVisible() && target->isEnabled())
            target->click();
    });
}

UnclaimedKeys *UnclaimedKeys::forButtons(QWidget *window, QAbstractButton *defaultButton, QAbstractButton *cancelButton)
{
    auto *keys = new UnclaimedKeys(window);
    if (defaultButton)
        keys->bindButton(Qt::Key_Return, defaultButton);
    if (cancelButton)
        keys->bindButton(Qt::Key_Escape, cancelButton);
    return keys;
}

bool UnclaimedKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses delivered to the window itself are matched; anything else goes to the base
    // filter untouched.
    if (event->type() != QEvent::KeyPress || watched != parent())
        return QObject::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    const QKeyCombination key = normalised(press->keyCombination());
    // Bindings are tried in the order they were added, so when a key is bound twice the first
    // binding wins.
    for (const Binding &binding : std::as_const(m_bindings)) {
        if (binding.key == key) {
            // Copied: the action may close the window, and this object with it.
            const std::function<void()> action = binding.action;
            event->accept();
            action();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
