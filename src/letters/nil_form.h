#pragma once
#include "letters/letter_form.h"

#include <optional>

class DateBox;
class NumberBox;
class QDateEdit;
class QLineEdit;

// The nil assessment letter (SKPDN): the amount paid (locked once an audit
// date is stored), the audit, the tax owed, the number (a letter keeps its
// own, a new one is proposed) and the letter date; the save prints the
// letter, and "&Cetak Kartu" prints it again.
class NilForm : public LetterForm {
    Q_OBJECT
public:
    QWidget *build() override;
    QList<QPair<QString, QWidget *>> headerRows() const override;
    QList<QPushButton *> buttons() const override;
    void clear() override;
    bool show(const LetterContext &context) override;
    bool save(const LetterContext &context) override;
    void saved(const LetterContext &context) override;

private:
    void print();

    std::optional<LetterContext> loaded_;
    qint64 shownNumber_ = 0; // held or proposed when the record was shown

    QDateEdit *printMonth_ = nullptr; // "Bulan", only printed
    NumberBox *paid_ = nullptr;
    QLineEdit *auditNumber_ = nullptr;
    DateBox *auditDate_ = nullptr;
    NumberBox *owed_ = nullptr;
    NumberBox *number_ = nullptr;
    DateBox *letterDate_ = nullptr;
    QPushButton *print_ = nullptr;
};
