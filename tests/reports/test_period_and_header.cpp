// The typed period and taxpayer boxes of the books and the header fields
// made from them.
#include "report/book_header.h"
#include "reports/typed_period.h"
#include "ui/tax_criteria.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// An empty value alone can't tell an empty field from a bad one, so refused says which it is: ""
// gives no value and no error, "1999" gives no value and an error.
struct TypedCase {
    const char *typed;
    std::optional<int> value; // none: empty or refused
    bool refused;
};

} // namespace

TEST(TypedPeriod, YearsAreTwoDigitsFrom2000AndAnythingElseIsRefusedNamingTheField)
{
    // Up to two digits are taken as they are, and a four-digit year of this century loses its
    // 2000: "2016" becomes 16. "160" has three digits and "2100" lies past 2099, so both are
    // refused. Blanks around the number are dropped, and a field of blanks counts as empty.
    const TypedCase cases[] = {
        {"16", 16, false},  {"7", 7, false},   {"00", 0, false},   {" 16 ", 16, false}, {"2016", 16, false},
        {"", {}, false},    {"  ", {}, false}, {"1999", {}, true}, {"1a", {}, true},    {"-1", {}, true},
        {"2100", {}, true}, {"160", {}, true}, {"1'6", {}, true},
    };
    for (const TypedCase &c : cases) {
        const TypedNumber year = readYear(QString::fromLatin1(c.typed), QStringLiteral("Masa Pajak"));
        // Two optionals are compared, so 0 for the year 2000 is not mistaken for no value.
        EXPECT_EQ(year.value, c.value) << c.typed;
        EXPECT_EQ(!year.ok(), c.refused) << c.typed;
        if (c.refused) {
            // The message must name the field it was read for, because several boxes of a window
            // go through the same function.
            EXPECT_TRUE(year.error.contains(QStringLiteral("Masa Pajak"))) << year.error.toStdString();
        }
    }
}

TEST(TypedPeriod, MonthsRunFrom1To12AndTypedWithOrWithoutZeroAreTheSame)
{
    // The whole text must be a number: "7." and "-7" are refused and not cut down to 7. "0" is
    // refused as well, as it lies below the first month.
    const TypedCase cases[] = {
        {"7", 7, false}, {"07", 7, false}, {"12", 12, false}, {"1", 1, false},  {"", {}, false},
        {"0", {}, true}, {"13", {}, true}, {"Jul", {}, true}, {"7.", {}, true}, {"-7", {}, true},
    };
    for (const TypedCase &c : cases) {
        const TypedNumber month = readMonth(QString::fromLatin1(c.typed), QStringLiteral("Bulan"));
        EXPECT_EQ(month.value, c.value) << c.typed;
        EXPECT_EQ(!month.ok(), c.refused) << c.typed;
        if (c.refused) {
            EXPECT_TRUE(month.error.contains(QStringLiteral("Bulan"))) << month.error.toStdString();
        }
    }
}

TEST(TypedPeriod, TaxpayerNumbersAreDigitsOnly)
{
    // Leading zeros are only padding: "0012345" and 12345 are the same taxpayer.
    EXPECT_EQ(readTaxpayer("0012345", "NPWPD").value, 12345);
    EXPECT_FALSE(readTaxpayer("", "NPWPD").value.has_value());
    EXPECT_TRUE(readTaxpayer("", "NPWPD").ok());
    // The last text consists of digits only and is refused for its size; the others hold a
    // character that is not a digit.
    for (const char *typed : {"12a", "1' OR '1'='1", "12,13", "1.5", "99999999999"}) {
        const TypedTaxpayer t = readTaxpayer(QString::fromLatin1(typed), "NPWPD");
        EXPECT_FALSE(t.ok()) << typed;
        EXPECT_TRUE(t.error.contains("NPWPD")) << typed;
    }
}

TEST(BookHeader, TahunAndBulanFollowTheTypedPeriod)
{
    // The typed text travels beside the parsed month because its length chooses the form: both "7"
    // and "07" parse to 7, but the first prints "07" and the second "Juli".
    struct Case {
        std::optional<int> year, month;
        const char *typedMonth;
        const char *tahun, *bulan;
    };
    const Case cases[] = {
        {16, 7, "7", "2016", "07"},         // one character: a leading zero
        {16, 7, "07", "2016", "Juli"},      // two: the long name
        {16, 12, "12", "2016", "Desember"}, //
        {16, 1, " 1", "2016", "01"},        // blanks around it do not count
        {16, {}, "", "2016", ""},           // the year alone
        {{}, 7, "7", "", ""},               // a month without a year adds nothing
        {0, 3, "03", "2000", "Maret"},      //
        {{}, {}, "", "", ""},
    };
    // The year is tested for presence and not for being nonzero: year 0 with "03" gives "2000" and
    // "Maret", while a missing year empties both fields even when a month is typed.
    for (const Case &c : cases) {
        EXPECT_EQ(book_header::tahun(c.year), QString::fromLatin1(c.tahun));
        EXPECT_EQ(book_header::bulan(c.year, c.month, QString::fromLatin1(c.typedMonth)), QString::fromLatin1(c.bulan))
            << c.typedMonth;
    }
}

TEST(BookHeader, DatesAndMethodTexts)
{
    const QDate day(2025, 3, 5);
    // Day without a leading zero, month with one, year in two digits. The other formats below pad
    // the day as well.
    EXPECT_EQ(book_header::tglspt(day), "5/03/25");
    EXPECT_EQ(book_header::tglspt(QDate(2026, 11, 24)), "24/11/26");
    EXPECT_EQ(book_header::tglcetak(day), "05/03/2025");
    EXPECT_EQ(book_header::tglcetakPanjang(day), "05 Maret 2025");
    EXPECT_EQ(book_header::masapajakawal(QDate(2016, 8, 17)), "17 Agustus 2016");
    // A missing date and an invalid one both print as empty text.
    EXPECT_EQ(book_header::masapajakawal(std::nullopt), "");
    EXPECT_EQ(book_header::tglspt(QDate()), "");

    EXPECT_EQ(tax_criteria::methodWords("S"), "SELF ASSESMENT");
    EXPECT_EQ(tax_criteria::methodWords("O"), "OFFICIAL ASSESMENT");
    EXPECT_EQ(tax_criteria::methodWords("s"), "OFFICIAL ASSESMENT"); // exactly "S" only
    EXPECT_EQ(tax_criteria::methodWords("S "), "OFFICIAL ASSESMENT");
    // Nothing typed gives no words at all, whereas any other text than "S" falls to the official
    // method.
    EXPECT_EQ(tax_criteria::methodWords(""), "");
}

TEST(BookHeader, FieldsComeInTheBooksOrderWithTheCutOffOnlyWhereItBelongs)
{
    BookHeader h;
    h.judul = "Pajak Hotel";
    h.printed = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    h.signatory = {"DRS. BUDI", "1970"};
    h.year = 16;
    h.month = 7;
    h.typedMonth = "07";
    h.method = "S";

    // Joins the names into one text, so a missing, added or moved field shows up in a single
    // comparison.
    const auto names = [](const QList<ReportJob::Field> &fields) {
        QStringList list;
        for (const auto &f : fields)
            list << f.first;
        return list.join(',');
    };
    const QList<ReportJob::Field> plain = bookHeaderFields(h);
    EXPECT_EQ(names(plain), "JUDUL,TGLSPT,thesptstr,blesptstr,hrespt,petugas,nip,tahun,bulan,tglcetak,tglcetak_pnjng,"
                            "CARA1,CARA2,tglesptstr");
    // The lambda is called on the spot, which lets the finished list be const.
    const QStringList values = [&] {
        QStringList v;
        for (const auto &f : plain)
            v << f.second.toString();
        return v;
    }();
    // The method words go to CARA1 for "S" and leave CARA2 empty. Fields without a value are still
    // sent as empty text, so the number and order of fields stay the same.
    EXPECT_EQ(values, (QStringList{"Pajak Hotel", "5/03/25", "", "", "", "DRS. BUDI", "1970", "2016", "Juli",
                                   "05/03/2025", "05 Maret 2025", "SELF ASSESMENT", "", ""}));

    // The flag adds the field, not the date: without a cut-off it is present but empty. It sits at
    // index 11, right after tglcetak_pnjng, and moves CARA1 and all later fields up by one.
    h.withCutOffField = true;
    const QList<ReportJob::Field> book = bookHeaderFields(h);
    EXPECT_EQ(book[11].first, "masapajakawal");
    EXPECT_EQ(book[11].second.toString(), "") << "no cut-off typed";
    h.cutOff = QDate(2016, 8, 17);
    EXPECT_EQ(bookHeaderFields(h)[11].second.toString(), "17 Agustus 2016");
}
