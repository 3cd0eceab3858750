#pragma once
#include <QDate>
#include <QString>

#include <optional>

// Settings of the office that its letters and account fields show, read from
// the section [kantor] of conf.ini at the moment they are needed. A missing
// key leaves the text out, or gives the default named below.
namespace office_settings {

// The organisation's head of the account codes typed in the payment windows,
// such as "1-20- 1-20-26-0-0-" (key `rekeningorganisasi`).
QString accountPrefix();

// The bank branch through which a bank giro is cleared, the last line of the
// giro letter's remark (key `kliringbg`).
QString giroClearingBranch();

// Where the warning letters summon the taxpayer: the office's meeting room
// and address, "\n" in the value starting a new line (key `tempatundangan`).
QString summonsPlace();

// The region head of a land and building tax object number (NOP), "00.00."
// unless set (key `prefixnop`).
QString nopRegionPrefix();

// The budget-organisation parts URS, PEM, ORG, PRG and KGT that instalment
// slips carry, "1.20.1.20.26" unless set (key `organisasiangsuran`).
struct OrganisationParts {
    int urs = 0;
    int pem = 0;
    int org = 0;
    int prg = 0;
    int kgt = 0;
};
// nullopt when the setting is not five whole numbers joined by ".".
std::optional<OrganisationParts> instalmentSlipOrganisation();

// The account code the land and building tax overpayment letter shows,
// "1.20.01.20.26.00.00.4.1.1.10.00" unless set (key `rekeningpbb`).
QString pbbAccountText();

// The office's own taxpayer number, left out of the due-date and guarantee
// lists: 150000 unless set (key `wpdikecualikan`).
qint64 excludedTaxpayer();

// The date the advertising arrears list prints in its header when no year is
// chosen: 1 December 2015 unless set as yyyy-MM-dd (key
// `tanggaltunggakanreklame`).
QDate advertisingArrearsHeaderDate();

} // namespace office_settings
