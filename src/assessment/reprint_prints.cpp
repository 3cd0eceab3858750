/*
 * Turns a chosen print and the hand-over of a search into a request holding the template, the SQL
 * and the header fields. Prints of the whole result run the search's filter again, while prints of
 * ticked rows select by id. The template depends on the batch flag first, then on the by-date flag
 * for advertising, and otherwise on the shared issuing templates. The header comes from a table
 * keyed by print and batch flag.
 */
#include "assessment/reprint_prints.h"

#include "assessment/cara_words.h"

namespace {

// The header fields of a print, in their order.
enum class Field { EntryDate, EntryDateOrDash, Range, AssessmentDate, Year, Month, Kind, KindInWords, Place };

struct HeaderRule {
    ReprintPrint print;
    bool batchPrint;
    QList<Field> fields;
};

using F = Field;
// These lists must stay above kHeaders, which copies them while the globals are initialised in
// order of definition.
const QList<F> kNota{F::EntryDate, F::Year, F::Month, F::Kind, F::Place};
const QList<F> kSkpd{F::AssessmentDate, F::Year, F::Month, F::Kind, F::Place};
const QList<F> kDaftar{F::AssessmentDate, F::Year, F::Month, F::KindInWords, F::Place};

// Each pair of print and batch flag stands here at most once. A pair without an entry, such as
// Skpd in the batch print, gets no header fields.
const HeaderRule kHeaders[] = {
    {ReprintPrint::Nota, false, kNota},
    {ReprintPrint::Skpd, false, kSkpd},
    {ReprintPrint::Daftar, false, kDaftar},
    {ReprintPrint::NotaAll, false, {F::EntryDateOrDash, F::Range, F::Year, F::Month, F::Kind, F::Place}},
    {ReprintPrint::SkpdAll, false, kSkpd},
    {ReprintPrint::DaftarAll, false, {F::Range, F::AssessmentDate, F::Year, F::Month, F::KindInWords, F::Place}},
    {ReprintPrint::Daftar, true, kDaftar},
    {ReprintPrint::NotaAll, true, kNota},
    {ReprintPrint::DaftarAll, true, kDaftar},
};

// The month is passed in rather than read from h, since reprintPrintRequest() decides between the
// row's BLP and the searched month.
QPair<QString, QVariant> headerField(Field field, const ReprintHandOver &h, int month)
{
    switch (field) {
    case F::EntryDate:
        return {QStringLiteral("TGLSPT"), h.entryDateText.isEmpty() ? QStringLiteral("00 0000 00") : h.entryDateText};
    case F::EntryDateOrDash:
        return {QStringLiteral("TGLSPT"), h.entryDateText.isEmpty() ? QStringLiteral("-") : h.entryDateText};
    case F::Range: return {QStringLiteral("dateskpd"), h.rangeText};
    case F::AssessmentDate: return {QStringLiteral("TGLSKP"), h.assessedOnText};
    case F::Year: return {QStringLiteral("tahun"), h.yearText};
    case F::Month: return {QStringLiteral("bulan"), QString::number(month)};
    case F::Kind: return {QStringLiteral("CARA"), h.kindText};
    case F::KindInWords: return {QStringLiteral("CARA"), caraInWords(h.kindText)};
    case F::Place: break;
    }
    return {QStringLiteral("kdjalan"), h.placeText};
}

IssuingPrint rowPrintOf(ReprintPrint print)
{
    switch (print) {
    case ReprintPrint::Nota:
    case ReprintPrint::NotaAll: return IssuingPrint::Nota;
    case ReprintPrint::Skpd:
    case ReprintPrint::SkpdAll: return IssuingPrint::Skpd;
    case ReprintPrint::Daftar:
    case ReprintPrint::DaftarAll: break;
    }
    return IssuingPrint::Daftar;
}

} // namespace

bool printsWholeResult(ReprintPrint print)
{
    return print == ReprintPrint::NotaAll || print == ReprintPrint::SkpdAll || print == ReprintPrint::DaftarAll;
}

// The batch flag is tested first and overrides the other choices: whatever is not a note gets the
// list template there, letters included.
QString reprintTemplate(ReprintPrint print, const ReprintHandOver &h)
{
    const IssuingPrint kind = rowPrintOf(print);
    if (h.batchPrint)
        return kind == IssuingPrint::Nota ? QStringLiteral("nota mailmerge pjk ABT.fr3")
                                          : QStringLiteral("daftar mailmerge pjk ABT.fr3");
    // advertising found by assessment date has its own notes and list of the whole result
    if (h.byDateTemplates && h.filter.table == QLatin1String("sptre")) {
        if (print == ReprintPrint::NotaAll)
            return QStringLiteral("nota perhitungan pjk reklame tetap bydate.fr3");
        if (print == ReprintPrint::DaftarAll)
            return QStringLiteral("daftar skpd pjk Reklame bydate.fr3");
    }
    return issuingTemplate(h.filter.table, kind, h.kindText);
}

IssuingPrintRequest reprintPrintRequest(ReprintPrint print, const ReprintHandOver &h, const QList<qint64> &ids,
                                        int month)
{
    IssuingPrintRequest request;
    request.templateName = reprintTemplate(print, h);
    if (printsWholeResult(print)) {
        // The true asks for the report's extra columns, which the grid's own run of the filter
        // leaves out.
        const BoundQuery query = reprintQuery(h.filter, true);
        request.sql = query.sql;
        request.params = query.params;
    } else {
        // The statement is built for exactly as many ids as the loop then adds, so both must use
        // the same list.
        request.sql = issuingSelection(h.filter.table, rowPrintOf(print), ids.size());
        for (qint64 id : ids)
            request.ids << id;
    }
    // the batch print's list of the whole result shows the searched month
    if (h.batchPrint && print == ReprintPrint::DaftarAll)
        month = h.monthText.toInt();
    // The loop does not stop at a match, so a second rule for the same pair would append its
    // fields too.
    for (const HeaderRule &rule : kHeaders)
        if (rule.print == print && rule.batchPrint == h.batchPrint)
            for (Field field : rule.fields)
                request.header << headerField(field, h, month);
    return request;
}
