#pragma once
#include "assessment/fpenetapangrid.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The three prints of an issuing run over the ticked rows: the calculation
// notes ("Cetak Nota"), the list of assessments ("&Cetak Daftar") and the
// assessment letters ("&Cetak SKPD"). Each fills the report rows with the
// issued records of the ticked row ids, a header row of plain values and the
// amount in words of every record, and names its template.
enum class IssuingPrint { Nota, Daftar, Skpd };

struct IssuingPrintRequest {
    QString sql;                            // the rows: the record, its taxpayer, NOUSKP1 (and NMREK for letters)
    QVariantList ids;                       // bound in the order of the ":idN" marks
    QList<QPair<QString, QVariant>> params; // further named values of the statement
    QList<QPair<QString, QVariant>> header;
    QString templateName; // in the "template" folder of the data folder
};

// The template of a print for a table; the advertising letter depends on
// the search's kind letter. Throws DbError for a table outside the three.
QString issuingTemplate(const QString &table, IssuingPrint print, const QString &kindText);

// The rows of a print over the issued records of the given row ids (marks
// ":id0" ...), the record as t: its columns, its taxpayer's and NOUSKP1; the
// letters add NMREK.
QString issuingSelection(const QString &table, IssuingPrint print, qsizetype idCount);

// The name of the record t's account: an account has a row per sub account,
// so the name is read once per record rather than joined.
QString issuingAccountName();

// lastMonth is the month of the last ticked row (none ticked: 0).
IssuingPrintRequest issuingPrintRequest(IssuingPrint print, const IssuingHandOver &handOver, const QList<qint64> &ids,
                                        int lastMonth);

// The amount a record's words are read from: PAJAK + BUSPT for
// entertainment and groundwater, PAJAK alone for advertising, whole rupiah.
QString issuingAmountText(const QString &table, const QVariant &pajak, const QVariant &buspt);

// Opens the rows, sets the header and the words of every row on the main
// report row sets; returns the template to print. Throws DbError.
QString prepareIssuingPrint(const IssuingPrintRequest &request, const QString &table);
