/*
 * Hands the picker's current account row to the targets window, or throws DbError once the tracked
 * window pointer has become null.
 */
#include "register/formpilihrekeningtarget.h"

#include "db/db_error.h"
#include "register/formtargetrekening.h"

Tformpilihrekeningtarget::Tformpilihrekeningtarget(Tformtargetrekening *targets)
    : AccountPicker(QStringLiteral("formpilihrekeningtarget"))
    , targets_(targets)
{
}

void Tformpilihrekeningtarget::takeAccount()
{
    if (!targets_)
        throw DbError(QStringLiteral("Form target rekening sudah ditutup."));
    targets_->takeAccount(*refrekening());
}
