#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Dataset;

// Which revenue accounts (tblrek) an account picker offers. Only accounts
// with a name are listed; each row carries its dotted thirteen-part code
// `rekening` and its five-part heading `ayat` (PEND.PAD.PJK.AYT.JEN).
struct AccountFilter {
    // The heading must be like this pattern: "4.1.1.1.%" for the hotel tax.
    QString pattern = QStringLiteral("4.1.1.%");
    // Further tblrek columns that must hold a value (NOPD 11, SATUAN "M2/TH").
    QList<QPair<QString, QVariant>> equal;
    // Columns that must hold another value (SATUAN other than "M2/TH").
    QList<QPair<QString, QVariant>> notEqual;
    // Columns whose value must be one of, or none of, the listed values.
    QList<QPair<QString, QVariantList>> oneOf;
    QList<QPair<QString, QVariantList>> noneOf;
    // Part of the account name to look for, in any letter case; empty: all.
    QString nameContains;

    // The tax accounts of one tax kind (AYT).
    static AccountFilter forTaxKind(int ayt);
};

// Gives the dataset the statement and parameters of the filter (it is left
// closed). A column outside tblrek's own is refused with DbError.
void setAccountList(Dataset *list, const AccountFilter &filter);

// The thirteen code parts of an account, in order.
const QStringList &accountParts();

// SQL that joins the given tblrek columns with "." (a dotted account code).
QString dottedAccountSql(const QStringList &columns);
