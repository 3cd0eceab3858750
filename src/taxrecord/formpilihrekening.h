#pragma once
#include "taxrecord/account_picker.h"

// The shared account picker of the tax entry windows. "Pilih" writes the
// chosen account's thirteen code parts and its rate TARIFPC into the record
// being edited, the data module's ZQpendataan (a browsing record is put into
// edit; the caller saves it), then shows the account in the open entry
// windows of rekening_callers.h.
class Tformpilihrekening : public AccountPicker {
    Q_OBJECT
public:
    Tformpilihrekening();

protected:
    void takeAccount() override;
};

// The account button of a tax entry window: opens the account picker, or
// brings the open one forward, on the accounts of the filter (for example
// AccountFilter::forTaxKind(1) for the hotel tax).
Tformpilihrekening *BukaPilihRekening(const AccountFilter &filter);
