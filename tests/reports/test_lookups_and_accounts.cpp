// The shared lists of the report windows, the account names they join and
// the signatories of the report families.
#include "office_account.h"
#include "reports/account_names.h"
#include "reports/lookup_lists.h"
#include "reports/report_family.h"
#include "reports/reports_windows.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "table_rows.h"
#include "test_database.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Returns the texts in the order of the box, with the blank first entry included, so a list
// without choices compares equal to one empty string and not to an empty list.
QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

// Adds nothing to DatabaseTest but a name of its own, under which the tests are instantiated for
// the engines.
class BookLookupLists : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(BookLookupLists);

TEST_P(BookLookupLists, KindsAccountsDistrictsAndStreets)
{
    // The window is declared before the lists and so is destroyed after them. A child object on
    // the stack that outlived its parent would be deleted twice.
    QWidget window;
    // The numbers given to kindHeadingsSql are the kinds left out: hotel (1) and advertising (4)
    // are offered though they are not among 3, 23 and 10. kindHeadingsOnlySql, used further down,
    // takes the kinds to keep.
    BookLookups lists(kindHeadingsSql({3, 23, 10}), &window);
    lists.open();

    EXPECT_EQ(window.findChild<Dataset *>("ZQjenispajak"), lists.kinds()->query()) << "menu entries find it by name";
    const QStringList kinds = entries(lists.kinds()->box());
    EXPECT_EQ(kinds.first(), "") << "an empty entry: no kind chosen";
    EXPECT_TRUE(kinds.contains("Pajak Hotel"));
    EXPECT_TRUE(kinds.contains("Pajak Reklame"));
    EXPECT_FALSE(kinds.contains("Pajak Hiburan"));
    // The blank entry counts as no choice, so kind() is an empty optional and must be tested
    // before it is dereferenced.
    EXPECT_FALSE(lists.kind().has_value());
    EXPECT_EQ(entries(lists.accounts()->box()), QStringList{""}) << "no kind, no accounts";

    ASSERT_TRUE(lists.kinds()->choose("Pajak Hotel"));
    ASSERT_TRUE(lists.kind().has_value());
    EXPECT_EQ(lists.kind()->ayt, 1);
    EXPECT_EQ(lists.kind()->pend, 4);
    EXPECT_EQ(lists.kind()->name, "Pajak Hotel");
    const QStringList accounts = entries(lists.accounts()->box());
    EXPECT_TRUE(accounts.contains("Hotel Melati"));
    EXPECT_FALSE(accounts.contains("Pajak Restoran"));
    EXPECT_TRUE(lists.accounts()->choose("Hotel Melati"));

    // Without a choice the district is a null variant, which a caller can tell from a real number;
    // after the choice it holds the district's number and not its name.
    EXPECT_TRUE(lists.district().isNull());
    ASSERT_TRUE(lists.districts()->choose("TELUK PERMAI"));
    EXPECT_EQ(lists.district().toInt(), 2);
    ASSERT_TRUE(lists.streets()->choose("JL. AHMAD YANI"));
    EXPECT_EQ(lists.street().toInt(), 2);

    // a menu entry's statement: the kind stays chosen while the list has it
    int changes = 0;
    QObject::connect(&lists, &BookLookups::kindChanged, [&] { ++changes; });
    Dataset *kindQuery = lists.kinds()->query();
    // Close, new statement, open: this is how a menu entry swaps the offered kinds, and the box,
    // the chosen kind and the accounts must follow the reopened query by themselves.
    kindQuery->close();
    kindQuery->setSql(kindHeadingsOnlySql({8, 4}));
    kindQuery->open();
    // The statement was given 8 and 4, yet advertising (4) comes before ground water (8): the
    // order of the list is not that of the arguments.
    EXPECT_EQ(entries(lists.kinds()->box()), (QStringList{"", "Pajak Reklame", "Pajak Air Tanah"}));
    EXPECT_FALSE(lists.kind().has_value()) << "hotel is no longer offered";
    // At least one signal is asked for, not exactly one, because closing and reopening the query
    // may each report a change.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(entries(lists.accounts()->box()), QStringList{""});
    ASSERT_TRUE(lists.kinds()->choose("Pajak Reklame"));
    // The opposite case of the swap above: advertising is in both lists, so the choice has to
    // survive the reopening and its accounts must be filled again.
    kindQuery->close();
    kindQuery->setSql(kindHeadingsSql({3, 23, 10}));
    kindQuery->open();
    ASSERT_TRUE(lists.kind().has_value());
    EXPECT_EQ(lists.kind()->ayt, 4);
    EXPECT_GT(lists.accounts()->box()->count(), 1) << "the accounts follow the kind kept";
}

TEST_P(BookLookupLists, AccountNamesJoinOneRowPerFivePartAccount)
{
    // a second row of hotel account 4.1.1.1.6 (another sub-account)
    insertRow("tblrek", officeAccount({{"AYT", 1}, {"JEN", 6}, {"SUB", 1}, {"NMREK", "Hotel Melati Lama"}}));
    // Account 6 now has two rows in tblrek, account 1 is matched normally and account 99 is
    // unknown, which gives the three cases the join has to handle.
    for (const auto &[nopok, jen] : {std::pair{1, 6}, std::pair{2, 1}, std::pair{3, 99}})
        insertRow(
            "sptht",
            {{"NOPOK", nopok}, {"THP", 16}, {"BLP", 1}, {"PEND", 4}, {"PAD", 1}, {"PJK", 1}, {"AYT", 1}, {"JEN", jen}});
    QSqlQuery q = runSql(recordDb(), "SELECT sptht.NOPOK, an.NMREK FROM sptht" + accountNameJoin("sptht", "an")
                                         + " ORDER BY sptht.NOPOK");
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + ':' + q.value(1).toString();
    // A plain join would list taxpayer 1 twice, once per sub-account, and an inner join would drop
    // taxpayer 3. The expected rows keep one line per return, with an empty name for the unknown
    // account.
    EXPECT_EQ(rows, (QStringList{"1:Hotel Melati", "2:Hotel Bintang Lima", "3:"}));
}

TEST_P(BookLookupLists, EachFamilySignsWithTheOfficialsOfItsPrintName)
{
    runSql(recordDb(), "INSERT INTO pejabat (refpejabat_nama, refpejabat_nip) VALUES ('DRS. SUTARMAN', '1965')");
    // The id is assigned by the database, so it is read back by name and not assumed.
    QSqlQuery q = runSql(recordDb(), "SELECT id FROM pejabat WHERE refpejabat_nama = 'DRS. SUTARMAN'");
    ASSERT_TRUE(q.next());
    // The link is stored under the family's print name and the tax kind; both have to match for
    // the official to be found.
    runSql(recordDb(), "INSERT INTO penandatangan (LAPORAN, AYT, PEJABAT_ID) VALUES (?, 1, ?)",
           {printName(ReportFamily::ControlBook), q.value(0)});

    EXPECT_EQ(familySignatory(ReportFamily::ControlBook, 1).petugas, "DRS. SUTARMAN");
    EXPECT_EQ(familySignatory(ReportFamily::ControlBook, 1).nip, "1965");
    // A missing signatory is no error: the name simply stays empty.
    EXPECT_EQ(familySignatory(ReportFamily::Realisation, 1).petugas, "") << "another family, another table";
    EXPECT_EQ(familySignatory(ReportFamily::ControlBook, 2).petugas, "") << "no official for the kind";
}

TEST(ReportFamilies, EveryFamilyHasItsOwnPrintNameOfferedToTheSignatoryEditor)
{
    // Print names are the key under which signatories are stored, so two families with the same
    // name would share their officials.
    const QList<SignatoryPrint> prints = reportFamilyPrints();
    QStringList names;
    for (const SignatoryPrint &p : prints) {
        EXPECT_FALSE(p.caption.isEmpty()) << p.name.toStdString();
        EXPECT_FALSE(names.contains(p.name)) << p.name.toStdString();
        names << p.name;
    }
    EXPECT_EQ(printName(ReportFamily::ControlBook), "bukukendali");
    EXPECT_EQ(printName(ReportFamily::Realisation), "realisasi");

    registerReportsWindows();
    registerReportsWindows(); // twice changes nothing
    QStringList offered;
    for (const SignatoryPrint &p : signatoryPrints())
        offered << p.name;
    // filter() matches parts of a name. One hit therefore proves both that the second registration
    // added nothing and that no other offered print contains this name.
    EXPECT_EQ(offered.filter("bukukendali").size(), 1);
    EXPECT_EQ(offered.filter("realisasi").size(), 1);
}
