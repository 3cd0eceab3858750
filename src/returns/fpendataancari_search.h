#pragma once
#include "register/taxpayer_search.h"
#include "ui/dataset_grid_model.h"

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

// The search over one tax kind's records joined to the register: the row id
// and the grid's columns of the tax table and of wpr, in the order of the
// return date, then the period (a missing date part first), read by the grid
// a page at a time. Every value is bound. A kind without a table, or typed
// digits that are no number, give an error and no statement.
SearchBuild buildTaxDataSearch(const TaxDataFilter &filter, Engine engine);
// The nineteen columns every grid over this search shows, in order.
const QList<GridColumn> &taxDataGridColumns();

// The tax table of the search that ran last in the data module's
// ZQpendataanview (empty before the first), so the grid knows where the
// chosen row lives.
QString lastTaxDataTable();
// Runs the statement in the data module's ZQpendataanview (its first page),
// remembering its table. Throws DbError; the view stays closed then.
void runTaxDataSearch(const SearchStatement &statement, const QString &table);
// The same search again, after a change to its rows. Throws DbError.
void rerunLastTaxDataSearch();
// The number of rows the last search found, counted by the database when
// first asked (a plain count, apart from the rows the grid reads), so a
// large result is not read just to be counted. 0 when no search is open.
int lastTaxDataCount();
