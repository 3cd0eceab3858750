#pragma once
#include "letters/letter_form.h"

#include <QVariant>

#include <optional>

class DateBox;
class NumberBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// The overpayment assessment letter (SKPDLB) of a tax record: the amount
// paid, the audit, the overpayment it leaves, the number (a letter keeps its
// own, a new one is proposed per tax kind and year), the letter date and the
// span of months. The save prints the letter. For advertising records the
// amount paid is the record's and the span is kept out of sight.
class OverpaymentForm : public LetterForm {
    Q_OBJECT
public:
    explicit OverpaymentForm(bool advertising)
        : advertising_(advertising)
    {
    }

    QWidget *build() override;
    void clear() override;
    bool show(const LetterContext &context) override;
    bool save(const LetterContext &context) override;
    void saved(const LetterContext &context) override;

private:
    void recompute();

    bool advertising_;
    std::optional<LetterContext> loaded_;
    qint64 letterId_ = 0;
    QVariant letterVersion_; // of the letter shown; null when the record had none
    qint64 shownNumber_ = 0; // held or proposed when the record was shown

    NumberBox *assessedTax_ = nullptr;
    NumberBox *paid_ = nullptr;
    QDateEdit *firstMonth_ = nullptr;
    QDateEdit *lastMonth_ = nullptr;
    QLineEdit *auditNumber_ = nullptr;
    DateBox *auditDate_ = nullptr;
    NumberBox *auditTax_ = nullptr;
    NumberBox *number_ = nullptr;
    DateBox *letterDate_ = nullptr;
    NumberBox *overpaid_ = nullptr;
};
