#include "app/HelpKey.h"

#include "shell/Help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace shell {

QString HelpKey::topicAt(QWidget *focus)
{
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        // The main window, with the focus on none of its pages' boxes: the page in front is what
        // the user is looking at.
        if (auto *area = widget->findChild<QMdiArea *>(QString(), Qt::FindDirectChildrenOnly))
            if (QMdiSubWindow *active = area->activeSubWindow(); active && active->widget())
                if (const QString page = Help::topicFor(active->widget()->objectName()); !page.isEmpty())
                    return page;
        const QString topic = Help::topicFor(widget->objectName());
        if (!topic.isEmpty())
            return topic;
    }
    return QString();
}

bool HelpKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // One key press reaches the filter once per object it travels through; answer it once.
        QWidget *window = QApplication::activeWindow();
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (!focus)
            focus = qobject_cast<QWidget *>(watched);
        if (watched == focus || watched == window || !focus) {
            Help::show(window, topicAt(focus));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
