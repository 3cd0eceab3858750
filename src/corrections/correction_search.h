#pragma once
#include "db/list_query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// What a correction search asks for, as values: the search window fills it
// and hands it to the correction grid, which runs it. Empty text, null codes
// and invalid dates take no part.
struct CorrectionFilter {
    QString ayt;             // the tax kind; decides the table
    QList<qint64> taxpayers; // "No NPWPRD", parsed
    QString kind;            // "Penerimaan": PR of the taxpayer
    QVariant group;          // "Golongan": GOL of the taxpayer
    QDate period;            // "Masa Pajak": year and month of the record, when ticked
    QString ownerName;       // part of PNAMA, letter case ignored
    QVariant ownerDistrict, ownerSubDistrict;
    QString businessName; // part of BNAMA, letter case ignored
    QVariant businessDistrict, businessSubDistrict;
    QDate entryDate;               // "Tgl Entri SPTPD"
    bool underpaymentOnly = false; // records with an SKPDKB number only
};

// The tax kinds a search offers: every kind with a tax table, or the five of
// the SKPDKB search.
QStringList correctionKinds();
QStringList underpaymentKinds();

// The kind headings of tblrek (NMREK, AYT) of those kinds, in account order.
ListQuery kindHeadings(const QStringList &kinds);

// The search over the tax table of the filter's kind joined to the register:
// the record's row id and the correction grid's columns, in the order of the
// return date, then the period. Empty `from` when the kind has no table.
ListQuery correctionQuery(const CorrectionFilter &filter);
ListFilter correctionConditions(const CorrectionFilter &filter);
