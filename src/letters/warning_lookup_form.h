#pragma once
#include "letters/letter_form.h"

class DateBox;
class NumberBox;
class QLineEdit;

// The warning-letter lookup: a record's assessment number, date and amount,
// and the warning letter's number when one exists. It writes nothing.
class WarningLookupForm : public LetterForm {
    Q_OBJECT
public:
    QWidget *build() override;
    void clear() override;
    bool show(const LetterContext &context) override;
    bool save(const LetterContext &) override { return false; }

private:
    QLineEdit *assessmentNumber_ = nullptr;
    DateBox *issued_ = nullptr;
    DateBox *due_ = nullptr;
    NumberBox *tax_ = nullptr;
    NumberBox *paid_ = nullptr;
    QLineEdit *number_ = nullptr;
    DateBox *letterDate_ = nullptr;
};
