/*
 * Builds the settings of three list screens that print a day's amounts per account. Each public
 * function fills an AccountDayBook and hands it to accountDayBook() with its criteria boxes and a
 * function for the report's header fields. When a search runs, queryFor turns the criteria into a
 * LedgerDay through the book's `day` function and passes it to accountDayQuery. The boxes and the
 * function that reads them must be paired: oneDate() with pickedDate, yearMonthDay() with
 * pickedParts.
 */
#include "common/header_dates.h"
#include "reports/receipts_ledger_query.h"
#include "reports/treasurer_books.h"
#include "ui/office_texts.h"

#include <QDate>

// The three books of one day per account: the day's amounts, those earlier
// in its month and the month's up to the day.

namespace {

using Kind = CriteriaField::Kind;

// The boxes of the criteria, by the names a search is read with.
constexpr char kDateBox[] = "DateTimePicker1"; // the one date
constexpr char kYearBox[] = "DateTimePicker2";
// The same box name as kDateBox, but holding a month number instead of a date, so a search must be
// read with the constants of the criteria it was made from.
constexpr char kMonthBox[] = "DateTimePicker1"; // beside the year
constexpr char kDayBox[] = "DateTimePicker3";

const QString kNothingFound = office_texts::searchFoundNothing();

// What sets the three books apart.
struct AccountDayBook {
    const char *objectName;
    QString caption;
    QString groupCaption;
    const char *printButton;
    QString templateName;
    AccountDaySelection selection;
    // Reads the boxes of the book's own criteria; a function for the other set would find missing
    // or differently typed values.
    LedgerDay (*day)(const Criteria &search);
    // Set: a day without rows is refused with it; else the empty grid shows.
    QString emptyMessage;
};

// One date field, or the year, month and day pickers.
QList<CriteriaField> oneDate()
{
    return {{.kind = Kind::Date,
             .name = kDateBox,
             .caption = QStringLiteral("Tanggal Setor"),
             .column = {},
             .format = QStringLiteral("dd/MMMM/yyyy")}};
}

QList<CriteriaField> yearMonthDay()
{
    // The day box is a full date shown as "dd"; only its day is used, and its month and year are
    // ignored.
    return {{.kind = Kind::Year, .name = kYearBox, .caption = QStringLiteral("Tahun"), .column = {}},
            {.kind = Kind::Month, .name = kMonthBox, .caption = QStringLiteral("Bulan"), .column = {}},
            {.kind = Kind::Date,
             .name = kDayBox,
             .caption = QStringLiteral("Hari"),
             .column = {},
             .format = QStringLiteral("dd")}};
}

// The booking day of the one date field, and of the three pickers (whose
// day is a number: the 31st of a shorter month takes the whole month).
LedgerDay pickedDate(const Criteria &search)
{
    const QDate date = search.value(kDateBox).toDate();
    // Years count from 2000: 15 March 2024 becomes {24, 3, 15}.
    return {date.year() - 2000, date.month(), date.day()};
}

LedgerDay pickedParts(const Criteria &search)
{
    // The parts are passed on without building a QDate, which would be invalid for 31 February:
    // 2024, 2 and 31 give {24, 2, 31}.
    return {search.value(kYearBox).toInt() - 2000, search.value(kMonthBox).toInt(),
            search.value(kDayBox).toDate().day()};
}

ListPrintSettings accountDayBook(const AccountDayBook &book, QList<CriteriaField> criteria, ListHeader header)
{
    ListPrintSettings s{
        .objectName = book.objectName,
        .title = book.caption,
        .criteria = std::move(criteria),
        .actions = {{.button = book.printButton,
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = book.templateName,
                     .emptyMessage = book.emptyMessage}},
        .header = std::move(header),
    };
    // Copied out because `book` refers to a local of the calling function, which is gone by the
    // time a search calls queryFor.
    const AccountDaySelection selection = book.selection;
    const auto day = book.day;
    s.queryFor = [selection, day](const Criteria &search, QWidget *) -> std::optional<ListQuery> {
        // A query is returned for every search; the optional is never left empty here.
        return accountDayQuery(selection, day(search));
    };
    s.searchGrid = false;
    s.panelTitle = book.groupCaption;
    return s;
}

QString dashedDay(const QDate &day)
{
    // The year has two digits: 15 March 2024 gives "15-03-24".
    return day.toString(QStringLiteral("dd-MM-yy"));
}

} // namespace

ListPrintSettings bankDepositsSettings()
{
    // The values follow the member order of AccountDayBook, and the two adjacent caption strings
    // would swap without a compiler error. The last one is empty, so a day without rows is not
    // refused.
    const AccountDayBook book{"Fcetaklaporansetoranbkp",
                              QStringLiteral("Form Laporan Setoran BKP ke BPD"),
                              QStringLiteral("LAPORAN SETORAN KE BANK"),
                              "cxButton1",
                              QStringLiteral("laporan setoran ke bank bendahara penerimaan.fr3"),
                              AccountDaySelection::Deposits,
                              pickedDate,
                              {}};
    return accountDayBook(book, oneDate(), [](const Criteria &search, const QWidget *) {
        return QList<ReportJob::Field>{{QStringLiteral("TGLset"), dashedDay(search.value(kDateBox).toDate())}};
    });
}

ListPrintSettings dailyReportAttachmentSettings()
{
    const AccountDayBook book{"FcetakLampiranLaporanHarian",
                              QStringLiteral("Form Cetak Lampiran Laporan Harian"),
                              QStringLiteral("LAMPIRAN LAPORAN HARIAN BKP"),
                              "cxButton1",
                              QStringLiteral("LAMPIRAN LAPORAN HARIAN.fr3"),
                              AccountDaySelection::Receipts,
                              pickedDate,
                              {}};
    return accountDayBook(book, oneDate(), [](const Criteria &search, const QWidget *) {
        // One date feeds both fields, so the short and the long form cannot disagree.
        const QDate day = search.value(kDateBox).toDate();
        return QList<ReportJob::Field>{{QStringLiteral("TGLset"), dashedDay(day)},
                                       {QStringLiteral("TGLsetSTR"), header_dates::longDate(day)}};
    });
}

// Unlike the other two books, this one reads three pickers and has an emptyMessage, so a day
// without rows is refused.
ListPrintSettings receiptsPerAccountSettings()
{
    const AccountDayBook book{"FormcetakPenerimaanBKP",
                              QStringLiteral("Form Cetak Laporan Penerimaan BKP"),
                              QStringLiteral("Laporan Penerimaan BKP"),
                              "cxButton2",
                              QStringLiteral("laporan realisasi penerimaan.fr3"),
                              AccountDaySelection::RegisteredReceipts,
                              pickedParts,
                              kNothingFound};
    return accountDayBook(book, yearMonthDay(), [](const Criteria &search, const QWidget *) {
        const int month = search.value(kMonthBox).toInt();
        // The day is printed with two digits, "05" for the 5th, while the query receives the
        // number 5. The field nmrek is passed as an empty text.
        return QList<ReportJob::Field>{
            {QStringLiteral("bulan"), header_dates::monthName(month)},
            {QStringLiteral("tahun"), QString::number(search.value(kYearBox).toInt())},
            {QStringLiteral("tanggal"), search.value(kDayBox).toDate().toString(QStringLiteral("dd"))},
            {QStringLiteral("nmrek"), QString()}};
    });
}
