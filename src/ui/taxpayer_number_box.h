#pragma once
#include <QLineEdit>

// The box a taxpayer is looked up by: digits only, at most as many as the
// register's number column takes. A digit typed beyond them is refused with a
// message naming the limit, instead of being dropped without a word; a longer
// number pasted stays whole in the box. Either way the number is refused
// whole by accepted(), never taken cut, until the operator mends the box.
class TaxpayerNumberBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kDigits = 9;

    explicit TaxpayerNumberBox(QWidget *parent = nullptr);

    // False, after the message naming the limit and with the cursor put in
    // the box, when the number typed is longer than the column takes.
    bool accepted(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool refused_ = false; // a digit was refused and the box not edited since
};
