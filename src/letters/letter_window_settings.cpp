/*
 * Holds one constant description per letter window, which LetterWindow copies when it is
 * constructed. Each is a function-local static, built on the first call and valid until the
 * program ends. A field not named keeps the default from the struct, and the named ones must
 * follow the order of its declaration, as designated initialisers require.
 */
#include "letters/letter_window_settings.h"
#include "ui/office_texts.h"

// Leaves the rest at its defaults: no day row, an optional location, the record's own account and
// saving allowed.
const LetterWindowSettings &underpaymentLetterSettings()
{
    static const LetterWindowSettings settings{
        .windowName = QStringLiteral("FormEntrySKPDKBPajak"),
        .caption = QStringLiteral("Form Entry SKPDKB Pajak"),
        .kind = LetterKind::Underpayment,
        .tables = {"sptht", "sptrm", "spthi", "sptibt", "sptpk", "spttb"},
    };
    return settings;
}

// monthlyOnly makes typedKey() search for day 0. The month searched is also handed to the print as
// the first of its two months, and the menu names the table in a differently named label.
const LetterWindowSettings &nilLetterSettings()
{
    static const LetterWindowSettings settings{
        .windowName = QStringLiteral("FormEntrySKPDN"),
        .caption = QStringLiteral("Form Entry  NIHIL"),
        .kind = LetterKind::Nil,
        .tables = {"sptht", "sptrm", "spthi", "sptpk", "sptbr", "sptibt"},
        .tableMarker = "namatabel",
        .monthlyOnly = true,
        .monthCaption = QStringLiteral("Sampai Bulan"),
    };
    return settings;
}

// The day row narrows the search only when ticked, and the account follows the taxpayer's business
// type instead of the record.
const LetterWindowSettings &collectionLetterSettings()
{
    static const LetterWindowSettings settings{
        .windowName = QStringLiteral("FormEntrySTPDPajak"),
        .caption = QStringLiteral("Form Entry STPD Pajak"),
        .kind = LetterKind::Collection,
        .tables = {"sptht", "sptrm", "spthi", "sptpk", "sptibt", "sptre", "spttb"},
        .processCaption = QStringLiteral("&Enter>>"),
        .showsDay = true,
        .accountByBusinessType = true,
    };
    return settings;
}

// With saves off, process() never opens the record for editing and save() returns at once.
const LetterWindowSettings &warningLookupSettings()
{
    static const LetterWindowSettings settings{
        .windowName = QStringLiteral("FormEntryTeguranPajak"),
        .caption = QStringLiteral("Form Entry Teguran"),
        .kind = LetterKind::WarningLookup,
        .tables = {"sptht", "sptrm", "spthi", "sptpk"},
        .processCaption = QStringLiteral("&Enter>>"),
        .showsDay = true,
        .accountByBusinessType = true,
        .saves = false,
    };
    return settings;
}

// The day row lets a daily record be addressed, and a failed search has its own message.
const LetterWindowSettings &overpaymentLetterSettings()
{
    static const LetterWindowSettings settings{
        .windowName = QStringLiteral("FormEntrySKPDLBPajak"),
        .caption = QStringLiteral("Form Entry SKPDLB Pajak"),
        .kind = LetterKind::Overpayment,
        .tables = {"sptht", "sptrm", "spthi", "sptpk", "sptibt", "spttb"},
        .showsDay = true,
        .monthCaption = QStringLiteral("Bulan Pajak"),
        .notFoundText = office_texts::returnReferenceNotFound(),
    };
    return settings;
}

// The non-empty locationRequired does two things: the location box starts blank instead of at 0,
// and typedKey() refuses to search without it. Unticking the month box leaves the month out of the
// key, so the whole year is searched.
const LetterWindowSettings &advertisingOverpaymentSettings()
{
    static const LetterWindowSettings settings{
        .windowName = QStringLiteral("FormEntrySKPDLBPajakReklame"),
        .caption = QStringLiteral("Form Entry SKPDLB Pajak Reklame"),
        .kind = LetterKind::AdvertisingOverpayment,
        .tables = {"sptre"},
        .showsDay = true,
        .monthCaption = QStringLiteral("Bulan Pajak"),
        .notFoundText = office_texts::returnReferenceNotFound(),
        .locationName = "cxTextkdlokasi",
        .locationCaption = QStringLiteral("Kode Lokasi"),
        .locationRequired = QStringLiteral("Kode lokasi dan Nopok tidak boleh kosong"),
        .monthTick = true,
    };
    return settings;
}
