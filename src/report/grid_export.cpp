/*
 * Copies a Qt item model into a one-sheet workbook through libxlsxwriter. Rows are loaded and the
 * path is checked before the workbook is opened; then come the headings and the cells, each
 * written by the type of its value. Success is known only once the workbook has closed without
 * error.
 */
#include "report/grid_export.h"

#include "common/decimal.h"
#include "common/quoted_text.h"
#include "report/display_format.h"
#include "report/report_dataset.h"
#include "report/xlsx_workbook.h"
#include "ui/office_texts.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

constexpr qsizetype kMaxCellText = 32767; // the spreadsheet's limit

// Seconds carry the milliseconds as a fraction: 7 s and 250 ms become 7.25.
lxw_datetime toLxw(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second()) + t.msec() / 1000.0};
}

} // namespace

bool exportModelToXlsx(QAbstractItemModel *model, const QString &path, QString *error)
{
    // Returns false so that each exit can be a single return statement. Both parts go into one
    // arg() call, so a %2 inside the reason is not taken for a placeholder.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = office_texts::spreadsheetFailed().arg(
                QStringLiteral("%1 (folder %2)").arg(why, quotedText(QFileInfo(path).absolutePath())));
        return false;
    };
    if (!model)
        return fail(QStringLiteral("tidak ada data"));
    // Must precede rowCount(), which for a model that loads in batches, such as QSqlQueryModel,
    // counts only the rows loaded so far.
    fetchAllRows(model);
    if (const QString why = XlsxWorkbook::cannotWrite(path); !why.isEmpty())
        return fail(why);

    XlsxWorkbook book(path);
    if (!book.get())
        return fail(office_texts::fileNotCreated());
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), nullptr);
    lxw_format *bold = workbook_add_format(book.get());
    format_set_bold(bold);
    lxw_format *dateFormat = workbook_add_format(book.get());
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format *dateTimeFormat = workbook_add_format(book.get());
    format_set_num_format(dateTimeFormat, "dd/mm/yyyy hh:mm:ss");

    const int columns = model->columnCount();
    const int rows = model->rowCount();
    for (int c = 0; c < columns; ++c) {
        const QByteArray name = model->headerData(c, Qt::Horizontal).toString().toUtf8();
        worksheet_write_string(sheet, 0, lxw_col_t(c), name.constData(), bold);
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant v = model->data(model->index(r, c), Qt::EditRole);
            // A null leaves its cell blank, so it stays distinct from a zero or an empty text.
            if (v.isNull())
                continue;
            // Sheet row 0 holds the headings, so model row 0 goes to sheet row 1.
            const auto row = lxw_row_t(r + 1);
            const auto col = lxw_col_t(c);
            // Tests whether there is a number, not its value, so 0 is written too.
            if (const auto number = spreadsheetNumber(v)) {
                worksheet_write_number(sheet, row, col, *number, nullptr);
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                // A plain date is given midnight so that both types share one conversion.
                const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                    : v.toDateTime();
                lxw_datetime when = toLxw(dt);
                // Dates are stored as serial numbers; without a format the cell would show the
                // bare number.
                worksheet_write_datetime(sheet, row, col, &when,
                                         v.typeId() == QMetaType::QDate ? dateFormat : dateTimeFormat);
            } else {
                // Cut before the UTF-8 conversion, because the limit counts characters, not bytes.
                const QByteArray text = v.toString().left(kMaxCellText).toUtf8();
                worksheet_write_string(sheet, row, col, text.constData(), nullptr);
            }
        }
    }
    // The library writes the file on closing, so a full disk, for example, shows up only here.
    const lxw_error result = book.close();
    if (result != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(result)));
    return true;
}
