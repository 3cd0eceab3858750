#include "returns/fpendataancari_search.h"

#include "common/tax_kind.h"
#include "db/bound_conditions.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "ui/filter_fields.h"
#include "ui/office_texts.h"

#include <QStringList>

namespace {

QString storedTable;
SearchStatement storedSearch;

// The grid's columns (a column both tables have is the tax table's), the
// row id the windows open and delete the chosen record by, and the version
// a delete checks.
const char *const kRecordColumns[] = {"id",     "PR",     "THP",    "BLP",   "HRP",   "GOL",   "KE",         "NOPOK",
                                      "HRESPT", "BLESPT", "THESPT", "PAJAK", "NOSKP", "RPSKP", "row_version"};
const char *const kTaxpayerColumns[] = {"BKEL", "BKEC", "BNAMA", "BAL", "PNAMA", "PAL"};

QString columnList(const QString &table)
{
    QStringList list;
    for (const char *c : kRecordColumns)
        list << table + QLatin1Char('.') + QLatin1String(c);
    for (const char *c : kTaxpayerColumns)
        list << QStringLiteral("wpr.") + QLatin1String(c);
    return list.join(QStringLiteral(", "));
}

// The return date, then the period, then the row id; a missing part counts
// as -1 on both engines (the grid index of every tax table has these keys).
// A search of one period leaves its fixed year and month out (the period
// index follows them with the other keys).
QStringList orderKeys(const QString &table, bool onePeriod)
{
    QStringList keys;
    for (const char *c : {"THSPT", "BLSPT", "HRSPT", "THP", "BLP", "HRP"}) {
        const bool fixed = onePeriod && (qstrcmp(c, "THP") == 0 || qstrcmp(c, "BLP") == 0);
        if (!fixed)
            keys << QStringLiteral("COALESCE(%1.%2, -1)").arg(table, QLatin1String(c));
    }
    return keys << table + QStringLiteral(".id");
}

// The numbers of a year less 2000, a month and a day, as the tax tables keep
// a date.
void addDate(BoundConditions &c, const QString &table, const QDate &date, const char *prefix, bool withDay)
{
    const QString p = QLatin1String(prefix);
    c.addEqual(QStringLiteral("%1.TH%2").arg(table, p), QStringLiteral("th"), date.year() % 100);
    c.addEqual(QStringLiteral("%1.BL%2").arg(table, p), QStringLiteral("bl"), date.month());
    if (withDay)
        c.addEqual(QStringLiteral("%1.HR%2").arg(table, p), QStringLiteral("hr"), date.day());
}

// The index gives the taxpayers (wpr ids) that hold a text; the records are
// read through their numbers. Given as wpr ids, SQLite sought the whole set
// in the register for each record it walked past.
QList<PagedSelect::IdSet> throughTaxpayerNumbers(const QString &table, const QList<PagedSelect::IdSet> &taxpayerIds)
{
    QList<PagedSelect::IdSet> numbers;
    for (const PagedSelect::IdSet &set : taxpayerIds)
        numbers << PagedSelect::IdSet{
            table + QStringLiteral(".NOPOK"),
            QStringLiteral("SELECT NOPOK FROM wpr WHERE %1 IN (%2)").arg(set.idColumn, set.ids), set.estimate,
            set.queryPlaceholder, set.queryParts};
    return numbers;
}

} // namespace

SearchBuild buildTaxDataSearch(const TaxDataFilter &f, Engine engine)
{
    SearchBuild build;
    const QString t = TabelPajak(f.ayt.trimmed());
    if (t.isEmpty()) {
        build.error = office_texts::kindHasNoRecords();
        return build;
    }
    BoundConditions c(engine);
    build.error = addTaxpayerKeys(c, f.numbers, f.kind, f.group);
    if (!build.error.isEmpty())
        return build;
    if (!f.ownerName.isEmpty())
        c.addContains(QStringLiteral("wpr.PNAMA"), QStringLiteral("nama"), f.ownerName);
    if (codeChosen(f.ownerDistrict))
        c.addEqual(QStringLiteral("wpr.PKEC"), QStringLiteral("pkec"), f.ownerDistrict);
    if (codeChosen(f.ownerSubDistrict))
        c.addEqual(QStringLiteral("wpr.PKEL"), QStringLiteral("pkel"), f.ownerSubDistrict);
    if (!f.businessName.isEmpty())
        c.addContains(QStringLiteral("wpr.BNAMA"), QStringLiteral("namabu"), f.businessName);
    // On SQLite an expression, so that it does not start from the register's
    // district index and sort, but reads the records in the grid's order;
    // PostgreSQL reads them so by itself once it knows from its statistics
    // how many taxpayers a district has, and an expression hides that: it
    // then took the district for a handful and sorted each page anew.
    if (codeChosen(f.businessDistrict))
        c.addEqual(engine == Engine::SQLite ? QStringLiteral("wpr.BKEC + 0") : QStringLiteral("wpr.BKEC"),
                   QStringLiteral("bkec"), f.businessDistrict);
    if (codeChosen(f.businessSubDistrict))
        c.addEqual(QStringLiteral("wpr.BKEL"), QStringLiteral("bkel"), f.businessSubDistrict);
    if (f.period.isValid()) {
        c.addEqual(t + QStringLiteral(".THP"), QStringLiteral("thp"), f.period.year() % 100);
        c.addEqual(t + QStringLiteral(".BLP"), QStringLiteral("blp"), f.period.month());
    }
    if (f.entryDate.isValid())
        addDate(c, t, f.entryDate, "ESPT", true);
    // A district is the register's: its records lie scattered along the
    // records' order, and each page looks up the taxpayer of every record it
    // passes, while one pass over the matches (a cursor on PostgreSQL) joins
    // the district's taxpayers at once.
    const bool registerDistrict = codeChosen(f.ownerDistrict) || codeChosen(f.ownerSubDistrict)
                                  || codeChosen(f.businessDistrict) || codeChosen(f.businessSubDistrict);

    PagedSelect select{columnList(t),
                       QStringLiteral("%1 INNER JOIN wpr ON %1.NOPOK = wpr.NOPOK").arg(t),
                       QStringLiteral("wpr.NOPOK <> 0") + c.sql(),
                       orderKeys(t, f.period.isValid()),
                       c.scattered() || registerDistrict,
                       throughTaxpayerNumbers(t, c.idSets())};
    // the texts and districts are the register's, the order the records'
    // dates: every taxpayer's records lie spread over the months
    select.spreadAlongOrder = true;
    select.joinsEachRowAnew = true;
    build.statement = SearchStatement::paged(select, c.params());
    return build;
}

QString lastTaxDataTable()
{
    return storedTable;
}

void runTaxDataSearch(const SearchStatement &statement, const QString &table)
{
    Dataset *view = dm()->ZQpendataanview;
    view->close();
    storedTable = QString();
    statement.applyPagedTo(*view);
    view->open();
    storedTable = table;
    storedSearch = statement;
}

void rerunLastTaxDataSearch()
{
    if (!storedTable.isEmpty())
        runTaxDataSearch(SearchStatement(storedSearch), QString(storedTable));
}

int lastTaxDataCount()
{
    Dataset *view = dm()->ZQpendataanview;
    return view->isOpen() ? view->countRows() : 0;
}

const QList<GridColumn> &taxDataGridColumns()
{
    static const QList<GridColumn> columns{
        {"PR", "NPWPD"},
        {"THP", {}},
        {"BLP", {}},
        {"HRP", {}},
        {"GOL", {}},
        {"KE", "LOKASI"},
        {"NOPOK", {}},
        {"BKEL", "KELURAHAN"},
        {"BKEC", "KECAMATAN"},
        {"BNAMA", "NAMA USAHA"},
        {"BAL", "ALAMAT USAHA"},
        {"PNAMA", "NAMA PEMILIK"},
        {"PAL", "ALAMAT PEMILIK"},
        {"HRESPT", "TGL ESPT"},
        {"BLESPT", "BL ESPT"},
        {"THESPT", "TH ESPT"},
        {"PAJAK", {}},
        {"NOSKP", {}},
        {"RPSKP", "RP SKP"},
    };
    return columns;
}
