#include "Messages.h"

#include "AppState.h"

#include <QMessageBox>

namespace shell {

namespace {

class QtMessageBoxSink : public MessageSink {
public:
    MsgAnswer show(QWidget *parent, const Message &message) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(message.title.isEmpty() ? AppInfo::title() : message.title);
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
