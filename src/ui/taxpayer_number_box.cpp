#include "ui/taxpayer_number_box.h"

#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QKeyEvent>

#include <algorithm>

namespace taxpayer_number {
namespace {

const char *const kRefused = "taxpayerNumberRefused";

bool refused(const QLineEdit *box)
{
    return box->property(kRefused).toBool();
}

bool onlyDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Refuses a typed letter or a digit past the limit with the message; no
// validator, which would drop a letter without a word and a pasted text
// altogether.
class KeyGuard : public QObject {
public:
    explicit KeyGuard(QLineEdit *box)
        : QObject(box)
        , box_(box)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [box] { box->setProperty(kRefused, false); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress || box_->isReadOnly())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.front().isPrint() || key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false; // no character: a shortcut (a paste among them), a move or a deletion
        const qsizetype kept = box_->text().size() - box_->selectedText().size();
        if (onlyDigits(typed) && kept + typed.size() <= kDigits)
            return false;
        box_->setProperty(kRefused, true);
        messages::warning(office_texts::nopokTooLong(), box_);
        return true;
    }

private:
    QLineEdit *box_;
};

} // namespace

void guard(QLineEdit *box)
{
    new KeyGuard(box);
}

bool accepted(QLineEdit *box, QWidget *parent)
{
    const QString number = box->text(); // a blank pasted with it is no digit either
    if (!refused(box) && number.size() <= kDigits && onlyDigits(number))
        return true;
    messages::warning(office_texts::nopokTooLong(), parent);
    box->setFocus();
    return false;
}

} // namespace taxpayer_number

TaxpayerNumberBox::TaxpayerNumberBox(QWidget *parent)
    : QLineEdit(parent)
{
    // no maxLength: it would cut a pasted number to its first digits
    taxpayer_number::guard(this);
}
