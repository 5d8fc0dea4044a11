#pragma once

#include <QString>

class QWidget;

namespace shell {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct Message {
    QString text;
    QString title;  // empty: the application title
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

// Where messages go. The program installs the Qt message box; tests install a scripted sink that
// records every message and answers as told.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgAnswer show(QWidget *parent, const Message &message) = 0;
};

// The one way the program talks to the user through a message box.
namespace Messages {
MsgAnswer show(QWidget *parent, const Message &message);
MsgAnswer show(QWidget *parent, const QString &text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
               const QString &title = QString());
// Shortcuts for the program's usual boxes, titled "Message from Vorlan".
void critical(QWidget *parent, const QString &text);
void information(QWidget *parent, const QString &text);
void exclamation(QWidget *parent, const QString &text);

// The window a message from `parent` stands over: the nearest window of `parent` or of its
// ancestors that is on screen, else the active window. A page that has not been shown yet
// (one that fails while loading) has no window of its own on screen.
QWidget *ownerWindow(QWidget *parent);

// Installs a sink; nullptr restores the Qt message box. The caller keeps ownership.
void setSink(MessageSink *sink);
MessageSink *sink();
}  // namespace Messages

}  // namespace shell
