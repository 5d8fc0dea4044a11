#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include "ScriptedMessages.h"

// Drives a page through its controls, found by their given names (objectName), as a test of a
// window does: fill a box, choose an option or a tab, press a button, read a label, leave a box,
// and (given the scripted messages) answer the next message box. A control that is missing fails
// the test where it is asked for, with its name.
class PageDriver {
public:
    explicit PageDriver(QWidget *page = nullptr, ScriptedMessages *messages = nullptr)
        : m_page(page), m_messages(messages)
    {
    }
    void setPage(QWidget *page) { m_page = page; }
    QWidget *page() const { return m_page; }

    template <typename T> T *find(const QString &name) const { return m_page ? m_page->findChild<T *>(name) : nullptr; }
    template <typename T> T *control(const QString &name) const
    {
        T *found = find<T>(name);
        if (!found)
            qWarning("The page has no control named %s of the expected kind", qPrintable(name));
        return found;
    }

    // The text a user sees in a box, list, label or button.
    QString text(const QString &name) const
    {
        if (auto *edit = find<QLineEdit>(name))
            return edit->text();
        if (auto *combo = find<QComboBox>(name))
            return combo->currentText();
        if (auto *label = find<QLabel>(name))
            return label->text();
        if (auto *button = find<QAbstractButton>(name))
            return button->text();
        qWarning("The page has no control named %s that shows a text", qPrintable(name));
        return QString();
    }

    // Replaces the text of a box or an editable list, as typing over a selected text does.
    void type(const QString &name, const QString &text) const
    {
        if (auto *edit = find<QLineEdit>(name))
            edit->setText(text);
        else if (auto *combo = find<QComboBox>(name))
            combo->setEditText(text);
        else
            qWarning("The page has no box named %s", qPrintable(name));
    }

    void click(const QString &name) const
    {
        if (auto *button = control<QAbstractButton>(name))
            button->click();
    }

    // Chooses an option button ("TLI_0", "Direction_1") as a click on it does.
    void choose(const QString &name) const { click(name); }

    // Shows the tab at `index` of a tab strip, as the keyboard or a click on another tab does.
    void chooseTab(const QString &name, int index) const
    {
        if (auto *tabs = control<QTabBar>(name))
            tabs->setCurrentIndex(index);
    }

    // The answer the next message box gets (the messages given at construction); without one,
    // a box is answered OK, or Yes when it asks a question.
    void answerNext(shell::MsgAnswer answer) const
    {
        if (m_messages)
            m_messages->answer(answer);
        else
            qWarning("The page driver has no scripted messages to answer with");
    }

    // The last message box shown (empty when none was).
    shell::Message lastMessage() const { return m_messages ? m_messages->last() : shell::Message{}; }

    // The control that has, or last had, the page's focus.
    QString focused() const
    {
        QWidget *widget = m_page ? m_page->focusWidget() : nullptr;
        return widget ? widget->objectName() : QString();
    }

    bool isShown(const QString &name) const
    {
        QWidget *widget = control<QWidget>(name);
        return widget && !widget->isHidden();
    }

    bool isChecked(const QString &name) const
    {
        auto *button = control<QAbstractButton>(name);
        return button && button->isChecked();
    }

    // The focus leaves the control by the Tab key, so its lost-focus check runs.
    void leave(const QString &name) const
    {
        QWidget *widget = control<QWidget>(name);
        if (!widget)
            return;
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(widget, &focusOut);
    }

private:
    QPointer<QWidget> m_page;
    ScriptedMessages *m_messages = nullptr;
};
