#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class Dataset;

// The reminder letters ("surat teguran") for the open placeholders of a month.

// The letter template of a tax table: entertainment and groundwater have
// their own wording.
QString suratTeguranTemplate(const QString &table);

// Opens `rows` on one row per taxpayer to remind: the taxpayer's first open
// placeholder of the month (entry day 0, no turnover), its record columns
// followed by its register columns. Only the listed taxpayers, or every
// taxpayer when none are given. The table must be a tax table; throws
// DbError otherwise and when the database fails.
void openSuratTeguranRows(Dataset *rows, const QString &table, const QDate &month,
                          const std::optional<QList<qint64>> &nopoks);

// The header fields of the letters: the tax's name, the year ("2014"), the
// month's name ("Mei") and the letter number.
QList<QPair<QString, QVariant>> suratTeguranHeader(const QString &pajak, const QDate &month, const QString &nomor);
