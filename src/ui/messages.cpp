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

// Short words with slashes ("hh/bb/tttt", a date) are never broken at a
// slash when the box wraps its text: the text goes to the box as rich text
// with those words kept on one line. A long path still may break.
bool keepsWordsTogether(const QString &text, QString *html)
{
    constexpr qsizetype kShortWord = 20;
    bool kept = false;
    QString out;
    const QStringList words = text.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            out += u' ';
        const QString &word = words[i];
        const QString escaped = word.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        if (word.contains(u'/') && word.size() <= kShortWord && !word.contains(u'\n')) {
            out += QStringLiteral("<span style=\"white-space:nowrap\">%1</span>").arg(escaped);
            kept = true;
        } else {
            out += escaped;
        }
    }
    *html = QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(out);
    return kept;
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
    QString html;
    if (keepsWordsTogether(m.text, &html)) {
        box->setTextFormat(Qt::RichText);
        box->setText(html);
    }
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
