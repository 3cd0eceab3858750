#include "register/registration_text_case.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Accepts everything, turned to the field's letter case as it is typed.
class CaseValidator : public QValidator {
public:
    CaseValidator(TextCase textCase, QObject *parent)
        : QValidator(parent)
        , case_(textCase)
    {
    }

    State validate(QString &input, int &) const override
    {
        input = case_ == TextCase::Upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    TextCase case_;
};

} // namespace

void forceCase(QLineEdit *edit, TextCase textCase)
{
    edit->setValidator(new CaseValidator(textCase, edit));
}
