#include "ui/messages.h"

#include "ui/button_texts.h"

#include <QAbstractButton>
#include <QApplication>

namespace messages {
namespace {

Responder &responder()
{
    static Responder r;
    return r;
}

QMessageBox::Icon iconOf(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QMessageBox::Information;
    case Kind::Warning: return QMessageBox::Warning;
    case Kind::Error: return QMessageBox::Critical;
    case Kind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QMessageBox::StandardButton show(const Message &m, QWidget *parent)
{
    if (responder())
        return responder()(m);
    return static_cast<QMessageBox::StandardButton>(makeBox(m, parent)->exec());
}

std::unique_ptr<QMessageBox> makeBox(const Message &m, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(
        iconOf(m.kind), m.title.isEmpty() ? QApplication::applicationName() : m.title, m.text, m.buttons, parent);
    for (QAbstractButton *button : box->buttons()) {
        const QString text = buttonText(box->standardButton(button));
        if (!text.isEmpty())
            button->setText(text);
    }
    return box;
}

void info(const QString &text, QWidget *parent)
{
    show({Kind::Information, QString(), text, QMessageBox::Ok}, parent);
}

void warning(const QString &text, QWidget *parent)
{
    show({Kind::Warning, QString(), text, QMessageBox::Ok}, parent);
}

void error(const QString &text, QWidget *parent)
{
    show({Kind::Error, QString(), text, QMessageBox::Ok}, parent);
}

bool ask(const QString &text, QWidget *parent)
{
    return show({Kind::Question, QString(), text, QMessageBox::Yes | QMessageBox::No}, parent) == QMessageBox::Yes;
}

void setResponder(Responder r)
{
    responder() = std::move(r);
}

} // namespace messages
