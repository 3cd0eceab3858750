/*
 * Checks the rules that propose a due date from an assessment date and the words shown for a mode
 * letter, with neither a database nor a window. Each test is a table of cases run through one
 * loop, with a label on each failure. Most rules add a number of days and move a weekend to
 * Monday; the groundwater rule goes to the next month instead and may give no date.
 */
#include "assessment/cara_words.h"
#include "assessment/due_date.h"

#include <gtest/gtest.h>

namespace {

// Text makes a failure readable; an invalid date becomes an empty string.
std::string iso(const QDate &date)
{
    return date.toString(Qt::ISODate).toStdString();
}

} // namespace

TEST(ProposedDueDate, AddsTheDaysOfTheTaxAndRollsAWeekendToMonday)
{
    using Rule = QDate (*)(const QDate &);
    // These lambdas capture nothing, so they convert to the plain function pointer `Rule` and can
    // stand in the table beside the one-argument functions.
    const auto advertisingPermanent = [](const QDate &d) { return proposedDueDateAdvertising(d, QStringLiteral("T")); };
    const auto advertisingIncidental = [](const QDate &d) {
        return proposedDueDateAdvertising(d, QStringLiteral("I"));
    };
    const auto advertisingNoKind = [](const QDate &d) { return proposedDueDateAdvertising(d, QString()); };
    // Entertainment adds one day: Friday 7 March gives Saturday, hence Monday the 10th. Permanent
    // advertising adds 30: 6 February gives Saturday 8 March, hence the 10th. Without a kind the
    // one-day rule applies. Public holidays do not count, as 1 January stands.
    const struct {
        const char *rule;
        Rule propose;
        QDate assessedOn;
        QDate expected;
    } cases[] = {
        {"entertainment, Monday", proposedDueDateEntertainment, {2025, 3, 10}, {2025, 3, 11}},
        {"entertainment, Friday", proposedDueDateEntertainment, {2025, 3, 7}, {2025, 3, 10}},
        {"entertainment, Saturday", proposedDueDateEntertainment, {2025, 3, 8}, {2025, 3, 10}},
        {"entertainment, New Year's Eve", proposedDueDateEntertainment, {2025, 12, 31}, {2026, 1, 1}},
        {"permanent advertising", advertisingPermanent, {2025, 3, 10}, {2025, 4, 9}},
        {"permanent advertising, D+30 a Saturday", advertisingPermanent, {2025, 2, 6}, {2025, 3, 10}},
        {"permanent advertising, D+30 a Sunday", advertisingPermanent, {2025, 1, 31}, {2025, 3, 3}},
        {"incidental advertising", advertisingIncidental, {2025, 3, 7}, {2025, 3, 10}},
        {"advertising without a kind", advertisingNoKind, {2025, 3, 10}, {2025, 3, 11}},
        {"edit, D+30 a Sunday", proposedDueDateOnEdit, {2025, 3, 7}, {2025, 4, 7}},
        {"edit, into January", proposedDueDateOnEdit, {2025, 12, 27}, {2026, 1, 26}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(iso(c.propose(c.assessedOn)), iso(c.expected)) << c.rule;
}

TEST(ProposedDueDate, GroundwaterFallsInTheNextMonthAndAMissingDayIsNoProposal)
{
    // The day is kept but is at least the 10th: 5 March gives 10 April, 11 March gives 11 April.
    // 29 January has a counterpart in 2024 and none in 2025.
    const struct {
        QDate assessedOn;
        std::optional<QDate> expected;
    } cases[] = {
        {{2025, 3, 5}, QDate(2025, 4, 10)},   {{2025, 3, 10}, QDate(2025, 4, 10)}, {{2025, 3, 11}, QDate(2025, 4, 11)},
        {{2025, 4, 3}, QDate(2025, 5, 10)}, // a Saturday, not rolled
        {{2025, 12, 15}, QDate(2026, 1, 15)}, {{2025, 12, 2}, QDate(2026, 1, 10)}, {{2024, 1, 29}, QDate(2024, 2, 29)},
        {{2025, 1, 29}, std::nullopt},        {{2025, 3, 31}, std::nullopt},       {QDate(), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto proposal = proposedDueDateGroundwater(c.assessedOn);
        EXPECT_EQ(proposal.has_value(), c.expected.has_value()) << iso(c.assessedOn);
        // Both must hold a date before they are read, as dereferencing an empty optional is
        // undefined.
        if (proposal && c.expected) {
            EXPECT_EQ(iso(*proposal), iso(*c.expected)) << iso(c.assessedOn);
        }
    }
}

TEST(CaraWords, KnownLettersInEitherCaseAndNothingElse)
{
    // The whole text must be one known letter: "TT" and " T" give nothing, so the input is neither
    // cut nor trimmed.
    const struct {
        const char *letter;
        const char *words;
    } cases[] = {
        {"U", "Udara / Official Assesment"},
        {"u", "Udara / Official Assesment"},
        {"B", "Berjalan / Official Assesment"},
        {"b", "Berjalan / Official Assesment"},
        {"I", "Insidentil / Official Assesment"},
        {"i", "Insidentil / Official Assesment"},
        {"T", "Tetap / Official Assesment"},
        {"t", "Tetap / Official Assesment"},
        {"O", ""},
        {"S", ""},
        {"", ""},
        {"TT", ""},
        {" T", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(caraInWords(QLatin1String(c.letter)), QLatin1String(c.words)) << '"' << c.letter << '"';
}
