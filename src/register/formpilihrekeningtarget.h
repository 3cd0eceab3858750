#pragma once
#include "taxrecord/account_picker.h"

#include <QPointer>

class Tformtargetrekening;

// The account picker of the yearly targets: lists every tax account and
// hands the chosen one to the targets window that opened it.
class Tformpilihrekeningtarget : public AccountPicker {
    Q_OBJECT
public:
    explicit Tformpilihrekeningtarget(Tformtargetrekening *targets);

protected:
    void takeAccount() override;

private:
    QPointer<Tformtargetrekening> targets_;
};
