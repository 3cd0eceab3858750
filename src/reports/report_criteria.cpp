/*
 * Checks typed dates and turns a search into the header values of a print. Most header values are
 * taken as the operator typed them, while the print date comes from the server's clock. The method
 * box is handled apart: its read-only flag tells whether it shows a forced method, and a property
 * on the box keeps the typed text meanwhile.
 */
#include "reports/report_criteria.h"

#include "common/header_dates.h"
#include "db/server_clock.h"
#include "report/book_header.h"
#include "ui/filter_fields.h"
#include "ui/messages.h"

#include <QDate>
#include <QLineEdit>

namespace report_criteria {

namespace {

// What the operator typed in the method box while a kind showed its own.
constexpr const char *kTypedMethod = "typedMethod";

} // namespace

bool realDay(const Criteria &search, const char *year, const char *month, const char *day, const QString &caption,
             QWidget *window)
{
    const QVariant y = search.value(year), m = search.value(month), d = search.value(day);
    // An incomplete date passes, since there is no day to check. Years are two digits: 31/4/26 is
    // tested as 31 April 2026 and refused.
    if (y.isNull() || m.isNull() || d.isNull() || QDate(2000 + y.toInt(), m.toInt(), d.toInt()).isValid())
        return true;
    messages::warning(QStringLiteral("%1: tanggal %2/%3/%4 tidak ada.")
                          .arg(caption, search.text(day), search.text(month), search.text(year)),
                      window);
    return false;
}

QString headerMonth(const Criteria &search, const char *year, const char *month, const char *day)
{
    if (search.value(year).isNull() || search.value(month).isNull())
        return {};
    // A lone "3" gives "03", while "03", or "3" with a day, gives the month's name.
    if (search.value(day).isNull() && search.text(month).size() == 1)
        return QStringLiteral("0") + search.text(month);
    return header_dates::monthName(search.value(month).toInt());
}

QList<ReportJob::Field> typedPeriodHeader(const Criteria &search, const PrintSignatory &signs, const QString &method,
                                          const QString &kindWords)
{
    HeaderRow row{.judul = search.text(tax_criteria::kHeadingBox),
                  .tglspt = book_header::tglspt(WaktuServer().date()),
                  .thesptstr = search.text(tax_criteria::kEntryYearBox),
                  .blesptstr = search.text(tax_criteria::kEntryMonthBox),
                  .hrespt = search.text(tax_criteria::kEntryDayBox),
                  .tahun = tax_criteria::headerYear(search.value(tax_criteria::kPeriodYearBox)),
                  .bulan = headerMonth(search, tax_criteria::kPeriodYearBox, tax_criteria::kPeriodMonthBox,
                                       tax_criteria::kPeriodDayBox),
                  .cara1 = tax_criteria::methodWords(method),
                  .cara2 = kindWords};
    row.signedBy(signs);
    return headerRowFields(row);
}

void showMethod(QLineEdit *box, const std::optional<QString> &forced)
{
    // Saved only while the box is editable; otherwise going from one forced method to another
    // would store the first as the typed text. The flag must therefore be read before it is set
    // below.
    if (!box->isReadOnly())
        box->setProperty(kTypedMethod, box->text());
    box->setReadOnly(forced.has_value());
    box->setText(forced ? *forced : box->property(kTypedMethod).toString());
}

} // namespace report_criteria
