#pragma once
#include <QString>

// Settings of the office that its letters and account fields show, read from
// the section [kantor] of conf.ini at the moment they are needed. A missing
// key leaves the text out.
namespace office_settings {

// The organisation's head of the account codes typed in the payment windows,
// such as "1-20- 1-20-26-0-0-" (key `rekeningorganisasi`).
QString accountPrefix();

// The bank branch through which a bank giro is cleared, the last line of the
// giro letter's remark (key `kliringbg`).
QString giroClearingBranch();

} // namespace office_settings
