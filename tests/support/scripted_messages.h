#pragma once
#include "ui/messages.h"

#include <QList>
#include <QStringList>

#include <functional>

// Answers every message box for the length of a test and records it.
// Questions take the queued answers in order (Yes when none is queued);
// other boxes are answered with their only button.
class ScriptedMessages {
public:
    ScriptedMessages()
    {
        messages::setResponder([this](const messages::Message &m) {
            shown.append(m);
            if (m.kind == messages::Kind::Question && onQuestion)
                onQuestion(m); // what the window shows while it asks
            if (m.kind == messages::Kind::Question)
                return answers.isEmpty() ? QMessageBox::Yes : answers.takeFirst();
            return QMessageBox::Ok;
        });
    }
    ~ScriptedMessages() { messages::setResponder({}); }
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    void answer(QMessageBox::StandardButton b) { answers.append(b); }
    QStringList texts() const
    {
        QStringList t;
        for (const auto &m : shown)
            t << m.text;
        return t;
    }
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }

    QList<messages::Message> shown;
    QList<QMessageBox::StandardButton> answers;
    std::function<void(const messages::Message &)> onQuestion;
};
