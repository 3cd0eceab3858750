#pragma once
#include <QLineEdit>

// The rule of every box a taxpayer is looked up or registered by: digits
// only, at most as many as the register's number column takes. A letter or a
// digit beyond them typed is refused with the nine-digit message, instead of
// being dropped without a word; a pasted text stays whole in the box, letters
// and all. Either way the number is refused whole by accepted(), never taken
// cut or with its letters dropped, until the operator mends the box.
namespace taxpayer_number {

constexpr int kDigits = 9;

// Makes `box` a taxpayer-number box (a data-aware one too).
void guard(QLineEdit *box);

// False, after the nine-digit message and with the cursor put in the box,
// when the box holds anything but up to nine digits, or a key was refused
// and the box not edited since.
bool accepted(QLineEdit *box, QWidget *parent);

} // namespace taxpayer_number

// A plain taxpayer-number box.
class TaxpayerNumberBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kDigits = taxpayer_number::kDigits;

    explicit TaxpayerNumberBox(QWidget *parent = nullptr);

    bool accepted(QWidget *parent) { return taxpayer_number::accepted(this, parent); }
};
