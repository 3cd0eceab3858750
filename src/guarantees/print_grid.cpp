/*
 * Sets up and opens the grid from which guarantee and rental letters are printed. A marker, which
 * is also the name of the record table, picks an entry that supplies the template, the row
 * condition, the amounts and the extra columns. From that entry one query is built for the grid
 * and one for each print button. Opening the grid reuses a visible window of the same marker and
 * otherwise makes a new one; a hidden label on the window remembers which marker it holds.
 */
#include "guarantees/print_grid.h"

#include "common/header_dates.h"
#include "db/db_error.h"
#include "db/npwpd_text.h"
#include "guarantees/print_columns.h"
#include "shell/dispatch_window.h"
#include "shell/routines.h"
#include "ui/list_print_window.h"
#include "ui/ticked_list_model.h"

#include <QLabel>

namespace {

// A field of the selection: the expression and the name the grid and the
// prints know it by.
struct SelectField {
    const char *expression;
    const char *name;
};

// Everything that differs between the two kinds of letter. The expressions go into the SQL as they
// are and must use the aliases `t` for the record and `wpr` for the taxpayer.
struct PrintGridMarker {
    const char *marker; // also the record table
    const char *templateName;
    const char *records;              // which rows of the table it prints
    QList<const char *> amountFields; // their sum is the amount in words
    QList<SelectField> ownFields;     // after the record's tax
    QList<SelectField> objectFields;  // after the display period
    QList<SelectField> letterFields;  // what the letter prints beyond the record's columns
};

const QList<SelectField> kKeyFields = {{"wpr.NOPOK", "NOPOK"}, {"t.THP", "THP"},    {"t.BLP", "BLP"},
                                       {"t.HRP", "HRP"},       {"t.KE", "ke"},      {"wpr.BNAMA", "NAMA_USAHA"},
                                       {"wpr.GOL", "gol"},     {"t.PAJAK", "PAJAK"}};

const QList<SelectField> kDisplayFields = {{"t.KDRE", "KDRE"},   {"t.THMRE", "THMRE"}, {"t.BLMRE", "BLMRE"},
                                           {"t.HRMRE", "HRMRE"}, {"t.THARE", "THARE"}, {"t.BLARE", "BLARE"},
                                           {"t.HRARE", "HRARE"}, {"t.TLPC", "TLPC"}};

// MIN keeps the subquery to one value when several account rows share the five codes; with no such
// row the name is NULL and the record still appears.
const char kAccountName[] = "(SELECT MIN(rek.NMREK) FROM tblrek rek WHERE rek.PEND = t.PEND AND rek.PAD = t.PAD "
                            "AND rek.PJK = t.PJK AND rek.AYT = t.AYT AND rek.JEN = t.JEN)";

// Some columns appear under two names, such as KTRE2 also as ISI_REKLAME and JUMREK also as
// JUMLAH, so removing one entry does not remove the other name. TGLSPT is text without leading
// zeros: day 5, month 3 and year 24 give "5/3/2024".
const QList<SelectField> kTailFields = {
    {"wpr.BKEC", "bkec"},
    {"wpr.BKEL", "bkel"},
    {"t.LUAS", "luas"},
    {"t.JUMREK", "jumrek"},
    {"wpr.BNAMA", "bnama"},
    {"wpr.BAL", "bal"},
    {"t.NISTRA", "nistra"},
    {"t.JEN", "jen"},
    {"t.KTRE1", "ktre1"},
    {"CAST(t.HRSPT AS VARCHAR(2)) || '/' || CAST(t.BLSPT AS VARCHAR(2)) || '/20' || CAST(t.THSPT AS VARCHAR(2))",
     "TGLSPT"},
    {"t.KE", "LOKASI"},
    {"t.KTRE2", "ISI_REKLAME"},
    {"t.ISIRE", "KETERANGAN"},
    {"t.JUMREK", "JUMLAH"},
    {"t.PANJANG", "PANJANG"},
    {"t.LEBAR", "LEBAR"},
    {"t.KAW", "KAW"},
    {"t.SP", "SP"},
    {"t.IDX", "IDX"},
    {"t.NITI", "niti_1"},
    {"t.NIJU", "niju_1"},
    {"t.NISEWA", "NISEWA"},
    {"t.BLSKP", "BLSKP"},
    {"t.HRSKP", "HRSKP"},
    {"t.AYT", "AYT"},
    {"t.PAD", "PAD"},
    {"t.PEND", "PEND"},
    {"t.PJK", "PJK"},
    {"t.FJ", "FJ"},
    {"t.JAM", "JAM"},
    {"t.KTRE2", "KTRE2"},
    {"t.BLSPT", "BLSPT"},
    {"t.HRSPT", "HRSPT"},
    {"t.THSPT", "THSPT"},
    {"t.KEC", "KEC"},
    {"t.KEL", "KEL"},
    {"t.ST", "ST"},
    {kAccountName, "NMREK"},
    {"wpr.PR", "pr"},
    {"t.BLBSKP", "blbskp"},
    {"t.HRBSKP", "hrbskp"},
    {"t.THBSKP", "thbskp"},
    {"t.BID", "bid"},
    {"t.DIN", "din"},
    {"t.KGT", "kgt"},
    {"t.ORG", "org"},
    {"t.PEM", "pem"},
    {"t.PRG", "prg"},
    {"t.URS", "urs"},
    {"t.NOSKP", "noskp"},
    {"t.ISIRE", "isire"},
};

// The guarantee number has its own column (NOANG keeps the instalment
// decision); a record without one has no guarantee letter.
const PrintGridMarker kMarkers[] = {
    {"sptre",
     "cetakjabong",
     "wpr.NOPOK <> 0 AND COALESCE(t.NOJABONG, 0) > 0",
     {"RPANG1", "RPANG2"},
     {{"t.NOJABONG", "NOJABONG"},
      {"t.RPANG1", "RPANG1"},
      {"t.RPANG2", "RPANG2"},
      {"t.RPANG3", "RPANG3"},
      {"t.RPANG4", "RPANG4"},
      {"t.RPANG5", "RPANG5"}},
     {},
     {}},
    {"sptaset",
     "cetaksewaaset",
     "wpr.NOPOK <> 0",
     {"RPASET"},
     {{"t.THASET", "THASET"},
      {"t.BLASET", "BLASET"},
      {"t.HRASET", "HRASET"},
      {"t.RPASET", "RPASET"},
      {"t.IDASETK", "IDASETK"},
      {"t.IDASETS", "IDASETS"},
      {"t.HDASET", "HDASET"}},
     {{"t.PCRINGANASET", "PCRINGANASET"}},
     // the rent is RPASET, after its reduction
     {{print_columns::kReductionPercent, "PERSENKERINGANAN"},
      {print_columns::kReduction, "KERINGANAN"},
      {print_columns::kFullRent, "SEWAPENUH"}}},
};

// What every letter prints beyond the record's columns: the taxpayer's
// NPWPD and the period as words, the month left out for a yearly record.
const QList<SelectField> kLetterFields = {
    {"(SELECT MIN(b.BULAN_NAMA) || ' ' FROM bulan b WHERE b.BULAN_ID = t.BLP)", "BULANPAJAK"},
    {"2000 + t.THP", "TAHUNPAJAK"}};

// Throws on an unknown marker, so callers can use the result without a test. The reference points
// into the constant table and stays valid.
const PrintGridMarker &markerOf(const QString &marker)
{
    for (const PrintGridMarker &m : kMarkers) {
        if (marker == QLatin1String(m.marker))
            return m;
    }
    throw DbError(QStringLiteral("Penanda cetak %1 tidak dikenal.").arg(marker));
}

// The one order of fields from which both the SQL columns and the grid columns are made.
QList<SelectField> selection(const PrintGridMarker &m)
{
    return kKeyFields + m.ownFields + kDisplayFields + m.objectFields + kTailFields;
}

// The inner join drops a record whose taxpayer is missing from wpr, in the grid and in the prints
// alike.
const QString kFrom = QStringLiteral("%1 t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK");
// the order the records were selected in: their key, then the row
const QStringList kSelectionOrder = {QStringLiteral("COALESCE(t.NOPOK, 0)"), QStringLiteral("COALESCE(t.THP, 0)"),
                                     QStringLiteral("COALESCE(t.BLP, 0)"),   QStringLiteral("COALESCE(t.HRP, 0)"),
                                     QStringLiteral("COALESCE(t.KE, 0)"),    QStringLiteral("t.id")};
// Records without a number count as 0 and come first, on whatever engine; the id settles equal
// numbers.
const QStringList kNumberOrder = {QStringLiteral("COALESCE(t.NOUSKP, 0)"), QStringLiteral("t.id")};
// Used both as the alias of t.id in the print query and as the key field of the amount in words;
// the two must match.
const QString kPrintKey = QStringLiteral("IDCETAK");

// What a letter reads: every column of the record and of its taxpayer, the
// assessment number again as NOUSKP1, the account name, the row's key for
// its words, the NPWPD and the letter fields.
ListQuery printRows(const PrintGridMarker &m, const QStringList &order)
{
    QString columns = QStringLiteral("t.*, wpr.*, t.NOUSKP AS NOUSKP1, %1 AS NMREK, t.id AS %2")
                          .arg(QLatin1String(kAccountName), kPrintKey);
    columns += QStringLiteral(", %1 AS NPWPD").arg(npwpd_text::sql(QStringLiteral("wpr")));
    // Fields common to all letters come first, then the marker's own; guarantees add none, rentals
    // add the reduction and the full rent.
    for (const SelectField &f : kLetterFields + m.letterFields)
        columns += QStringLiteral(", %1 AS %2").arg(QLatin1String(f.expression), QLatin1String(f.name));
    return {.columns = columns,
            .from = kFrom.arg(QLatin1String(m.marker)),
            .where = QLatin1String(m.records),
            .keys = order,
            .rowId = QStringLiteral("t.id")};
}

// The period of the last record printed, in the order the grid shows them,
// as far as it goes ("Desember 2024").
QVariant lastPeriod(const QWidget *window, bool tickedOnly)
{
    const auto *grid = qobject_cast<const ListPrintWindow *>(window);
    if (!grid)
        return {};
    TickedListModel *model = grid->listModel();
    // The model loads its rows in portions. Without fetching the rest, the last row found would
    // only be the last one loaded so far.
    while (model->canFetchMore({}))
        model->fetchMore({});
    // Walks up from the bottom and stops at the first row that counts: with rows 2 and 5 of ten
    // ticked, row 5 gives the period when only ticked rows are printed, and the tenth row
    // otherwise.
    for (int r = model->rowCount() - 1; r >= 0; --r) {
        if (!tickedOnly || model->isTicked(r)) {
            const QVariant year = grid->rows()->value(r, QStringLiteral("THP"));
            const QVariant month = grid->rows()->value(r, QStringLiteral("BLP"));
            // A record without a year gives an empty text. THP 24 with no BLP passes on 2024
            // without a month.
            if (year.isNull())
                return QString();
            return header_dates::period(2000 + year.toInt(),
                                        month.isNull() ? std::nullopt : std::optional<int>(month.toInt()));
        }
    }
    return {};
}

// Nothing in this window sets the letter date, year, kind or street code.
ListHeader headerOf(bool tickedOnly)
{
    // The period is worked out when the header is asked for, not when the settings are made, so it
    // follows the ticks of that moment.
    return [tickedOnly](const Criteria &, const QWidget *window) -> QList<ReportJob::Field> {
        return {{QStringLiteral("TGLSKP"), QString()},
                {QStringLiteral("tahun"), QString()},
                {QStringLiteral("CARA"), QString()},
                {QStringLiteral("kdjalan"), QString()},
                {QStringLiteral("bulan"), lastPeriod(window, tickedOnly)}};
    };
}

QString markerShown(QWidget *window)
{
    // Gives an empty text when there is no window or no label, which matches no known marker.
    const auto *label = window ? window->findChild<QLabel *>(QStringLiteral("lblpenanda")) : nullptr;
    return label ? label->text() : QString();
}

} // namespace

ListPrintSettings printGridSettings(const QString &marker)
{
    const PrintGridMarker &m = markerOf(marker);
    const QString table = QLatin1String(m.marker);
    QStringList columns{QStringLiteral("t.id")};
    QList<GridColumn> gridColumns{{QStringLiteral("id"), QString(), true}};
    // Query columns and grid columns grow in the same loop, so a field added to the selection
    // reaches both under the same name.
    for (const SelectField &f : selection(m)) {
        columns << QStringLiteral("%1 AS %2").arg(QLatin1String(f.expression), QLatin1String(f.name));
        gridColumns.append({QLatin1String(f.name), QString()});
    }
    QStringList amounts;
    for (const char *field : m.amountFields)
        amounts << QLatin1String(field);
    // Names the amounts to be added up and spelt out: RPANG1 and RPANG2 for a guarantee, RPASET
    // for a rental.
    const ReportJob::Words words{kPrintKey, amounts};
    const QString templateName = QLatin1String(m.templateName);

    // There are no criteria of its own, since the rows come from the filter given to
    // openPrintGrid. Both buttons share template and words but not the order: ticked rows print by
    // assessment number, the full set in the order of the grid.
    return {.objectName = kPrintGridName,
            .title = QStringLiteral("Data Cetak Sewa Aset"),
            .criteria = {},
            .query = {.columns = columns.join(QStringLiteral(", ")),
                      .from = kFrom.arg(table),
                      .where = QLatin1String(m.records),
                      .keys = kSelectionOrder,
                      .rowId = QStringLiteral("t.id")},
            .table = table,
            .columns = gridColumns,
            .actions = {{.button = "ctkskpd",
                         .caption = QStringLiteral("&Cetak Optional"),
                         .rows = ListAction::Rows::Ticked,
                         .templateName = templateName,
                         .printRows = printRows(m, kNumberOrder),
                         .words = words,
                         .header = headerOf(true)},
                        {.button = "cxButton5",
                         .caption = QStringLiteral("&Cetak Semua"),
                         .rows = ListAction::Rows::All,
                         .templateName = templateName,
                         .printRows = printRows(m, kSelectionOrder),
                         .words = words,
                         .header = headerOf(false)}},
            .searchable = false};
}

ListPrintWindow *openPrintGrid(const QString &marker, const ListFilter &filter)
{
    // Built before any window is looked up, so an unknown marker throws while an open grid is
    // still untouched.
    ListPrintSettings settings = printGridSettings(marker);
    auto *grid = qobject_cast<ListPrintWindow *>(FindForm(QString::fromLatin1(kPrintGridName)));
    // A window can be reused only while it is visible and holds the same marker, because its
    // columns, table and template were fixed when it was created.
    if (grid && (!grid->isVisible() || markerShown(grid) != marker)) {
        grid->close(); // closed, or holding the other kind of record
        grid = nullptr;
    }
    if (!grid) {
        grid = new ListPrintWindow(std::move(settings));
        // The grid owns the label, and markerShown finds it by this object name; changing the name
        // in one place alone would make every open grid look like the wrong kind.
        auto *label = new QLabel(marker, grid);
        label->setObjectName(QStringLiteral("lblpenanda"));
        label->hide();
        showWorkingWindow(grid);
    }
    // Runs for a reused window as well, which replaces its former rows with those of the new
    // filter.
    grid->showRows({.values = {}, .filter = filter, .shown = {}});
    bringToFront(grid);
    return grid;
}
