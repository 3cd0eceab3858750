#pragma once
#include <QString>

class QAbstractItemModel;

// The file the preview grid exports to, inside the Outfile folder.
inline const QString kGridExportFileName = QStringLiteral("Export_reporttemplate.xlsx");

// Writes every row of a model (fetching rows not yet loaded) to an .xlsx
// workbook: the column names in the first row, then one row per record;
// numbers as numbers, dates as dates, everything else as text. An existing
// file is replaced. On failure returns false with the reason in `error`.
bool exportModelToXlsx(QAbstractItemModel *model, const QString &path, QString *error = nullptr);
