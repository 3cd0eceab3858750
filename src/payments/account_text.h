#pragma once
#include <QString>

// The account field of the deposit and receipt windows: a masked text such
// as "1-20- 1-20-26-0-0-4-1-1-10-00" whose fixed head is the office's
// account prefix and whose last parts the operator types. Read from the end:
// the last two characters are JEN, the two before the last "-" are AYT, the
// one before that "-" is PJK and the one before the next "-" is PAD.
struct AccountText {
    int pad = 0;
    int pjk = 0;
    int ayt = 0;
    int jen = 0;
    QString error; // for the operator; empty when the parts could be read

    bool ok() const { return error.isEmpty(); }
};

// Which parts the window lets the operator type; the others are part of the
// mask and still read from the text.
enum class AccountMask {
    KindAndSubKind,    // only AYT and JEN typed (payment without an assessment)
    TaxAndKind,        // PJK, AYT and JEN typed (treasurer's deposit)
    RevenueTaxAndKind, // PAD, PJK, AYT and JEN typed (other receipts)
};

// Reads the parts and applies the window's checks: a blank or non-numeric
// part, "Rekening Belum Diisi...!!!" for a kind of 0 with a sub-kind above
// 0, and for the treasurer's deposit "Rekening Sewa Aset Salah...!!!" for the
// asset rental kind 23 typed under PJK 1.
AccountText parseAccountText(const QString &text, AccountMask mask);

// The office's head of the account masks, before the revenue code "4-": key
// `rekeningorganisasi` of section `kantor` in conf.ini, "1-20- 1-20-26-0-0-"
// where the office has not set one.
QString officeAccountPrefix(const QString &confIni);
// The input mask of the account field: the prefix and "4-" fixed, the parts
// the window lets the operator type as digits, blanks shown as " ".
QString accountInputMask(const QString &prefix, AccountMask mask);
// The field's text before anything is typed: PAD and PJK 1, the kind and
// sub-kind blank.
QString emptyAccountText(const QString &prefix);
