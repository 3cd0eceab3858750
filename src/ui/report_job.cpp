/*
 * Reads the row sets of a print job, hands the job to one handler shared by the whole program, and
 * puts row amounts into words. The handler must be set before run() can print.
 */
#include "ui/report_job.h"

#include "common/decimal.h"
#include "common/terbilang.h"

namespace report_jobs {

QString countSql(const ReportJob &job, const ReportJob::Count &count)
{
    // the count's field is a fixed name of the window's settings
    const QString counted = count.distinctOf.isEmpty() ? QStringLiteral("*")
                                                       : QStringLiteral("DISTINCT c.%1").arg(count.distinctOf);
    // All three parts go in with one arg() call, so a "%1" inside the inner statement is not
    // replaced in turn. With distinctOf "X" the count reads COUNT(DISTINCT c.X), which skips
    // nulls.
    return QStringLiteral("SELECT COUNT(%1) AS %2 FROM (%3) c")
        .arg(counted, count.field, job.filter.select(job.rows).sql());
}

ReportJobRows readRows(const ReportJob &job)
{
    ReportJobRows read{readListRows(job.rows, job.filter)};
    // A count wraps the same filtered statement as the rows, so it takes the same parameters.
    for (const ReportJob::Count &count : job.counts)
        read.counts.append(::readRows(countSql(job, count), job.filter.params(job.rows)));
    if (job.detail)
        read.detail = readListRows(job.detail->rows, job.detail->filter);
    return read;
}

namespace {
Handler &installed()
{
    static Handler h;
    return h;
}
} // namespace

bool run(const ReportJob &job, QWidget *parent)
{
    // Calling an empty std::function would throw, hence the test first.
    return installed() ? installed()(job, parent) : false;
}

void setHandler(Handler handler)
{
    installed() = std::move(handler);
}

Handler handler()
{
    return installed();
}

QList<QPair<QVariant, QString>> rowWords(const ReportJob::Words &words, int rowCount,
                                         const std::function<QVariant(int row, const QString &field)> &value)
{
    QList<QPair<QVariant, QString>> list;
    for (int r = 0; r < rowCount; ++r) {
        // Starts from zero for each row. A field that gives no decimal adds nothing, and rounding
        // comes once, after the sum.
        Decimal amount;
        for (const QString &field : words.amountFields)
            amount += Decimal::fromVariant(value(r, field)).value_or(Decimal());
        // a fraction would be read as further digits: the words follow whole rupiah
        list.append({value(r, words.keyField), Terbilang(amount.roundedToRupiah().toString())});
    }
    return list;
}

} // namespace report_jobs
