/*
 * Builds the statement, header values and template name for a print of issued records, then loads
 * them into the main report's row sets. The work has two steps: issuingPrintRequest only assembles
 * plain values, and prepareIssuingPrint runs the statement and works out the amount in words for
 * each row. Table names are checked against a fixed list before they enter SQL. NOUSKP1 ties the
 * parts together, as it orders the rows and keys the words to them.
 */
#include "assessment/issuing_prints.h"

#include "assessment/cara_words.h"
#include "common/decimal.h"
#include "common/terbilang.h"
#include "db/bound_query.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/npwpd_text.h"
#include "shell/main_reports.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QStringList>

namespace {

struct PrintTemplates {
    const char *table;
    const char *daftar;
    const char *nota;
    const char *skpd;       // advertising: kind "T"
    const char *skpdOther;  // advertising: every other kind
    bool wordsAddSurcharge; // PAJAK + BUSPT, or PAJAK alone
};

// Entertainment and groundwater name one letter template twice, so the kind letter changes nothing
// for them; only advertising has two different ones.
const PrintTemplates kTemplates[] = {
    {"spthi", "daftar skpd pjk Hiburan.fr3", "nota perhitungan pjk Hiburan.fr3", "skpd_hiburan.fr3", "skpd_hiburan.fr3",
     true},
    {"sptibt", "daftar skpd pjk ABT.fr3", "nota perhitungan pjk ABT.fr3", "skpd_air.fr3", "skpd_air.fr3", true},
    {"sptre", "daftar skpd pjk Reklame.fr3", "nota perhitungan pjk reklame tetap.fr3", "skpd_reklame.fr3",
     "skpd_reklame_insidental.fr3", false},
};

const PrintTemplates &templatesOf(const QString &table)
{
    for (const PrintTemplates &t : kTemplates)
        if (table == QLatin1String(t.table))
            return t;
    throw DbError(office_texts::unknownAssessmentTable().arg(table));
}

// The notes get the entry date and the kind as it was handed over. The other two prints get the
// assessment date and the kind put into words.
QList<QPair<QString, QVariant>> header(IssuingPrint print, const IssuingHandOver &h, int lastMonth)
{
    const QString month = QString::number(lastMonth);
    if (print == IssuingPrint::Nota)
        return {{QStringLiteral("TGLSPT"), h.entryDateText.isEmpty() ? QStringLiteral("00 0000 00") : h.entryDateText},
                {QStringLiteral("tahun"), h.yearText},
                {QStringLiteral("bulan"), month},
                {QStringLiteral("CARA"), h.kindText},
                {QStringLiteral("kdjalan"), h.placeText}};
    return {{QStringLiteral("TGLSKP"), h.assessedOnText},
            {QStringLiteral("tahun"), h.yearText},
            {QStringLiteral("bulan"), month},
            {QStringLiteral("CARA"), caraInWords(h.kindText)},
            {QStringLiteral("kdjalan"), h.placeText}};
}

} // namespace

QString issuingAccountName()
{
    // MIN reduces the matching account rows to one value, as a subquery in a select list must not
    // return several rows. It gives NULL when no account matches. The outer statement has to use
    // the alias t.
    return QStringLiteral("(SELECT MIN(rek.NMREK) FROM tblrek rek WHERE rek.PEND = t.PEND AND rek.PAD = t.PAD "
                          "AND rek.PJK = t.PJK AND rek.AYT = t.AYT AND rek.JEN = t.JEN)");
}

// Only issued records print; none ticked gives no row.
QString issuingSelection(const QString &table, IssuingPrint print, qsizetype idCount)
{
    (void)templatesOf(table); // the table name enters the statement: only the three
    const QString accountName = print == IssuingPrint::Skpd ? QStringLiteral(", %1 AS NMREK").arg(issuingAccountName())
                                                            : QString();
    // The number is selected again under its own alias, so sorting and the later lookup by name
    // don't depend on how the two star lists name their columns.
    QString sql = QStringLiteral("SELECT t.*, wpr.*, t.NOUSKP AS NOUSKP1, %1 AS NPWPD%2 FROM %3 t "
                                 "INNER JOIN wpr ON wpr.NOPOK = t.NOPOK ")
                      .arg(npwpd_text::sql(QStringLiteral("wpr")), accountName, table);
    // An empty IN list is not valid SQL on common databases, so no ids gives a condition that is
    // false for every row. The statement still runs and returns its columns.
    sql += idCount == 0 ? QStringLiteral("WHERE 1 = 0")
                        : QStringLiteral("WHERE t.id IN (%1) AND COALESCE(t.NOSKP, 0) > 0")
                              .arg(placeholderList(QStringLiteral("id"), idCount));
    return sql + QStringLiteral(" ORDER BY NOUSKP1");
}

QString issuingTemplate(const QString &table, IssuingPrint print, const QString &kindText)
{
    const PrintTemplates &t = templatesOf(table);
    // Two prints return at once; only the letter goes on to the kind test. For "sptre", "T" or "t"
    // picks the first letter template, and any other text, even an empty one, picks the second.
    switch (print) {
    case IssuingPrint::Daftar: return QLatin1String(t.daftar);
    case IssuingPrint::Nota: return QLatin1String(t.nota);
    case IssuingPrint::Skpd: break;
    }
    return QLatin1String(kindText.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ? t.skpd : t.skpdOther);
}

IssuingPrintRequest issuingPrintRequest(IssuingPrint print, const IssuingHandOver &handOver, const QList<qint64> &ids,
                                        int lastMonth)
{
    const QString &table = handOver.filter.table;
    IssuingPrintRequest request;
    request.templateName = issuingTemplate(table, print, handOver.kindText);
    request.sql = issuingSelection(table, print, ids.size());
    // The position in this list becomes the number in the mark name, so the first id belongs to
    // ":id0".
    for (qint64 id : ids)
        request.ids << id;
    request.header = header(print, handOver, lastMonth);
    return request;
}

QString issuingAmountText(const QString &table, const QVariant &pajak, const QVariant &buspt)
{
    // An amount that can't be converted counts as zero. With PAJAK 150000 and BUSPT 3000, "spthi"
    // gives 153000 and "sptre" gives 150000.
    Decimal amount = Decimal::fromVariant(pajak).value_or(Decimal());
    if (templatesOf(table).wordsAddSurcharge)
        amount += Decimal::fromVariant(buspt).value_or(Decimal());
    // a fraction would be read as further digits: the words follow whole rupiah
    return amount.roundedToRupiah().toString();
}

QString prepareIssuingPrint(const IssuingPrintRequest &request, const QString &table)
{
    // The table must be the one the request was built for: it isn't used in the statement here,
    // but it decides whether BUSPT is added to the words.
    requireTaxTable(table);
    Dataset &rows = *mainReports().ZQreport;
    // The row set is shared through the main reports, so opening a print replaces the rows of the
    // previous one. The order is close, set the statement, bind the values, then open.
    rows.close();
    rows.setSql(request.sql);
    // These names have to match the marks that placeholderList made from the prefix "id" in
    // issuingSelection, counting from 0.
    for (int i = 0; i < request.ids.size(); ++i)
        rows.setParam(QStringLiteral("id%1").arg(i), request.ids.at(i));
    for (const auto &[name, value] : request.params)
        rows.setParam(name, value);
    rows.open();
    mainReports().setHeader(request.header);
    // Each pair holds the row's number and its words, so the report can match them by NOUSKP1
    // rather than by row position.
    QList<QPair<QVariant, QString>> words;
    const int count = rows.rowCount();
    for (int r = 0; r < count; ++r)
        words.append({rows.value(r, QStringLiteral("NOUSKP1")),
                      Terbilang(issuingAmountText(table, rows.value(r, QStringLiteral("PAJAK")),
                                                  rows.value(r, QStringLiteral("BUSPT"))))});
    mainReports().setTerbilangRows(QStringLiteral("NOUSKP1"), words);
    return request.templateName;
}
