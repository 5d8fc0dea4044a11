#include "Messages.h"

#include "AppState.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace shell {

namespace {

// A short message makes a narrow box, and the window manager then cuts its title short. The box
// is made wide enough for the title in the title bar's (bold) type, with room for the window's
// own buttons.
void keepTitleWhole(QMessageBox &box, const QString &title)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int windowButtonsRoom = 140;
    const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + windowButtonsRoom;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

class QtMessageBoxSink : public MessageSink {
public:
    MsgAnswer show(QWidget *parent, const Message &message) override
    {
        // The box is a child of the window it stands over, so that it opens centred on it.
        QMessageBox box(Messages::ownerWindow(parent));
        // Style sheets reach every descendant: a page that paints its captions white on its own
        // background would paint the box's text white on the box's light grey too.
        box.setStyleSheet(QStringLiteral("QLabel { color: palette(window-text); background: transparent; }"));
        const QString title = message.title.isEmpty() ? AppInfo::title() : message.title;
        box.setWindowTitle(title);
        box.setText(message.text);
        switch (message.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        }
        switch (message.buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        keepTitleWhole(box, title);
        // Placed over its owner by the size it has when shown: without this that would be the
        // default size of a new window, and the box would sit well above the owner's middle.
        box.adjustSize();
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        default: return MsgAnswer::Ok;
        }
    }
};

QtMessageBoxSink qtSink;
MessageSink *currentSink = nullptr;

}  // namespace

namespace Messages {

MsgAnswer show(QWidget *parent, const Message &message)
{
    return (currentSink ? currentSink : &qtSink)->show(parent, message);
}

MsgAnswer show(QWidget *parent, const QString &text, MsgIcon icon, MsgButtons buttons, const QString &title)
{
    return show(parent, Message{text, title, icon, buttons});
}

void critical(QWidget *parent, const QString &text)
{
    show(parent, text, MsgIcon::Critical, MsgButtons::Ok, AppInfo::messageTitle());
}

void information(QWidget *parent, const QString &text)
{
    show(parent, text, MsgIcon::Information, MsgButtons::Ok, AppInfo::messageTitle());
}

void exclamation(QWidget *parent, const QString &text)
{
    show(parent, text, MsgIcon::Exclamation, MsgButtons::Ok, AppInfo::messageTitle());
}

QWidget *ownerWindow(QWidget *parent)
{
    for (QWidget *widget = parent; widget; widget = widget->parentWidget()) {
        QWidget *window = widget->window();
        if (window->isVisible() && !window->isMinimized())
            return window;
        widget = window;
    }
    return QApplication::activeWindow();
}

void setSink(MessageSink *sink)
{
    currentSink = sink;
}

MessageSink *sink()
{
    return currentSink;
}

}  // namespace Messages

}  // namespace shell
