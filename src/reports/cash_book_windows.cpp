/*
 * Sets up two print windows over the receipts: a cash book of a month or a day, and a list chosen
 * by typed date parts. In each, a print follows two paths from the same criteria: queryFor turns
 * them into numbers for the statement, and the header callback turns them into texts for the
 * template. The two must read the boxes alike, or the heading would name another period than the
 * rows. For the cash book both also ask the window whether its day field is shown.
 */
#include "common/header_dates.h"
#include "common/text_routines.h"
#include "reports/receipts_ledger_query.h"
#include "reports/treasurer_books.h"
#include "ui/office_texts.h"

#include <QDate>
#include <QWidget>

// The general cash book and the list of receipts: the receipts row by row.

namespace {

using Kind = CriteriaField::Kind;

// The boxes of the criteria, by the names a search is read with.
constexpr char kYearBox[] = "DateTimePicker2";
constexpr char kMonthBox[] = "DateTimePicker1";
// The name serves twice, as the key of the criterion's value and as the object name by which daily
// finds the widget.
constexpr char kDayBox[] = "DateTimePicker3";

const QString kNothingFound = office_texts::searchFoundNothing();

// The cash book is daily while the menu shows its day field.
bool daily(const QWidget *window)
{
    // A window without the day box counts as monthly. isHidden looks at the box's own state, not
    // at whether the window is on screen.
    const auto *day = window->findChild<const QWidget *>(QString::fromLatin1(kDayBox));
    return day && !day->isHidden();
}

int pickedDay(const Criteria &search)
{
    // Just the day of the picked date is used; its month and year are ignored, since those come
    // from their own boxes.
    return search.value(kDayBox).toDate().day();
}

} // namespace

ListPrintSettings cashBookSettings()
{
    ListPrintSettings s{
        .objectName = "Formcetakbku",
        .title = QStringLiteral("Form Cetak BKU"),
        .criteria = {{.kind = Kind::Year, .name = kYearBox, .caption = QStringLiteral("Tahun"), .column = {}},
                     {.kind = Kind::Month, .name = kMonthBox, .caption = QStringLiteral("Bulan"), .column = {}},
                     // the day picker keeps its own day (the 15th) until it is changed
                     {.kind = Kind::Date,
                      .name = kDayBox,
                      .caption = QStringLiteral("Hari"),
                      .column = {},
                      .format = QStringLiteral("dd"),
                      .openingDay = 15,
                      .labelName = "Label2"}},
        .actions = {{.button = "cxButton2",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("BUKU KAS UMUM HARIAN.fr3"),
                     .emptyMessage = kNothingFound}},
        // each print sends its own header, so none is left from another book;
        // the monthly book's day is empty
        .header =
            [](const Criteria &search, const QWidget *window) {
                // Asks daily just as queryFor does, so the heading carries a day exactly when the
                // rows are limited to one. The 5th prints as "05".
                const QString day = daily(window) ? QStringLiteral("%1").arg(pickedDay(search), 2, 10, QLatin1Char('0'))
                                                  : QString();
                return QList<ReportJob::Field>{
                    {QStringLiteral("tahun"), QString::number(search.value(kYearBox).toInt())},
                    {QStringLiteral("bulan"), header_dates::monthName(search.value(kMonthBox).toInt())},
                    {QStringLiteral("tanggal"), day}};
            },
    };
    s.queryFor = [](const Criteria &search, QWidget *window) -> std::optional<ListQuery> {
        // The year box holds the full year, which the header prints as it is, while the statement
        // takes it without the century: 2025 becomes 25.
        const int year = search.value(kYearBox).toInt() - 2000;
        const int month = search.value(kMonthBox).toInt();
        // Without a day the statement gets an empty optional rather than 0, so a monthly book is
        // told apart from a day number.
        return cashBookQuery(year, month, daily(window) ? std::optional<int>(pickedDay(search)) : std::nullopt);
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Buku kas Umum");
    return s;
}

ListPrintSettings receiptsListSettings()
{
    // One hint text is shared by the three boxes.
    const QString hint = QStringLiteral("THN:13        BLN:12    TGL:31      ");
    ListPrintSettings s{
        .objectName = "Fcetakdaftarsetoran",
        .title = QStringLiteral("Form Cetak Daftar Setoran"),
        .criteria = {{.kind = Kind::TypedYear,
                      .name = "Edit1",
                      .caption = QStringLiteral("Tahun Setor"),
                      .column = {},
                      .hint = hint},
                     {.kind = Kind::TypedMonth,
                      .name = "Edit2",
                      .caption = QStringLiteral("Bulan Setor"),
                      .column = {},
                      .hint = hint},
                     {.kind = Kind::Day,
                      .name = "Edit3",
                      .caption = QStringLiteral("Tanggal Setor"),
                      .column = {},
                      .hint = hint}},
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("daftar setoran harian.fr3")}},
        // the typed texts as year-month-day, each of two digits ("00" when empty)
        .header =
            [](const Criteria &search, const QWidget *) {
                QStringList parts;
                // The header works on the typed texts, not on their numbers: "25", "7" and an
                // empty day give "25-07-00".
                for (const char *box : {"Edit1", "Edit2", "Edit3"})
                    parts << ZeroPad(search.text(box), 2);
                return QList<ReportJob::Field>{{QStringLiteral("TGLset"), parts.join(QLatin1Char('-'))}};
            },
    };
    s.queryFor = [](const Criteria &search, QWidget *) -> std::optional<ListQuery> {
        const auto typed = [&search](const char *box) {
            // An empty box must stay unset: toInt alone would turn a null value into 0, which
            // would then pass for a typed number.
            const QVariant v = search.value(box);
            return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
        };
        // The order is year, month, day, and each part may be unset on its own.
        return receiptsListQuery({typed("Edit1"), typed("Edit2"), typed("Edit3")});
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral(" Cetak Daftar Setoran");
    return s;
}
