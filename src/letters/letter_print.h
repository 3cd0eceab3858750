#pragma once
#include <QString>

// The row of a letter written on a tax record, for the report row set
// ZQreport: every column of the record and of the taxpayer's register row,
// the account name NMREK, the district names bnmkec, bnmkel (business) and
// both in one text bnmkeckel, and pnmkec, pnmkel (owner), and the letter dates TGLKB (the assessment),
// TGLBKB (its due date) and TGLNI (the nil assessment) as dates.
// `condition` is a fixed text of the window's (never typed input); the record
// is addressed by the parameter :id.
QString letterRowSql(const QString &table, const QString &condition = {});

// Opens ZQreport on the letter row of the record `id`.
void openLetterRow(const QString &table, qint64 id, const QString &condition = {});
