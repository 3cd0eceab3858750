#pragma once
#include "letters/letter_form.h"

#include <optional>

class DateBox;
class NumberBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

// The tax collection letter (STPD): the record's assessment, payment and
// audit shown, the typed number, the letter and due dates, and the interest
// of 2 % of the tax for each month of "Jumlah Bulan"; the amount claimed is
// the record's tax. It prints nothing.
class CollectionForm : public LetterForm {
    Q_OBJECT
public:
    QWidget *build() override;
    void clear() override;
    bool show(const LetterContext &context) override;
    bool save(const LetterContext &context) override;

private:
    void monthsChanged();

    std::optional<LetterContext> loaded_;

    QLineEdit *assessmentNumber_ = nullptr;
    DateBox *assessmentDate_ = nullptr;
    NumberBox *assessedTax_ = nullptr;
    QLineEdit *paymentNumber_ = nullptr;
    DateBox *paymentDate_ = nullptr;
    NumberBox *paidTax_ = nullptr;
    QLineEdit *auditNumber_ = nullptr;
    DateBox *auditDate_ = nullptr;
    NumberBox *auditTax_ = nullptr;
    NumberBox *number_ = nullptr;
    DateBox *letterDate_ = nullptr;
    QSpinBox *months_ = nullptr;
    NumberBox *interest_ = nullptr;
    NumberBox *claimed_ = nullptr;
    DateBox *dueDate_ = nullptr;
};
