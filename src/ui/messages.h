#pragma once
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

// Every message box and question of the program goes through here, so tests
// can answer them without a person (see tests/support/scripted_messages.h).
namespace messages {

enum class Kind { Information, Warning, Error, Question };

struct Message {
    Kind kind;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Shows a modal box and returns the button chosen.
QMessageBox::StandardButton show(const Message &m, QWidget *parent = nullptr);
// The box show() puts up, its buttons named in Indonesian ("Ya", "Tidak",
// "OK", "Batal").
std::unique_ptr<QMessageBox> makeBox(const Message &m, QWidget *parent = nullptr);

// A plain notice with an OK button (the information icon).
void info(const QString &text, QWidget *parent = nullptr);
// A warning with an OK button.
void warning(const QString &text, QWidget *parent = nullptr);
// An error, such as the database's own message, with an OK button.
void error(const QString &text, QWidget *parent = nullptr);
// A Yes/No question; true for Yes.
bool ask(const QString &text, QWidget *parent = nullptr);

// Replaces the boxes by a function that answers them (tests); an empty
// function restores the real boxes.
using Responder = std::function<QMessageBox::StandardButton(const Message &)>;
void setResponder(Responder responder);

} // namespace messages
