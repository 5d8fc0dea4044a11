/*
 * Stands in for the global message sink for its lifetime and puts the previous sink back when
 * destroyed, so nested instances must end in reverse order of creation.
 */
#include "ScriptedMessages.h"

ScriptedMessages::ScriptedMessages() : m_previous(shell::Messages::sink())
{
    shell::Messages::setSink(this);
}

ScriptedMessages::~ScriptedMessages()
{
    shell::Messages::setSink(m_previous);
}

shell::MsgAnswer ScriptedMessages::show(QWidget *, const shell::Message &message)
{
    m_shown << message;
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    // With no queued answer, question boxes get Yes and every other box gets Ok.
    switch (message.buttons) {
    case shell::MsgButtons::YesNo:
    case shell::MsgButtons::YesNoCancel: return shell::MsgAnswer::Yes;
    default: return shell::MsgAnswer::Ok;
    }
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const shell::Message &m : m_shown)
        result << m.text;
    return result;
}
