// The name boxes of the copy window and of the tax-data search take what is
// typed literally, the same on both engines.
#include "salinspt_fixture.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "returns/fpendataancari_search.h"
#include "returns/salinspt_search.h"

#include <functional>

namespace {

// Runs the same typed name through both searches and reduces each result to taxpayer numbers, so
// one expected list serves both.
class TypedSearchText : public SalinTest {
protected:
    // Taxpayers whose owner and business carry the same name, each with a
    // hotel return of May 2014.
    static void addNamedTaxpayers()
    {
        // Each name holds one character that a LIKE pattern treats specially: a percent sign, an
        // underscore and a single backslash, written doubled in the source.
        for (const auto &[nopok, name] : {std::pair{50, "TOKO 100% JAYA"}, {51, "CV_MAJU"}, {52, "GANG A\\B"}}) {
            runSql(recordDb(),
                   "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, BNAMA, BKEC, BKEL, BBU) "
                   "VALUES (?, 'P', 3, ?, ?, 2, 4, '0101')",
                   {nopok, name, name});
            addReturn("sptht", nopok);
        }
    }

    static QList<int> numbersOf(Dataset *rows)
    {
        QList<int> numbers;
        for (int r = 0; r < rows->rowCount(); ++r)
            numbers << rows->value(r, "NOPOK").toInt();
        return numbers;
    }

    QList<int> copyList(const std::function<void(SalinFilter &)> &fill)
    {
        SalinFilter filter;
        filter.table = "sptht";
        filter.month = QDate(2014, 5, 17);
        // The day within May is of no account; the caller's fill runs afterwards and adds the name
        // to look for.
        fill(filter);
        openSalinList(module.ZQsalinspt, SalinMode::Copy, filter);
        return numbersOf(module.ZQsalinspt);
    }

    QList<int> taxDataSearch(const std::function<void(TaxDataFilter &)> &fill)
    {
        TaxDataFilter filter;
        filter.ayt = "1";
        fill(filter);
        // The statement is built for the engine of the test connection and run separately; its
        // rows arrive in the data module's ZQpendataanview, not in a return value.
        const SearchBuild build = buildTaxDataSearch(filter, engineOf(recordDb()));
        EXPECT_TRUE(build.ok()) << build.error.toStdString();
        runTaxDataSearch(build.statement, "sptht");
        return numbersOf(dm()->ZQpendataanview);
    }
};
INSTANTIATE_ON_ENGINES(TypedSearchText);

} // namespace

TEST_P(TypedSearchText, NameBoxesTakeWildcardsBackslashesAndControlCharactersLiterally)
{
    addNamedTaxpayers();
    // As a wildcard, "%" or "_" would find all three taxpayers; taken literally each finds one.
    // The characters 0 and 7 must drop out, leaving CV_MA, which finds 51. Ten thousand letters
    // must find nothing without failing.
    const struct {
        QString typed;
        QList<int> expected;
    } cases[] = {
        {"%", {50}},
        {"0% J", {50}},
        {"_", {51}},
        {"V_M", {51}},
        {"\\", {52}},
        {"A\\B", {52}},
        {QString("CV") + QChar(0) + "_MA" + QChar(7), {51}},
        {QString(10000, QChar('J')), {}},
    };
    for (const auto &c : cases) {
        // Shortened so that the longest case does not flood the trace.
        SCOPED_TRACE(c.typed.left(12).toStdString());
        EXPECT_EQ(copyList([&](SalinFilter &f) { f.ownerName = c.typed; }), c.expected);
        EXPECT_EQ(copyList([&](SalinFilter &f) { f.businessName = c.typed; }), c.expected);
        EXPECT_EQ(taxDataSearch([&](TaxDataFilter &f) { f.ownerName = c.typed; }), c.expected);
        EXPECT_EQ(taxDataSearch([&](TaxDataFilter &f) { f.businessName = c.typed; }), c.expected);
    }
}
