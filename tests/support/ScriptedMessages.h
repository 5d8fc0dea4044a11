#pragma once

#include "shell/Messages.h"

#include <QList>
#include <QQueue>

// Stands in for the message box while it lives: records every message and answers with the
// queued answers in turn (Ok, or Yes for a Yes/No box, once the queue is empty).
class ScriptedMessages : public shell::MessageSink {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    shell::MsgAnswer show(QWidget *parent, const shell::Message &message) override;

    void answer(shell::MsgAnswer next) { m_answers.enqueue(next); }
    const QList<shell::Message> &shown() const { return m_shown; }
    QStringList texts() const;
    shell::Message last() const { return m_shown.isEmpty() ? shell::Message{} : m_shown.last(); }
    void clear() { m_shown.clear(); }

private:
    QList<shell::Message> m_shown;
    QQueue<shell::MsgAnswer> m_answers;
    shell::MessageSink *m_previous = nullptr;
};
