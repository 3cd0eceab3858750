#pragma once
#include "db/dialect.h"
#include "db/paged_select.h"
#include "register/taxpayer_search_modes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class Dataset;

// The business type chosen in the search: one type, or (a row of tabbdu whose
// JENIS is 0) every type of a tax kind.
struct BusinessTypeChoice {
    QVariant kdbu; // invalid: no business type chosen
    QVariant ayat; // the row's tax kind
    bool wholeKind = false;
};

// What the operator filled in the taxpayer search. Empty text and invalid
// codes take no part.
struct TaxpayerFilter {
    QString numbers; // "No NPWPRD": one number, or several separated by ","
    QString kind;    // "Penerimaan": PR
    QString group;   // "Golongan": GOL
    BusinessTypeChoice businessType;
    QString status; // "aktif", "tidak aktif"; any other text: every status
    QString ownerName;
    QVariant ownerDistrict, ownerSubDistrict;
    QString ownerAddress;
    QString businessName; // searched in the owner's and the business's name alike
    QVariant businessDistrict, businessSubDistrict;
    QString businessAddress;
};

// A statement with named placeholders and their values.
struct SearchStatement {
    PagedSelect select; // set for a grid's search: sql is then its whole statement
    QString sql;
    QHash<QString, QVariant> params; // by placeholder name, without the colon

    // A grid's search, read a page at a time.
    static SearchStatement paged(const PagedSelect &select, const QHash<QString, QVariant> &params);

    bool isEmpty() const { return sql.isEmpty(); }
    // Closes the dataset and gives it the whole statement and the values;
    // the caller opens it.
    void applyTo(Dataset &dataset) const;
    // The same for a grid: the dataset reads a page at a time when the
    // statement allows it.
    void applyPagedTo(Dataset &dataset) const;
};

struct SearchBuild {
    SearchStatement statement;
    QString error; // typed digits that are not a number; nothing was built

    bool ok() const { return error.isEmpty(); }
};

// The search over the register: every row with a non-zero NOPOK that meets
// every filled filter, each taxpayer once, in district and number order
// (rows without a district last).
// Names and addresses match as case-sensitive patterns ("%" stands for any
// text, "_" for one character), on both engines alike.
SearchBuild buildTaxpayerSearch(ResultColumns columns, const TaxpayerFilter &filter, Engine engine);

// Runs the search in the view (the data module's Qpendaftaranview) and keeps
// it as the last search. Throws DbError; the last search stays as it was.
void runTaxpayerSearch(Dataset &view, const SearchStatement &statement);

// The statement of the last search that ran, for the prints that list the
// same rows again (empty before the first search).
const SearchStatement &lastTaxpayerSearch();

// The register rows of the taxpayers with these numbers (every wpr column)
// with their business district's and sub-district's names NMKEC and NMKEL,
// in district and number order: the rows of the card and letter prints.
SearchStatement cardStatement(const QList<qint64> &nopoks);
