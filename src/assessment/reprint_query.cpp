/*
 * Builds and runs the statement that finds issued assessments again. A per-table list of short
 * column specs is the single source for both the SELECT expressions and the names the grid shows,
 * so the two line up by position. The conditions are collected with named parameters and appended
 * to a fixed WHERE. The same filter serves the grid and the report, which only gets extra columns
 * at the end. Rows are read by position, after the id at 0.
 */
#include "assessment/reprint_query.h"

#include "assessment/issuing_prints.h"
#include "common/date_triple.h"
#include "db/db_error.h"
#include "db/npwpd_text.h"
#include "db/typed_text.h"
#include "ui/office_texts.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// Result columns over the record t and its taxpayer w, in the grid's
// order: "t.COLUMN", "w.COLUMN" or "t.COLUMN AS NAME". The bare names stand
// for columns built from several: the account name and the dates as text.
const QString kAccountName = QStringLiteral("NMREK");
const QString kEntryDate = QStringLiteral("TGL_ENTRY");
const QString kReturnDate = QStringLiteral("TGLSPT");
const QString kAssessmentDate = QStringLiteral("Tanggal_Ketetapan");

const char *const kGroundwater =
    "t.NOUSKP, t.THSKP, w.NOPOK, t.THP, t.BLP, t.HRP, t.KE, w.BNAMA, w.BAL, t.PAJAK, w.PNAMA, w.GOL, t.KEC, t.KEL, "
    "t.VOLUM, t.TARIFPC, t.TARIFRP, t.HRGA AS HARGA, t.RPSKP, t.BLSKP, t.HRSKP, w.BKEC, w.BKEL, w.PR, t.KESKP, "
    "t.BLBSKP, t.HRBSKP, t.THBSKP, t.AYT, t.BID, t.JEN, t.KGT, t.ORG, t.PAD, t.PEM, t.PEND, t.PJK, t.PRG, t.URS, "
    "t.DIN, t.NOSKP, t.BUSPT, NMREK, t.NBER1 AS NILAI_SUMBER, t.NTUK1, t.NTUK2, t.NTUK3, t.NTUK4, t.NTUK5, t.NTUK6, "
    "t.NLIH1 AS NILAI_PEMULIHAN, t.NVOL1, t.NVOL2, t.NVOL3, t.NVOL4, t.NVOL5, t.NVOL6, t.NFAK1, t.NFAK2, t.NFAK3, "
    "t.NFAK4, t.NFAK5, t.NFAK6, t.NPNA1, t.NPNA2, t.NPNA3, t.NPNA4, t.NPNA5, t.NPNA6, TGL_ENTRY";

const char *const kEntertainment =
    "t.NOUSKP, t.THSKP, w.NOPOK, t.THP, t.BLP, t.HRP, t.KE, w.BNAMA, w.BAL, t.PAJAK, w.PNAMA, w.GOL, t.BUSPT, t.KEC, "
    "t.KEL, t.JUMHR, t.RPOMZ, t.TARIFPC, t.TARIFRP, t.BUNGAPC, t.BUNGARP, t.NAIK, t.PCRING, t.RPRING, w.BKEC, "
    "w.BKEL, t.PR, t.BLSKP, t.HRSKP, t.RPSKP, t.AYT, t.BID, t.DIN, t.JEN, t.KGT, t.ORG, t.PAD, t.PEM, t.PEND, t.PJK, "
    "t.PRG, t.URS, t.BLBSKP, t.HRBSKP, t.THBSKP, t.NOSKP, NMREK, TGL_ENTRY";

const char *const kAdvertising =
    "t.NOUSKP, t.THSKP, w.NOPOK, t.THP, t.BLP, t.HRP, t.KE, w.BNAMA AS NAMA_USAHA, w.GOL, t.PAJAK, t.KDRE, w.BKEC, "
    "w.BKEL, t.LUAS, t.JUMREK, w.BNAMA, w.BAL, t.NISTRA, t.JEN, t.KTRE1, TGLSPT, t.KE AS LOKASI, "
    "t.KTRE2 AS ISI_REKLAME, t.ISIRE AS KETERANGAN, t.JUMREK AS JUMLAH, t.PANJANG, t.LEBAR, t.KAW, t.SP, t.IDX, "
    "t.NITI AS NITI_1, t.NIJU AS NIJU_1, t.NISEWA, t.BLSKP, t.HRSKP, t.AYT, t.PAD, t.PEND, t.PJK, t.FJ, t.JAM, "
    "t.KTRE2, t.BLSPT, t.HRSPT, t.THSPT, t.KEC, t.KEL, t.ST, NMREK, w.PR, t.BLBSKP, t.HRBSKP, t.THBSKP, t.BID, "
    "t.DIN, t.KGT, t.ORG, t.PEM, t.PRG, t.URS, t.NOSKP, t.ISIRE";

// Cuts at a comma followed by one space, so the lists above must keep that separator exactly, also
// where one string literal continues in the next.
QStringList specsOf(const char *list)
{
    return QString::fromLatin1(list).split(QStringLiteral(", "));
}

bool isGroundwater(const ReprintFilter &f)
{
    return f.table == QLatin1String("sptibt");
}
bool isAdvertising(const ReprintFilter &f)
{
    return f.table == QLatin1String("sptre");
}
bool isEntertainment(const ReprintFilter &f)
{
    return f.table == QLatin1String("spthi");
}

// The order made here fixes the position of each value, in the SELECT and in the grid. It also
// serves as the check of the table: an unlisted one throws.
QStringList columnSpecs(const ReprintFilter &f)
{
    QStringList specs;
    if (isGroundwater(f)) {
        if (f.byDate)
            specs << QStringLiteral("t.CARA");
        specs << specsOf(kGroundwater);
    } else if (isAdvertising(f)) {
        specs << specsOf(kAdvertising);
        // the search by period lists the number twice; the search by date
        // adds the entry date instead
        specs << (f.byDate ? kEntryDate : QStringLiteral("t.NOSKP"));
    } else if (isEntertainment(f)) {
        specs << specsOf(kEntertainment);
    } else {
        throw DbError(office_texts::unknownAssessmentTable().arg(f.table));
    }
    if (f.byDate && !isEntertainment(f))
        specs << kAssessmentDate;
    return specs;
}

// "t.HRGA AS HARGA" gives "HARGA", "w.BNAMA" gives "BNAMA", and a bare "NMREK" stays as it is. The
// alias is looked for first because such a spec also has a dot.
QString nameOf(const QString &spec)
{
    const qsizetype as = spec.indexOf(QLatin1String(" AS "));
    if (as >= 0)
        return spec.mid(as + 4);
    const qsizetype dot = spec.indexOf(QLatin1Char('.'));
    return dot >= 0 ? spec.mid(dot + 1) : spec;
}

// A date part as two digits; both engines join numbers to text with ||.
QString twoDigits(const char *column)
{
    // 5 becomes '05' and 12 becomes '12'; the empty string in front turns the number into text.
    return QStringLiteral("CASE WHEN t.%1 < 10 THEN '0' || t.%1 ELSE '' || t.%1 END").arg(QLatin1String(column));
}

QString dayMonthYear(const char *day, const char *month, const char *year)
{
    return QStringLiteral("%1 || '/' || %2 || '/20' || %3").arg(twoDigits(day), twoDigits(month), twoDigits(year));
}

// The assessment date as "yyyy-MM-dd": it orders and compares as a date.
QString assessmentDate()
{
    // The parts 25, 3 and 7 become '2025-03-07'. The zero padding is what makes text order equal
    // date order.
    return QStringLiteral("'20' || %1 || '-' || %2 || '-' || %3")
        .arg(twoDigits("THSKP"), twoDigits("BLSKP"), twoDigits("HRSKP"));
}

QString expressionOf(const QString &spec)
{
    if (spec == kAccountName)
        return issuingAccountName() + QStringLiteral(" AS NMREK");
    if (spec == kEntryDate)
        return dayMonthYear("HRESPT", "BLESPT", "THESPT") + QStringLiteral(" AS TGL_ENTRY");
    if (spec == kReturnDate)
        return dayMonthYear("HRSPT", "BLSPT", "THSPT") + QStringLiteral(" AS TGLSPT");
    if (spec == kAssessmentDate)
        return assessmentDate() + QStringLiteral(" AS \"Tanggal_Ketetapan\"");
    // The specs write w for short, but the statement joins wpr without an alias, so "w.BAL"
    // becomes "wpr.BAL"; t is a real alias and stays.
    return spec.startsWith(QLatin1String("w.")) ? QStringLiteral("wpr") + spec.mid(1) : spec;
}

// Holds the WHERE text and its parameters together, so that numbering by the parameter count keeps
// each name unique.
class Conditions {
public:
    void add(const QString &condition, const QVariantList &values = {})
    {
        QString bound = condition;
        // Each pass replaces the first question mark left, so marks and values must match in
        // number and order. With four parameters already held, "t.THP = ?" becomes "t.THP = :p4".
        for (const QVariant &value : values) {
            const QString name = QStringLiteral("p%1").arg(params.size());
            bound.replace(bound.indexOf(QLatin1Char('?')), 1, QLatin1Char(':') + name);
            params.append({name, value});
        }
        text += QStringLiteral(" AND ") + bound;
    }
    void addDate(const char *year, const char *month, const char *day, const QDate &date, const QString &what)
    {
        // An invalid date means no filter, while a valid one that cannot be split into its stored
        // parts stops the search with an error.
        if (!date.isValid())
            return;
        const auto triple = PecahTanggal(date);
        if (!triple)
            throw DbError(office_texts::invalidValue().arg(what));
        add(QStringLiteral("t.%1 = ? AND t.%2 = ? AND t.%3 = ?")
                .arg(QLatin1String(year), QLatin1String(month), QLatin1String(day)),
            {triple->year2, triple->month, triple->day});
    }

    QString text;
    QList<QPair<QString, QVariant>> params;
};

Conditions conditionsOf(const ReprintFilter &f)
{
    Conditions c;
    // entertainment is searched by date as by period, without the range
    const bool wholeDate = f.byDate && !isEntertainment(f);
    if (isGroundwater(f))
        c.add(QStringLiteral("t.CARA = ?"), {QStringLiteral("O")}); // official assessments only
    if (isAdvertising(f) && !f.kind.isEmpty()) {
        if (!advertisingKinds().contains(f.kind))
            throw DbError(office_texts::advertisingCodeOneOf().arg(advertisingKinds().join(QLatin1String(", "))));
        if (f.kind == QLatin1String("I"))
            c.add(QStringLiteral("t.KDRE <> ?"), {QStringLiteral("T")});
        else
            c.add(QStringLiteral("t.KDRE = ?"), {f.kind});
    }
    // Keeps out records whose date parts are null or zero, which the range test below could not
    // compare as real dates.
    if (wholeDate)
        c.add(QStringLiteral("COALESCE(t.BLSKP, 0) <> 0 AND COALESCE(t.THSKP, 0) <> 0 AND COALESCE(t.HRSKP, 0) <> 0"));
    // With a serverYear of 2025 this is 14 to 25. The caller must set the year: left at 0, the
    // upper end is -2000 and nothing matches.
    if (f.byDate && isAdvertising(f))
        c.add(QStringLiteral("t.THSKP BETWEEN ? AND ?"), {14, f.serverYear - 2000});
    if (f.periodYear)
        c.add(QStringLiteral("t.THP = ?"), {*f.periodYear - 2000});
    if (f.month)
        c.add(QStringLiteral("t.BLP = ?"), {*f.month});
    if (f.day)
        c.add(QStringLiteral("t.HRP = ?"), {*f.day});
    c.addDate("THESPT", "BLESPT", "HRESPT", f.entryDate, QStringLiteral("Tgl. Entry SPT"));
    c.addDate("THSKP", "BLSKP", "HRSKP", f.assessedOn, QStringLiteral("Tgl. Entry SKPD"));
    if (f.number)
        c.add(QStringLiteral("t.NOSKP = ?"), {*f.number});
    // Both ends count as inside. They are bound as ISO text, the same form that assessmentDate()
    // builds.
    if (wholeDate && f.rangeFrom.isValid() && f.rangeTo.isValid())
        c.add(assessmentDate() + QStringLiteral(" BETWEEN ? AND ?"),
              {f.rangeFrom.toString(Qt::ISODate), f.rangeTo.toString(Qt::ISODate)});
    return c;
}

} // namespace

QStringList reprintColumns(const ReprintFilter &filter)
{
    QStringList names;
    // Tanggal_Ketetapan keeps its mixed case, as its quoted alias does in the statement.
    for (const QString &spec : columnSpecs(filter))
        names << (spec == kAssessmentDate ? spec : nameOf(spec).toUpper());
    return names;
}

BoundQuery reprintQuery(const ReprintFilter &filter, bool forReport)
{
    // columnSpecs() runs before the table name goes into the SQL text, so only its three tables
    // reach the FROM.
    QStringList exprs{QStringLiteral("t.id")};
    for (const QString &spec : columnSpecs(filter))
        exprs << expressionOf(spec);
    if (forReport)
        exprs << QStringLiteral("t.NOUSKP AS NOUSKP1")
              << npwpd_text::sql(QStringLiteral("wpr")) + QStringLiteral(" AS NPWPD");
    // c.text is empty or begins with " AND ", which is why it can follow the 0 in the WHERE
    // directly.
    const Conditions c = conditionsOf(filter);
    BoundQuery q;
    q.sql = QStringLiteral("SELECT %1 FROM %2 t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK "
                           "WHERE wpr.NOPOK <> 0 AND COALESCE(t.NOUSKP, 0) > 0%3 ORDER BY COALESCE(t.NOUSKP, 0), t.id")
                .arg(exprs.join(QLatin1String(", ")), filter.table, c.text);
    q.params = c.params;
    return q;
}

Candidates findReprints(const QSqlDatabase &db, const ReprintFilter &filter)
{
    const BoundQuery query = reprintQuery(filter);
    QSqlQuery q(db);
    prepareOrThrow(q, query.sql);
    for (const auto &[name, value] : query.params)
        q.bindValue(QLatin1Char(':') + name, bindableValue(value));
    execOrThrow(q);
    Candidates result;
    result.columns = reprintColumns(filter);
    // The id at 0 shifts every column by one. PAJAK is tenth in the groundwater list, so it is
    // read at 10 by period and at 11 by date, where CARA comes first.
    const int amount = int(result.columns.indexOf(QStringLiteral("PAJAK"))) + 1;
    while (q.next()) {
        CandidateRow row;
        row.id = q.value(0).toLongLong();
        // Read by position, as a name can occur twice: advertising by period lists NOSKP two
        // times.
        for (int c = 1; c <= result.columns.size(); ++c)
            row.values << q.value(c);
        row.amount = Decimal::fromVariant(q.value(amount)).value_or(Decimal());
        row.issuedNumber = q.value(int(result.columns.indexOf(QStringLiteral("NOUSKP"))) + 1);
        result.rows << row;
    }
    return result;
}
