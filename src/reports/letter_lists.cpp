/*
 * Sets up three windows that print lists of tax letters, all from one set of functions driven by a
 * small record per list. When a search runs, the kind is settled first, then its tax table, then
 * the letter date, and from these one query on the taxpayer table joined with the letters is put
 * together. A step that fails shows its own message and returns nothing, which ends the search.
 * The header is made separately from the same criteria, and shares the choice of kind with the
 * query so that heading and rows agree.
 */
#include "reports/letter_lists.h"

#include "common/header_dates.h"
#include "common/tax_kind.h"
#include "db/npwpd_text.h"
#include "ui/list_print_window.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/window_factory.h"

#include <QComboBox>
#include <QDate>
#include <QWidget>

#include <optional>

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "lookrekening";
constexpr char kYearBox[] = "datetahun";
constexpr char kPrintedBox[] = "datecetak";
constexpr char kLetterYearBox[] = "ethn";
constexpr char kLetterMonthBox[] = "ebln";
constexpr char kLetterDayBox[] = "etgl";

const QString kNoTable = office_texts::dataNotFound();
const QString kNoYear = QStringLiteral("Tahun surat harus diisi (THN) bila Tanggal Cetak kosong");
const QString kNoSuchDay = QStringLiteral("Tanggal surat tidak ada dalam bulan itu");

// One letter list: where its letters are and how its window differs.
struct LetterList {
    const char *objectName;
    const char *caption;
    const char *yearCaption;
    const char *templateName;
    bool opensToday;        // "Tanggal Cetak" holds today when the window opens
    QString emptyMessage;   // no letter: this message and nothing printed
    bool overpayment;       // the letters are rows of reflebihbayar, not of the tax table
    // Given as the full column name, including REFLEBIHBAYAR_ where the column has it; periodYear
    // is too. The letter date differs: lettersOf() puts that prefix in front of it.
    const char *number;     // the letter number; kept when above 0
    const char *letterDate; // the prefix of the letter date's columns: <TH|BL|HR><suffix>
    const char *periodYear;
};

// clang-format off
const LetterList kUnderpayment{"cetakSKPDKB", "Form Cetak Daftar SKPDKB", "Masa Pajak", "daftar skpdkb.fr3",
                               false, office_texts::searchFoundNothing(), false, "NOKB", "KB", "THP"};
const LetterList kNil{"cetakSKPDNihil", "Form Cetak Daftar SKPD Nihil", "Tahun Pajak", "daftar skpdnihil.fr3",
                      true, office_texts::noneFound(), false, "NONI", "NI", "THP"};
const LetterList kOverpayment{"cetakSKPDLB", "Form Cetak Daftar SKPDLB", "Tahun Pajak", "daftar skpdlb.fr3",
                              true, office_texts::searchFoundNothing(), true, "REFLEBIHBAYAR_NOLB", "LB",
                              "REFLEBIHBAYAR_THP"};
// clang-format on

// The heading word of a kind in the list's header.
QString headingWord(int ayt)
{
    // A kind not named here gets an empty heading; the print still goes on.
    switch (ayt) {
    case 1: return QStringLiteral("HOTEL");
    case 2: return QStringLiteral("RUMAH MAKAN");
    case 3: return QStringLiteral("HIBURAN");
    case 4: return QStringLiteral("REKLAME");
    case 7: return QStringLiteral("PARKIR");
    case 8: return QStringLiteral("AIR TANAH");
    case 9: return QStringLiteral("BURUNG WALET");
    case 11: return QStringLiteral("BPHTB");
    case 23: return QStringLiteral("ASET");
    default: return {};
    }
}

// The chosen kind; with none chosen, the first of the list.
int chosenKind(const Criteria &criteria, const QWidget *window)
{
    const QVariant chosen = criteria.value(kKindBox);
    if (!chosen.isNull())
        return chosen.toInt();
    const auto *kinds = window->findChild<QComboBox *>(QString::fromLatin1(kKindBox));
    // Index 1 is taken as the first kind, so index 0 must be the entry that stands for no choice.
    // A missing box, or one with fewer than two entries, gives 0.
    return kinds && kinds->count() > 1 ? kinds->itemData(1, Qt::UserRole).toInt() : 0;
}

// The letters' day, month or year; none after a message.
struct LetterDate {
    int year = 0; // two digits
    std::optional<int> month;
    std::optional<int> day;
};

std::optional<LetterDate> letterDate(const Criteria &criteria, QWidget *window)
{
    const QDate printed = criteria.value(kPrintedBox).toDate();
    // A valid print date wins over the typed boxes, which are then not read: 15 March 2024 gives
    // year 24, month 3, day 15.
    if (printed.isValid())
        return LetterDate{printed.year() % 100, printed.month(), printed.day()};
    const QVariant year = criteria.value(kLetterYearBox);
    // Of the three typed values only the year is required; month and day narrow the list when they
    // are filled.
    if (year.isNull()) {
        messages::warning(kNoYear, window);
        return std::nullopt;
    }
    LetterDate date{year.toInt(), std::nullopt, std::nullopt};
    if (const QVariant month = criteria.value(kLetterMonthBox); !month.isNull())
        date.month = month.toInt();
    if (const QVariant day = criteria.value(kLetterDayBox); !day.isNull())
        date.day = day.toInt();
    // The date can be checked only with both parts present. Year 24 with month 2 accepts day 29
    // and refuses day 30. A day without a month passes, and then matches that day in whichever
    // month.
    if (date.month && date.day && !QDate::isValid(2000 + date.year, *date.month, *date.day)) {
        messages::warning(kNoSuchDay, window);
        return std::nullopt;
    }
    return date;
}

std::optional<ListQuery> lettersOf(const LetterList &list, const Criteria &criteria, QWidget *window)
{
    const int ayt = chosenKind(criteria, window);
    const QString taxTable = TabelPajak(QString::number(ayt));
    // The table name goes into the SQL text below, so an empty one must stop here. Overpayment
    // letters need it as well, though they are read from reflebihbayar.
    if (taxTable.isEmpty()) {
        messages::warning(kNoTable, window);
        return std::nullopt;
    }
    // letterDate() has already told the user why when it returns nothing, so no second message is
    // shown.
    const std::optional<LetterDate> date = letterDate(criteria, window);
    if (!date)
        return std::nullopt;

    const QString l = QStringLiteral("l.");
    const QString suffix = QString::fromLatin1(list.letterDate);
    // The column names are put together from alias, prefix, part and suffix. The letter year is
    // l.THKB for underpayment (empty prefix, suffix KB) and l.REFLEBIHBAYAR_THLB for overpayment.
    const QString prefix = list.overpayment ? QStringLiteral("REFLEBIHBAYAR_") : QString();
    const QString number = l + QLatin1String(list.number);
    ListQuery q;
    q.columns = QStringLiteral("w.*, l.*, %1 AS NPWPD").arg(npwpd_text::sql(QStringLiteral("w")));
    q.from = list.overpayment ? QStringLiteral("wpr w JOIN reflebihbayar l ON l.REFLEBIHBAYAR_NOPOK = w.NOPOK")
                              : QStringLiteral("wpr w JOIN \"%1\" l ON l.NOPOK = w.NOPOK").arg(taxTable);
    // COALESCE turns a missing letter number into 0, so rows without a letter drop out together
    // with those numbered 0.
    QStringList where{QStringLiteral("COALESCE(%1, 0) > 0").arg(number),
                      QStringLiteral("%1%2TH%3 = :tahun").arg(l, prefix, suffix),
                      QStringLiteral("%1%2 = :masa").arg(l, QLatin1String(list.periodYear))};
    q.params = {{QStringLiteral("tahun"), date->year}};
    const int year = criteria.value(kYearBox).toInt();
    // The records hold two-digit years, so 2024 is bound as 24. An earlier or missing year is
    // bound as NULL; a comparison with NULL is not true for any row, so the list comes out empty.
    q.params.insert(QStringLiteral("masa"), year >= 2000 ? QVariant(year - 2000) : QVariant()); // no year before 2000
    if (date->month) {
        where << QStringLiteral("%1%2BL%3 = :bulan").arg(l, prefix, suffix);
        q.params.insert(QStringLiteral("bulan"), *date->month);
    }
    if (date->day) {
        where << QStringLiteral("%1%2HR%3 = :hari").arg(l, prefix, suffix);
        q.params.insert(QStringLiteral("hari"), *date->day);
    }
    // A tax table is already chosen by kind, but reflebihbayar is the same table whatever the
    // kind, so the kind has to be a condition here.
    if (list.overpayment) {
        where << QStringLiteral("l.REFLEBIHBAYAR_AYT = :jenis");
        q.params.insert(QStringLiteral("jenis"), ayt);
    }
    q.where = where.join(QStringLiteral(" AND "));
    // The row id after the number tells apart letters that carry the same number.
    q.keys = {QStringLiteral("COALESCE(%1, 0)").arg(number), QStringLiteral("l.id")};
    q.rowId = QStringLiteral("l.id");
    return q;
}

QList<ReportJob::Field> letterHeader(const Criteria &criteria, const QWidget *window)
{
    const QDate printed = criteria.value(kPrintedBox).toDate();
    // The month name comes from the print date alone; with typed THN and BLN it stays empty. The
    // two other month fields are handed over empty in either case.
    return {{QStringLiteral("bulanini"), QString()},
            {QStringLiteral("bulanstr"), printed.isValid() ? header_dates::monthName(printed.month()) : QString()},
            {QStringLiteral("judul"), headingWord(chosenKind(criteria, window))},
            {QStringLiteral("sd_bulanini"), QString()}};
}

// The query callback keeps a reference to the list and runs long after this function has returned.
// The argument must therefore live as long as the program, as the three constants above do; a
// temporary would leave the reference dangling.
ListPrintSettings settingsOf(const LetterList &list)
{
    using Kind = CriteriaField::Kind;
    return ListPrintSettings{
        .objectName = list.objectName,
        .title = QString::fromLatin1(list.caption),
        .criteria =
            {{.kind = Kind::TaxHeading, .name = kKindBox, .caption = QStringLiteral("Rekening"), .column = {}},
             {.kind = Kind::Year, .name = kYearBox, .caption = QString::fromLatin1(list.yearCaption), .column = {}},
             {.kind = Kind::Before,
              .name = kPrintedBox,
              .caption = QStringLiteral("Tanggal Cetak"),
              .column = {},
              .opensToday = list.opensToday},
             {.kind = Kind::TypedYear,
              .name = kLetterYearBox,
              .caption = QStringLiteral("THN"),
              .column = {},
              .hint = QStringLiteral("THN:99            BLN:12        TGL:30      ")},
             {.kind = Kind::TypedMonth, .name = kLetterMonthBox, .caption = QStringLiteral("BLN"), .column = {}},
             {.kind = Kind::Day, .name = kLetterDayBox, .caption = QStringLiteral("TGL"), .column = {}}},
        .queryFor = [&list](const Criteria &criteria, QWidget *window) { return lettersOf(list, criteria, window); },
        .actions = {{.button = "btcetak",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::Preview,
                     .rows = ListAction::Rows::All,
                     .templateName = QString::fromLatin1(list.templateName),
                     .emptyMessage = list.emptyMessage}},
        .header = letterHeader,
        .searchGrid = false,
    };
}

} // namespace

ListPrintSettings underpaymentListSettings()
{
    return settingsOf(kUnderpayment);
}

ListPrintSettings nilListSettings()
{
    return settingsOf(kNil);
}

ListPrintSettings overpaymentListSettings()
{
    return settingsOf(kOverpayment);
}

void addLetterListWindows()
{
    // The names repeat the objectName of the lists, so a change to one belongs in the other. The
    // settings are made anew whenever a window is created, so windows do not share them.
    window_factory::add("cetakSKPDKB", [] { return new ListPrintWindow(underpaymentListSettings()); });
    window_factory::add("cetakSKPDNihil", [] { return new ListPrintWindow(nilListSettings()); });
    window_factory::add("cetakSKPDLB", [] { return new ListPrintWindow(overpaymentListSettings()); });
}
