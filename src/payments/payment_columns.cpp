/*
 * Builds the lists of column names that PaymentStore may put into SQL text. Each function splits
 * one blank-separated text on its first call and afterwards returns the same static list by
 * reference. PaymentStore compares upper-cased names with these lists, so a word added here must
 * be in upper case.
 */
#include "payments/payment_columns.h"

namespace {

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

const QStringList &slipColumns()
{
    static const QStringList columns = words(
        "THP BLP HRP KEP PR NOPOK GOL PEND PAD PJK AYT JEN URS PEM ORG PRG KGT DIN BID SUB "
        "AYSU KEC KEL NMSU THSU BLSU HRSU THBSU BLBSU HRBSU NOSU TPSET KDMED KDREF KDSET KDBANK "
        "THSET BLSET HRSET THESSP BLESSP HRESSP NOSSP TGCGT TGCAIR KDTAG THSTP BLSTP HRSTP "
        "PAJAK RPSET RPSKP RPSTP RPKB BUSKP BUSTP BUKB BURET DDKB DDSTP DDSKP DDRET NAIK ADM "
        "RPSSKP RPSSTP RPSKB RPSRET UK1 UK2 UK3 BAKB RPRET BLBU BASTP NMUK DUP KET BPD KETBPD TGBPD "
        "JENSET KDKB KDRE");
    return columns;
}

const QStringList &ledgerColumns()
{
    // Moving rows to history copies exactly these columns and then deletes the source rows, so a
    // word must exist in both seto and its history table, and a seto column left out is lost with
    // the move.
    static const QStringList columns = words(
        "NOPOK THP BLP HRP KEP PR GOL KEC KEL URS PEM ORG PRG KGT DIN BID PEND PAD PJK AYT JEN SUB "
        "NMSU AYSU KDTAG KDSU JENSET THSET BLSET HRSET THESSP BLESSP HRESSP "
        "THSU BLSU HRSU THBSU BLBSU HRBSU THSTP BLSTP HRSTP NOSSP "
        "RPSET RPSSKP BUSKP DDSKP DDKB PAJAK RPSKP RPSTP RPKB RPRET BUSTP BUKB BURET "
        "DDSTP DDRET BAKB NAIK ADM RPSSTP RPSKB RPSRET UK1 UK2 UK3 BASTP BLBU "
        "KDSET KDBANK TPSET KDMED KDREF TGCGT TGCAIR DUP LUNAS NMUK KET KDRE");
    return columns;
}

const QStringList &bankDepositColumns()
{
    static const QStringList columns = words("THSET BLSET HRSET URS PEM ORG PRG KGT DIN BID PEND PAD PJK AYT JEN "
                                             "SETKE KDBANK NOTOR KDTOR RSETOR TGOPR");
    return columns;
}
