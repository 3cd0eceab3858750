#pragma once
#include "letters/letter_form.h"

#include <optional>

class DateBox;
class NumberBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// The underpayment assessment letter (SKPDKB): the audit, the amounts and
// their total, the number (a letter keeps its own, a new one is proposed),
// the dates and the audited months; it prints the letter, and cancels one
// not yet paid.
class UnderpaymentForm : public LetterForm {
    Q_OBJECT
public:
    QWidget *build() override;
    QList<QPushButton *> buttons() const override;
    void clear() override;
    bool show(const LetterContext &context) override;
    bool save(const LetterContext &context) override;
    void saved(const LetterContext &context) override;

private:
    void recomputeTotal();
    void print();
    void cancelLetter();
    void showLetter(bool numberedOnly);

    std::optional<LetterContext> loaded_;
    qint64 shownNumber_ = 0; // held or proposed when the record was shown
    bool editable_ = false;

    QLineEdit *auditNumber_ = nullptr;
    DateBox *auditDate_ = nullptr;
    NumberBox *auditTax_ = nullptr;
    NumberBox *number_ = nullptr;
    DateBox *letterDate_ = nullptr;
    NumberBox *interest_ = nullptr;
    NumberBox *increase_ = nullptr;
    NumberBox *fine_ = nullptr;
    NumberBox *total_ = nullptr;
    DateBox *dueDate_ = nullptr;
    QDateEdit *firstMonth_ = nullptr;
    QDateEdit *lastMonth_ = nullptr;
    QLabel *assessedTax_ = nullptr;
    QLabel *paidTax_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *cancel_ = nullptr;
};
