#include "ui/messages.h"

#include "ui/button_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTextDocument>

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

// A short word with slashes ("hh/bb/tttt", a date) is never broken at a
// slash when the box wraps its text: an invisible word joiner follows each
// of its slashes. A long path still may break.
QString joinedAtSlashes(const QString &text)
{
    constexpr qsizetype kShortWord = 20;
    QStringList words = text.split(u' ');
    for (QString &word : words)
        if (word.contains(u'/') && word.size() <= kShortWord && !word.contains(u'\n'))
            word.replace(u'/', QStringLiteral("/\u2060"));
    return words.join(u' ');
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
    if (!Qt::mightBeRichText(m.text)) // a rich text keeps its own breaks
        box->setText(joinedAtSlashes(m.text));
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
