#include "register/taxpayer_search.h"

#include "db/bound_conditions.h"
#include "db/dataset.h"
#include "db/npwpd_text.h"
#include "ui/filter_fields.h"

#include <QStringList>

namespace {

// The business's district and sub-district names; sub-district numbers repeat
// across districts, so the name is looked up by both (the joins find at most
// one row: both keys are unique).
const QString kNmkec = QStringLiteral("tabkec.NMKEC AS nmkec");
const QString kNmkel = QStringLiteral("tabkel.NMKEL AS nmkel");
const QString kPlaceJoins = QStringLiteral(
    " LEFT JOIN tabkec ON tabkec.KEC = wpr.BKEC LEFT JOIN tabkel ON tabkel.KEC = wpr.BKEC AND tabkel.KEL = wpr.BKEL");
// District and number order, rows without a district last; the grid reads
// the result a page at a time along these keys (index wpr_grid, and for the
// type and status filters the indexes that start with them). A search of one
// district leaves its fixed first key out of the order, so the engine sees
// that the index already gives it.
const QString kDistrictKey = QStringLiteral("COALESCE(wpr.BKEC, 2147483647)");
const QStringList kOrderKeys{kDistrictKey, QStringLiteral("wpr.NOPOK"), QStringLiteral("wpr.id")};
const QString kOrder = QStringLiteral(" ORDER BY ") + kOrderKeys.join(QStringLiteral(", "));
// An empty reason shows as "-".
const QString kAlsnon = QStringLiteral("COALESCE(NULLIF(wpr.ALSNON, ''), '-') AS ALSNON");
// The taxpayer's number as the prints write it; before ALSNON, since the tick
// list takes the first columns in their order.
const QString kNpwpd = npwpd_text::sql(QStringLiteral("wpr")) + QStringLiteral(" AS NPWPD");

QStringList wprColumns(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QStringLiteral("wpr.") + QLatin1String(name);
    return list;
}

QStringList selectList(ResultColumns columns)
{
    if (columns == ResultColumns::Short) {
        return wprColumns({"PR", "GOL", "NOPOK"}) + QStringList{kNmkel, kNmkec}
               + wprColumns({"BNAMA", "BAL", "BBU", "PBU", "STA"}) + QStringList{kNpwpd, kAlsnon};
    }
    QStringList list = wprColumns({"PR", "NOPOK", "GOL", "NOFP", "NOPOKL", "GOLL", "NPWPP", "BNAMA", "BAL", "BRTRW",
                                   "BKEC", "BKEL", "BKOTA", "BATEL", "BTEL", "BPOS", "BBU", "PBU", "STA"});
    list << kNpwpd << kAlsnon;
    if (columns == ResultColumns::RegisterWithOwner)
        list += wprColumns({"PNAMA", "PAL"});
    list += wprColumns(
        {"PRTRW", "NOKU", "THKU", "BLKU", "HRKU", "THTRI", "BLTRI", "HRTRI", "THENT", "BLENT", "HRENT", "KDREC"});
    return list << kNmkec << kNmkel;
}

// The name boxes search the owner's and the business's name alike.
void addName(BoundConditions &c, const QString &name, const QString &text)
{
    c.addContains(QStringList{QStringLiteral("wpr.PNAMA"), QStringLiteral("wpr.BNAMA")}, name, text);
}

SearchStatement storedSearch;

} // namespace

void SearchStatement::applyTo(Dataset &dataset) const
{
    dataset.close();
    dataset.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        dataset.setParam(it.key(), it.value());
}

void SearchStatement::applyPagedTo(Dataset &dataset) const
{
    if (select.isEmpty()) {
        applyTo(dataset);
        return;
    }
    dataset.close();
    dataset.setPagedSelect(select);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        dataset.setParam(it.key(), it.value());
}

SearchStatement SearchStatement::paged(const PagedSelect &select, const QHash<QString, QVariant> &params)
{
    return {select, select.sql(), params};
}

SearchBuild buildTaxpayerSearch(ResultColumns columns, const TaxpayerFilter &f, Engine engine)
{
    SearchBuild build;
    BoundConditions c(engine);

    build.error = addTaxpayerKeys(c, f.numbers, f.kind, f.group);
    if (!build.error.isEmpty())
        return build;
    if (!f.ownerName.isEmpty())
        addName(c, QStringLiteral("nama"), f.ownerName);
    if (codeChosen(f.ownerDistrict))
        c.addEqual(QStringLiteral("wpr.PKEC"), QStringLiteral("pkec"), f.ownerDistrict);
    if (codeChosen(f.ownerSubDistrict))
        c.addEqual(QStringLiteral("wpr.PKEL"), QStringLiteral("pkel"), f.ownerSubDistrict);
    if (!f.businessName.isEmpty())
        addName(c, QStringLiteral("namabu"), f.businessName);
    // the district as the grid's index holds it (no district never matches a chosen one)
    if (codeChosen(f.businessDistrict))
        c.add(QStringLiteral("%1 = %2").arg(kDistrictKey, c.bind(QStringLiteral("bkec"), f.businessDistrict)));
    if (codeChosen(f.businessSubDistrict))
        c.addEqual(QStringLiteral("wpr.BKEL"), QStringLiteral("bkel"), f.businessSubDistrict);
    if (codeChosen(f.businessType.kdbu)) {
        if (f.businessType.wholeKind) {
            // Every type of the kind, as the business's or the owner's type;
            // a taxpayer whose two types both belong to it is listed once.
            // Compared as expressions, so the engine reads the grid's index in
            // order rather than both type indexes and a sort.
            c.add(QStringLiteral("(COALESCE(wpr.BBU, '') IN (SELECT KDBU FROM tabbdu WHERE AYAT = %1) "
                                 "OR COALESCE(wpr.PBU, '') IN (SELECT KDBU FROM tabbdu WHERE AYAT = %2))")
                      .arg(c.bind(QStringLiteral("ayat1"), f.businessType.ayat),
                           c.bind(QStringLiteral("ayat2"), f.businessType.ayat)));
        } else {
            c.addEqual(QStringLiteral("wpr.BBU"), QStringLiteral("bbu"), f.businessType.kdbu.toString().trimmed());
        }
    }
    if (f.status == QLatin1String("aktif"))
        c.add(QStringLiteral("COALESCE(wpr.STA, 'Y') <> 'N'"));
    else if (f.status == QLatin1String("tidak aktif"))
        c.add(QStringLiteral("wpr.STA = 'N'"));
    if (!f.ownerAddress.isEmpty())
        c.addContains(QStringLiteral("wpr.PAL"), QStringLiteral("pal"), f.ownerAddress);
    if (!f.businessAddress.isEmpty())
        c.addContains(QStringLiteral("wpr.BAL"), QStringLiteral("bal"), f.businessAddress);

    const QStringList keys = codeChosen(f.businessDistrict) ? kOrderKeys.mid(1) : kOrderKeys;
    const PagedSelect select{selectList(columns).join(QStringLiteral(", ")),
                             QStringLiteral("wpr") + kPlaceJoins,
                             QStringLiteral("wpr.NOPOK <> 0") + c.sql(),
                             keys,
                             c.scattered(),
                             c.idSets()};
    build.statement = SearchStatement::paged(select, c.params());
    return build;
}

void runTaxpayerSearch(Dataset &view, const SearchStatement &statement)
{
    statement.applyPagedTo(view);
    view.open();
    storedSearch = statement;
}

const SearchStatement &lastTaxpayerSearch()
{
    return storedSearch;
}

SearchStatement cardStatement(const QList<qint64> &nopoks)
{
    BoundConditions c(Engine::SQLite); // numbers only: the engine makes no difference
    const QString numbers = c.bindList(QStringLiteral("nopok"), nopoks);
    SearchStatement s;
    s.sql = QStringLiteral("SELECT wpr.*, tabkel.NMKEL, tabkec.NMKEC, %1 FROM wpr%2 WHERE wpr.NOPOK IN (%3)%4")
                .arg(kNpwpd, kPlaceJoins, numbers, kOrder);
    s.params = c.params();
    return s;
}
