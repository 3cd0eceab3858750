#pragma once
#include "register/taxpayer_search.h"

#include <QDate>
#include <QString>
#include <QVariant>

// What the operator filled in the tax-data search. Empty text, invalid codes
// and invalid dates take no part.
struct TaxDataFilter {
    QString ayt;     // the tax kind; decides the table
    QString numbers; // "No NPWPRD": one number, or several separated by ","
    QString kind;    // "Penerimaan": PR of the taxpayer
    QString group;   // "Golongan": GOL of the taxpayer
    QDate period;    // "Masa Pajak": year and month of the record, when ticked
    QString ownerName;
    QVariant ownerDistrict, ownerSubDistrict;
    QString businessName;
    QVariant businessDistrict, businessSubDistrict;
    QDate entryDate; // "Tgl Entri SPTPD"
};

// The search over one tax kind's records joined to the register: every
// column of the tax table followed by every column of wpr (a column both
// have reads as the tax table's), in the order of the return date, then the
// period. Every value is bound. A kind without a table, or typed digits that
// are no number, give an error and no statement.
SearchBuild buildTaxDataSearch(const TaxDataFilter &filter);

// The tax table of the search that ran last in the data module's
// ZQpendataanview (empty before the first), so the grid knows where the
// chosen row lives.
QString lastTaxDataTable();
// Runs the statement in the data module's ZQpendataanview, remembering its
// table, after counting its rows (the count runs first: on PostgreSQL another
// statement on the connection would cut short the rows the view reads
// lazily). Throws DbError; the view stays closed then.
void runTaxDataSearch(const SearchStatement &statement, const QString &table);
// The same search again, after a change to its rows. Throws DbError.
void rerunLastTaxDataSearch();
// The number of rows the last search found, counted by the database, so a
// large result is not read just to be counted.
int lastTaxDataCount();
