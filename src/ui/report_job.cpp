#include "ui/report_job.h"

#include "common/decimal.h"
#include "common/terbilang.h"

namespace report_jobs {

namespace {
Handler &installed()
{
    static Handler h;
    return h;
}
} // namespace

bool run(const ReportJob &job, QWidget *parent)
{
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
        Decimal amount;
        for (const QString &field : words.amountFields)
            amount += Decimal::fromVariant(value(r, field)).value_or(Decimal());
        // a fraction would be read as further digits: the words follow whole rupiah
        list.append({value(r, words.keyField), Terbilang(amount.roundedToRupiah().toString())});
    }
    return list;
}

} // namespace report_jobs
