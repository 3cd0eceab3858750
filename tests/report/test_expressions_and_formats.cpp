// The expression language of memo texts and the display formats, as tables
// of cases.
#include "report_fixtures.h"

#include "report/compiled_report.h"
#include "report/display_format.h"
#include "report/expression.h"

#include <gtest/gtest.h>

namespace {

// One row set "ds" with fields a = 7, b = 2.5 and name = "Budi".
class Fixture : public ExpressionContext {
public:
    // Public so that a test can add its own callbacks before compiling;
    // AggregateCallsNameTheirBandAndFlags sets scope.aggregate this way. Without that callback an
    // aggregate call is refused, as the SUM row of the first table expects.
    ExpressionScope scope;
    Fixture()
    {
        // Resolves names while compiling, not while evaluating. The second number of the FieldRef
        // is the field's position in this list, and field() below receives it later. An unknown
        // data set or field gives nullopt, which makes compileExpression return no root.
        scope.field = [](const QString &dataSet, const QString &field) -> std::optional<ExpressionScope::FieldRef> {
            static const QStringList fields{"a", "b", "name", "empty"};
            const qsizetype index = fields.indexOf(field.toLower());
            // "ds" matches in any case, so <DS."A"> resolves, while the name with a space must
            // match exactly. Field names are lowered first, so the list above must stay in lower
            // case.
            if ((dataSet.compare(QLatin1String("ds"), Qt::CaseInsensitive) != 0
                 && dataSet != QLatin1String("SQL Mestre"))
                || index < 0)
                return std::nullopt;
            return ExpressionScope::FieldRef{0, int(index)};
        };
    }
    QVariant field(int, int field) const override
    {
        // Keep the order of the names in the resolver's list, because the index found there is
        // used here unchecked. b is text on purpose, to show that numeric text takes part in
        // arithmetic, and the last value is an invalid QVariant, which counts as 0 in a sum.
        const QVariantList values{7, QStringLiteral("2.5"), QStringLiteral("Budi"), QVariant()};
        return values[field];
    }
    QVariant aggregate(int) const override { return {}; }
    // The page is 3 and any other system value is 9, so <TotalPages#> - <Page#> gives 9 - 3 = 6.
    QVariant system(SystemValue v) const override { return v == SystemValue::Page ? 3 : 9; }

    // Runs a text through compiling, evaluating and default formatting. A refusal shows as a null
    // root and becomes the marker <refused>. An exception from evaluate is not caught here, so
    // texts that fail at run time belong in the division test below.
    QString run(const QString &text)
    {
        const CompiledExpression c = compileExpression(text, scope);
        if (!c.root)
            return QStringLiteral("<refused>");
        return defaultText(evaluate(*c.root, *this));
    }
};

TEST(Expressions, EvaluateFieldsSystemValuesAndArithmetic)
{
    Fixture f;
    // Results are in display form, with a decimal comma: ds."a" * (1 + ds."b") is 7 * 3.5 = 24.5
    // and prints as 24,5. A + with text on one side joins, so the number 7 becomes part of "Budi
    // (7)".
    const std::pair<const char *, const char *> cases[] = {
        {"ds.\"a\"", "7"},
        {"<DS.\"A\">", "7"},
        {"SQL Mestre.\"name\"", "Budi"},
        {"<ds.\"a\"> + <ds.\"b\">", "9,5"},
        {"ds.\"a\" * (1 + ds.\"b\")", "24,5"},
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 / 4", "2,5"},
        {"7 div 2", "3"},
        {"7 mod 2", "1"},
        {"-3 + 1", "-2"},
        {"'Rp ' + 'x'", "Rp x"},
        {"ds.\"name\" + ' (' + ds.\"a\" + ')'", "Budi (7)"},
        {"<ds.\"empty\"> + 1", "1"},
        {"'it''s'", "it's"},
        {"Page#", "3"},
        {"<TotalPages#> - <Page#>", "6"},
        {"IIF(1, 2, 3)", "<refused>"},
        {"<NamaVariabel>", "<refused>"},
        {"ds.\"missing\"", "<refused>"},
        {"other.\"a\"", "<refused>"},
        {"1 +", "<refused>"},
        {"1 = 1", "True"},
        {"<ds.\"a\"> <> 2 and 'b' < 'a' or 3 >= 3", "True"},
        {"(2 < 1)", "False"},
        {"'open", "<refused>"},
        {"SUM(<ds.\"a\">)", "<refused>"}, // no aggregates in this scope
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(f.run(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(Expressions, DivisionByZeroThrowsForTheCallerToLog)
{
    Fixture f;
    // These texts are well formed, so they must compile; the failure comes from evaluate. The last
    // one shows that multiplying text that is no number throws as well, unlike an empty field,
    // which counts as 0.
    for (const char *text : {"1 / 0", "1 div 0", "1 mod 0", "'x' * 2"}) {
        const CompiledExpression c = compileExpression(QString::fromUtf8(text), f.scope);
        ASSERT_TRUE(c.root) << text;
        EXPECT_THROW(evaluate(*c.root, f), std::exception) << text;
    }
}

TEST(Expressions, AggregateCallsNameTheirBandAndFlags)
{
    Fixture f;
    std::vector<AggregateCall> calls;
    // Returns the position of the stored call, 0 for the first. The lambda holds calls by
    // reference, so f.scope may compile aggregates only while that vector lives.
    f.scope.aggregate = [&](AggregateCall call) {
        calls.push_back(std::move(call));
        return int(calls.size() - 1);
    };
    for (const char *text :
         {"SUM(<ds.\"a\">,MasterData1)", "COUNT(MasterData1)", "AVG(<ds.\"a\"> * 2, Band2, 2)", "max(ds.\"b\")"})
        ASSERT_TRUE(compileExpression(QString::fromUtf8(text), f.scope).root) << text;
    // Stops the test here if the count is off, since the lines below index the vector. Each text
    // makes one call, so calls[i] belongs to the i-th text.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].kind, AggregateKind::Sum);
    EXPECT_EQ(calls[0].bandName, QStringLiteral("MasterData1"));
    EXPECT_EQ(calls[1].kind, AggregateKind::Count);
    // A lone band name in COUNT is taken as the band, not as an expression, so there is no
    // argument. In max(ds."b") the lone entry is the argument and the band name stays empty.
    EXPECT_EQ(calls[1].argument, nullptr);
    EXPECT_EQ(calls[2].flags, 2);
    EXPECT_EQ(calls[2].bandName, QStringLiteral("Band2"));
    EXPECT_EQ(calls[3].kind, AggregateKind::Max);
    EXPECT_TRUE(calls[3].bandName.isEmpty());
}

TEST(MemoText, SplitsPlainTextFromExpressions)
{
    // Two edge cases in one text: the closing bracket inside the quoted ']' does not end its
    // expression, and the last opening bracket has no partner, so it stays in the plain text.
    const auto parts = splitMemoText(QStringLiteral("Rp [SUM(<a.\"b\">,M)] dari [x + ']'] ok [tanpa tutup"),
                                     QStringLiteral("["), QStringLiteral("]"));
    QStringList seen;
    // Braces mark the expression parts, so one list comparison checks text, kind and order
    // together.
    for (const TextPart &p : parts)
        seen << (p.expression ? QStringLiteral("{%1}").arg(p.text) : p.text);
    EXPECT_EQ(seen, (QStringList{"Rp ", "{SUM(<a.\"b\">,M)}", " dari ", "{x + ']'}", " ok [tanpa tutup"}));

    const auto custom = splitMemoText(QStringLiteral("a<%x%>b"), QStringLiteral("<%"), QStringLiteral("%>"));
    ASSERT_EQ(custom.size(), 3);
    EXPECT_EQ(custom[1].text, QStringLiteral("x"));
}

TEST(DisplayFormats, NumbersInTheIndonesianLocale)
{
    struct Case {
        const char *value, *format, *separator, *expected;
    };
    // An empty separator gives Indonesian marks, and "." swaps them to a decimal point with
    // thousands commas. A value that rounds to zero loses its sign, as -0.001 does. Sections split
    // by semicolons serve positive, negative and zero values in that order, so -5 takes the second
    // and prints (5).
    const Case cases[] = {
        {"1234567.5", "%2.2n", "", "1.234.567,50"},
        {"1234567.5", "%2.0n", "", "1.234.568"},
        {"2.5", "%2.0n", "", " 3"}, // half away from zero as printed figures were; width 2
        {"-1234.5", "%2.2n", "", "-1.234,50"},
        {"-0.001", "%2.2n", "", "0,00"},
        {"1234.5", "Rp %2.2n", "", "Rp 1.234,50"},
        {"1234.5", "%.2f", "", "1234,50"},
        {"7", "%d", "", "7"},
        {"7", "%5d", "", "    7"},
        {"1234567.5", "%2.2n", ".", "1,234,567.50"},
        {"1234.5", "#,##0.00", "", "1.234,50"},
        {"1234.5", "#,##0", "", "1.235"},
        {"0.5", "#,##0.##", "", "0,5"},
        {"3", "#,##0.##", "", "3"},
        {"0.5", "#.00", "", ",50"},
        {"1234", "0.00", "", "1234,00"},
        {"-5", "#,##0;(#,##0)", "", "(5)"},
        {"0", "#,##0;-#,##0;'nihil'", "", "nihil"},
        {"-5", "#,##0", "", "-5"},
        {"1500000", "Rp #,##0.00", "", "Rp 1.500.000,00"},
    };
    for (const Case &c : cases) {
        // The parse result is dereferenced without a check, so a value in the table must be a
        // valid number written with a decimal point. Decimal keeps halves such as 2.5 exact for
        // the rounding rows.
        EXPECT_EQ(formatNumber(*Decimal::parse(QString::fromLatin1(c.value)), QString::fromLatin1(c.format),
                               QString::fromLatin1(c.separator)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.format;
    }
}

TEST(DisplayFormats, DatesWithIndonesianNames)
{
    // Day, month, hour, minute and second are single digits, so padded and unpadded forms give
    // different texts.
    const QDateTime when(QDate(2024, 1, 5), QTime(9, 7, 3));
    // mm means the month except after an hour, where it means minutes: h:mm gives 9:07, not 9:01.
    // An empty format falls back to dd/mm/yyyy, and quoted words are copied without their quotes.
    const std::pair<const char *, const char *> cases[] = {
        {"dd/mm/yyyy", "05/01/2024"},      {"d/m/yy", "5/1/24"},
        {"d mmmm yyyy", "5 Januari 2024"}, {"dddd, dd mmmm yyyy", "Jumat, 05 Januari 2024"},
        {"hh:nn:ss", "09:07:03"},          {"h:mm", "9:07"},
        {"\"Tanggal\" dd", "Tanggal 05"},  {"", "05/01/2024"},
    };
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(formatDateTime(when, QString::fromLatin1(format)), QString::fromUtf8(expected)) << format;
}

TEST(DisplayFormats, ValuesUnderEachFormatKind)
{
    DisplayFormat none;
    DisplayFormat numeric{DisplayFormat::Kind::Numeric, QStringLiteral("%2.2n"), {}};
    DisplayFormat date{DisplayFormat::Kind::DateTime, QStringLiteral("dd mmm yyyy"), {}};
    DisplayFormat yesNo{DisplayFormat::Kind::Boolean, QStringLiteral("Ya,Tidak"), {}};
    struct Case {
        QVariant value;
        DisplayFormat format;
        bool hideZeros;
        QString expected;
    };
    // Text that reads as a number is formatted as one, and other text passes through unchanged.
    // With hideZeros, zero disappears whether it comes as the integer 0 or as the text 0.00. For
    // yesNo the first word stands for true and the second for false or 0.
    const Case cases[] = {
        {QVariant(), none, false, ""},
        {QStringLiteral("teks"), none, false, "teks"},
        {31.5, none, false, "31,5"},
        {QVariant::fromValue(Decimal(2)), none, false, "2"},
        {QDate(2024, 3, 9), none, false, "09/03/2024"},
        {QStringLiteral("1500000.50"), numeric, false, "1.500.000,50"}, // NUMERIC as PostgreSQL gives it
        {QStringLiteral("bukan angka"), numeric, false, "bukan angka"},
        {0, numeric, true, ""},
        {QStringLiteral("0.00"), none, true, ""},
        {QStringLiteral(""), none, true, ""},
        {QStringLiteral("2024-03-09"), date, false, "09 Mar 2024"},
        {true, yesNo, false, "Ya"},
        {0, yesNo, false, "Tidak"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, c.format, c.hideZeros), c.expected) << c.value.toString().toStdString();
}

} // namespace
