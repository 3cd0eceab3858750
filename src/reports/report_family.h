#pragma once
#include "db/signatory.h"
#include "report/print_signatory.h"

#include <QList>
#include <QString>

// The report families of the books. Each family has one print name under
// which the office assigns its signatories per tax kind (penandatangan, in
// formpejabat); every window of a family signs with them.
enum class ReportFamily {
    ControlBook, // the control books per tax kind ("Buku Kendali")
    Realisation, // the arrears and receipts realisation reports
    DataCards,   // the assessment data cards and their small print
    Turnover,    // the annual turnover list
};

// The name the signatory table keeps for the family ("bukukendali").
QString printName(ReportFamily family);

// Every family's print name with the caption formpejabat offers.
QList<SignatoryPrint> reportFamilyPrints();

// Who signs the family's print for the tax kind; both empty when the office
// named none. Throws DbError.
PrintSignatory familySignatory(ReportFamily family, int taxKind);
