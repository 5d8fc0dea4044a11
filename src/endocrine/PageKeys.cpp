#include "PageKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QShortcut>
#include <QTimer>

namespace endocrine {

PageKeys::PageKeys(QWidget *page, QAbstractButton *defaultButton, QAbstractButton *cancelButton,
                   const QList<QComboBox *> &lists)
    : QObject(page)
{
    // A page is not a dialog, so Enter and Esc are wired to its default and cancel buttons here.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, defaultButton, &QAbstractButton::click);
        m_shortcuts << shortcut;
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, cancelButton, &QAbstractButton::click);
    m_shortcuts << escape;

    // The open list is a popup window whose parent chain leads back into the page, so the page's
    // shortcuts would match inside it; they are switched off while any list is shown.
    for (QComboBox *list : lists)
        list->view()->window()->installEventFilter(this);
}

bool PageKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        ++m_openLists;
        setPageKeysEnabled(false);
    } else if (event->type() == QEvent::Hide) {
        m_openLists = std::max(0, m_openLists - 1);
        // A list closes itself on the very key press that is still on its way to the page's
        // shortcuts, so the page takes its keys back only once that key has been dealt with.
        if (m_openLists == 0)
            QTimer::singleShot(0, this, [this] {
                if (m_openLists == 0)
                    setPageKeysEnabled(true);
            });
    }
    return QObject::eventFilter(watched, event);
}

void PageKeys::setPageKeysEnabled(bool enabled)
{
    for (QShortcut *shortcut : m_shortcuts)
        shortcut->setEnabled(enabled);
}

}  // namespace endocrine
