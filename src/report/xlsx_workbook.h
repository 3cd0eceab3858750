#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include "common/decimal.h"
#include "common/number_value.h"
#include "report/display_format.h"
#include "report/template_messages.h"

#include <QVariant>

#include <optional>

#include <xlsxwriter.h>

// A value a spreadsheet takes as a number: numeric types, Decimal, and text
// that is a plain number; codes with leading zeros and other text are not.
inline std::optional<double> spreadsheetNumber(const QVariant &v)
{
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toDouble();
    if (isNumberValue(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString && isPlainNumber(v.toString()))
        return v.toString().toDouble();
    return std::nullopt;
}

// An .xlsx workbook being written, closed (and so saved) once.
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString &path)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows are written in order
        book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    }
    ~XlsxWorkbook()
    {
        if (book_)
            workbook_close(book_);
    }
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    lxw_workbook *get() const { return book_; }
    lxw_error close()
    {
        const lxw_error result = workbook_close(book_);
        book_ = nullptr;
        return result;
    }

    // The spreadsheet library names no cause when a file cannot be made; the
    // file system does. Empty when the file can be written.
    static QString cannotWrite(const QString &path)
    {
        QFile probe(path);
        return probe.open(QIODevice::WriteOnly) ? QString() : writeFailureText(path, probe.error());
    }

private:
    lxw_workbook *book_ = nullptr;
};
