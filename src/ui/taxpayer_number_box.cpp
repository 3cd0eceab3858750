#include "ui/taxpayer_number_box.h"

#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

TaxpayerNumberBox::TaxpayerNumberBox(QWidget *parent)
    : QLineEdit(parent)
{
    // no maxLength: it would cut a pasted number to its first digits
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    connect(this, &QLineEdit::textChanged, this, [this] { refused_ = false; });
}

bool TaxpayerNumberBox::accepted(QWidget *parent)
{
    if (!refused_ && text().trimmed().size() <= kDigits)
        return true;
    messages::warning(office_texts::nopokTooLong(), parent);
    setFocus();
    return false;
}

void TaxpayerNumberBox::keyPressEvent(QKeyEvent *event)
{
    const QString key = event->text();
    if (!isReadOnly() && key.size() == 1 && key[0].isDigit()) {
        const int replaced = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
        if (text().size() - replaced + 1 > kDigits) {
            refused_ = true;
            messages::warning(office_texts::nopokTooLong(), this);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
