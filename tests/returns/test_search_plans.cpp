#include "common/tax_kind.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "query_plans.h"
#include "register/taxpayer_search.h"
#include "returns/fpendataancari_search.h"
#include "test_database.h"

#include <QStringList>

#include <QSqlQuery>
#include <functional>

namespace {

struct PlanCase {
    QString what;
    SearchStatement statement;
};

// One filter of a search filled in, the others left empty.
template <class Filter>
struct FilterCase {
    const char *what;
    std::function<void(Filter &)> fill;
};

// Every filter the register search offers. A search by typed numbers is left
// out: it reads those few taxpayers (or their records) by the number index,
// and sorting that handful costs less than reading any index in the grid's
// order.
const FilterCase<TaxpayerFilter> kTaxpayerFilters[] = {
    {"no filter", [](TaxpayerFilter &) {}},
    {"kind", [](TaxpayerFilter &f) { f.kind = "P"; }},
    {"group", [](TaxpayerFilter &f) { f.group = "2"; }},
    {"business type",
     [](TaxpayerFilter &f) {
         f.businessType = {QString("0101"), 1, false};
     }},
    {"every type of a kind",
     [](TaxpayerFilter &f) {
         f.businessType = {QString("0100"), 1, true};
     }},
    {"active", [](TaxpayerFilter &f) { f.status = "aktif"; }},
    {"inactive", [](TaxpayerFilter &f) { f.status = "tidak aktif"; }},
    {"owner name", [](TaxpayerFilter &f) { f.ownerName = "BUDI"; }},
    {"owner district", [](TaxpayerFilter &f) { f.ownerDistrict = 3; }},
    {"owner sub-district", [](TaxpayerFilter &f) { f.ownerSubDistrict = 2; }},
    {"owner address", [](TaxpayerFilter &f) { f.ownerAddress = "Merdeka"; }},
    {"business name", [](TaxpayerFilter &f) { f.businessName = "MELATI"; }},
    {"business district", [](TaxpayerFilter &f) { f.businessDistrict = 3; }},
    {"business district and sub-district",
     [](TaxpayerFilter &f) {
         f.businessDistrict = 3;
         f.businessSubDistrict = 2;
     }},
    {"business district and type",
     [](TaxpayerFilter &f) {
         f.businessDistrict = 3;
         f.businessType = {QString("0101"), 1, false};
     }},
    {"business address", [](TaxpayerFilter &f) { f.businessAddress = "Merdeka"; }},
};

// Every filter the tax-data search offers (numbers left out as above).
const FilterCase<TaxDataFilter> kTaxDataFilters[] = {
    {"no filter", [](TaxDataFilter &) {}},
    {"kind", [](TaxDataFilter &f) { f.kind = "P"; }},
    {"group", [](TaxDataFilter &f) { f.group = "2"; }},
    {"period", [](TaxDataFilter &f) { f.period = QDate(2025, 5, 1); }},
    {"owner name", [](TaxDataFilter &f) { f.ownerName = "BUDI"; }},
    {"owner district", [](TaxDataFilter &f) { f.ownerDistrict = 3; }},
    {"owner sub-district", [](TaxDataFilter &f) { f.ownerSubDistrict = 2; }},
    {"business name", [](TaxDataFilter &f) { f.businessName = "MELATI"; }},
    {"business district", [](TaxDataFilter &f) { f.businessDistrict = 3; }},
    {"business sub-district", [](TaxDataFilter &f) { f.businessSubDistrict = 2; }},
    {"entry date", [](TaxDataFilter &f) { f.entryDate = QDate(2025, 6, 10); }},
    {"period and business district",
     [](TaxDataFilter &f) {
         f.period = QDate(2025, 5, 1);
         f.businessDistrict = 3;
     }},
};

} // namespace

class SearchPlans : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(SearchPlans);

// Every page of a grid's search comes out of an index in the grid's order,
// for every filter: the first page and the pages after a row, whichever keys
// that row shares with the next.
TEST_P(SearchPlans, GridPagesReadAnIndexInOrder)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) == Engine::PostgreSQL)
        runSql(db, "SET enable_sort = off"); // a sort then shows only where no index serves

    QList<PlanCase> cases;
    for (const auto &c : kTaxpayerFilters) {
        TaxpayerFilter filter;
        c.fill(filter);
        const SearchBuild build = buildTaxpayerSearch(ResultColumns::Register, filter, engineOf(db));
        ASSERT_TRUE(build.ok()) << c.what;
        cases.append({QStringLiteral("register, ") + c.what, build.statement});
    }
    for (const QString &ayt : taxKindsWithTable()) {
        for (const auto &c : kTaxDataFilters) {
            // every filter on one kind; the period, the common one, on all
            if (ayt != taxKindsWithTable().first() && QLatin1String(c.what) != QLatin1String("period"))
                continue;
            TaxDataFilter filter;
            filter.ayt = ayt;
            c.fill(filter);
            const SearchBuild build = buildTaxDataSearch(filter, engineOf(db));
            ASSERT_TRUE(build.ok()) << c.what;
            cases.append({QStringLiteral("kind %1, %2").arg(ayt, c.what), build.statement});
        }
    }

    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const PagedSelect &select = c.statement.select;
        ASSERT_FALSE(select.isEmpty());
        QHash<QString, QVariant> values = c.statement.params;
        for (int i = 0; i < select.keys.size(); ++i)
            values.insert(pageKeyName(i), 3 + i);
        for (int equal = -1; equal < select.keys.size(); ++equal)
            EXPECT_FALSE(sorts(db, withValues(select.pageSql(equal, 100), values)))
                << "after " << equal << " equal keys";
        if (engineOf(db) == Engine::PostgreSQL) { // its pages after the first take this form
            for (int limit : {100, 1000})         // a grid's first read and its largest
                EXPECT_FALSE(sorts(db, withValues(select.pageSqlAfterRow(limit), values)))
                    << "after a whole row, " << limit << " rows";
        }
    }
    if (engineOf(db) == Engine::PostgreSQL)
        runSql(db, "RESET enable_sort");
}
