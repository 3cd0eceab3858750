#include "common/list_rows.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each value comes back as it went in, its type and a typed NULL included.
void expectSame(const QVariant &read, const QVariant &written, const std::string &where)
{
    EXPECT_EQ(read.typeId(), written.typeId()) << where;
    EXPECT_EQ(read.isNull(), written.isNull()) << where;
    EXPECT_EQ(read, written) << where;
}

} // namespace

TEST(ListRows, GivesBackEveryValueWithItsType)
{
    const QList<QVariant> values{
        0,
        -1,
        qlonglong(2147483648LL),
        qlonglong(-9223372036854775807LL - 1),
        1.5,
        -0.25,
        // whole amounts, kept in fewer bytes, and doubles too large for that
        110000.0,
        -3.0,
        0.0,
        9007199254740991.0,
        9007199254740992.0,
        -1e300,
        QString(),
        QStringLiteral(""),
        QStringLiteral("Jl. Melati No. 5 \u00e9"),
        QVariant(QMetaType(QMetaType::QString)),
        QVariant(QMetaType(QMetaType::Double)),
        QVariant(),
        QDate(2025, 2, 28),
        QDateTime(QDate(2025, 2, 28), QTime(13, 5)),
        true,
        QByteArray("\x00\x01", 2),
    };
    ListRows rows({QStringLiteral("A"), QStringLiteral("b")});
    for (const QVariant &v : values) {
        rows.addValue(v);
        rows.addValue(QStringLiteral("x"));
    }
    ASSERT_EQ(rows.rowCount(), values.size());
    for (int r = 0; r < values.size(); ++r) {
        expectSame(rows.value(r, 0), values[r], "row " + std::to_string(r));
        expectSame(rows.value(r, QStringLiteral("B")), QStringLiteral("x"), "row " + std::to_string(r));
    }
    ListRows zero({QStringLiteral("A")});
    zero.addValue(-0.0);
    EXPECT_TRUE(std::signbit(zero.value(0, 0).toDouble())) << "a negative zero stays negative";
    EXPECT_EQ(rows.fieldIndex(QStringLiteral("a")), 0);
    EXPECT_EQ(rows.fieldIndex(QStringLiteral("c")), -1);
    EXPECT_FALSE(rows.value(0, 2).isValid());
    EXPECT_FALSE(rows.value(int(values.size()), 0).isValid());
}

TEST(ListRows, AValueKeptOnceForTheRowsBelowReadsTheSameInEveryRow)
{
    // a taxpayer's name on each of its records, across more rows than a
    // block holds, a value changing now and then, and a value equal to an
    // earlier one of another type
    ListRows rows({QStringLiteral("NAMA"), QStringLiteral("BLP"), QStringLiteral("THP")});
    const int count = 5000;
    auto name = [](int r) { return QStringLiteral("HOTEL NOMOR %1 JALAN PANJANG").arg(r / 12); };
    auto month = [](int r) { return r % 12 + 1; };
    auto year = [](int r) { return r % 700 == 0 ? QVariant(qlonglong(25)) : QVariant(25); };
    for (int r = 0; r < count; ++r) {
        rows.addValue(name(r));
        rows.addValue(month(r));
        rows.addValue(year(r));
    }
    ASSERT_EQ(rows.rowCount(), count);
    for (int r = count - 1; r >= 0; --r) {
        expectSame(rows.value(r, 0), name(r), "row " + std::to_string(r));
        expectSame(rows.value(r, 1), month(r), "row " + std::to_string(r));
        expectSame(rows.value(r, 2), year(r), "row " + std::to_string(r));
    }
    EXPECT_EQ(rows.row(13), (QVariantList{name(13), 2, 25}));

    // a double that only comes close to the one above is its own
    ListRows amounts({QStringLiteral("PAJAK")});
    amounts.addValue(0.1 + 0.2);
    amounts.addValue(0.3);
    EXPECT_EQ(amounts.value(0, 0).toDouble(), 0.1 + 0.2);
    EXPECT_EQ(amounts.value(1, 0).toDouble(), 0.3);
}
