/*
 * Two print windows on one skeleton: each turns its typed boxes into a filter, pairs it with a
 * query from permit_lists and hands both to the report runner. The shared printWindow() settings
 * route the print button to the window's own cetak(), which checks its boxes in turn and stops at
 * the first refusal. The constructor bodies take the button from the base, so they rely on the
 * base constructor having built it.
 */
#include "advertising/formcetaksuratperingatanreklame.h"

#include "advertising/date_picks_box.h"
#include "advertising/permit_lists.h"
#include "common/number_list.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "ui/field_link.h"
#include "ui/filter_fields.h"
#include "ui/first_show.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/report_job.h"
#include "ui/taxpayer_number_box.h"
#include "ui/window_build.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The letter number is printed, never stored.
constexpr int kLetterNumberWidth = 50;

// Prints the rows of the filter with the template; no row: the message and
// nothing printed.
bool printRows(QWidget *window, const QString &templateName, const QList<ReportJob::Field> &header,
               const ListQuery &rows, const ListFilter &filter)
{
    ReportJob job;
    job.templateName = templateName;
    job.rows = rows;
    job.filter = filter;
    job.header = header;
    job.emptyMessage = office_texts::searchFoundNothing();
    return report_jobs::run(job, window);
}

// A print window whose one button "&Cetak" (`btcetak`) runs the window's
// print; its boxes stand under the form, without "&Keluar".
template <class Window>
ListPrintSettings printWindow(const char *objectName, const QString &title)
{
    ListPrintSettings s{.objectName = objectName,
                        .title = title,
                        .criteria = {},
                        .actions = {{.button = "btcetak",
                                     .caption = QStringLiteral("&Cetak"),
                                     .print = [](const ReportJob &, const Criteria &, QWidget *window) {
                                         // The cast is valid only when Window is the very class
                                         // being constructed with these settings. The job and
                                         // criteria the skeleton offers are ignored, because
                                         // cetak() builds its own.
                                         return static_cast<Window *>(window)->cetak();
                                     }}}};
    s.searchGrid = false;
    s.ticks = false;
    s.tickAll = false;
    s.closeButton = nullptr;
    return s;
}

QPushButton *cetakButton(QWidget *window)
{
    // The lookup goes by object name, so the text must match the button name given in
    // printWindow(). It gives null until the button exists.
    return window->findChild<QPushButton *>(QStringLiteral("btcetak"));
}

// A number typed in a digits-only box: none when the box is empty; a message
// and not ok when it is too large to be a number the records hold.
struct TypedNumber {
    std::optional<qint64> value;
    bool ok = true;
};

// An empty box gives no value with ok true, "12" gives 12, and a number that cannot be parsed
// gives no value with ok false. Callers must test ok before using the value, or a refused number
// would print as if the box had been left empty, without its condition.
TypedNumber typedNumber(QLineEdit *box, QWidget *parent)
{
    if (box->text().trimmed().isEmpty())
        return {};
    const std::optional<qint64> value = parseWholeNumber(box->text());
    if (!value) {
        messages::warning(office_texts::numberTooLarge(), parent);
        box->setFocus();
        return {std::nullopt, false};
    }
    return {value, true};
}

} // namespace

// ---- notice list ---------------------------------------------------------------

TFormcetakSuratPeringatanReklame::TFormcetakSuratPeringatanReklame(QWidget *parent)
    : ListPrintWindow(printWindow<TFormcetakSuratPeringatanReklame>(
                          "FormcetakSuratPeringatanReklame", QStringLiteral("Form Cetak Surat Peringatan Reklame")),
                      parent)
    , tglpajak_(new DatePicksBox("tp"))
    , enopok_(named(new TaxpayerNumberBox, "enopok"))
    , elokasi_(typedOnly("elokasi", QStringLiteral("[0-9]*")))
    , ekode_(typedOnly("ekode",
                       QStringLiteral(" *[%1%2]? *").arg(kAdvertisingKindLetters, kAdvertisingKindLetters.toLower())))
    , tglbatas_(new DatePicksBox("tb"))
    , enomorsurat_(named(new QLineEdit, "enomorsurat"))
{
    limitTyping(enomorsurat_, kLetterNumberWidth); // longer: refused at the print
    // the short boxes are as wide as what they take
    for (QLineEdit *box : {enopok_, elokasi_, ekode_})
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);

    auto *boxes = new QWidget;
    auto *form = new QFormLayout(boxes);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Tanggal Pajak"), tglpajak_);
    form->addRow(QStringLiteral("Nomor Pokok"), enopok_);
    form->addRow(QStringLiteral("Lokasi"), elokasi_);
    form->addRow(QStringLiteral("Kode"), ekode_);
    form->addRow(QStringLiteral("Tanggal Batas"), tglbatas_);
    form->addRow(QStringLiteral("Nomor Surat"), enomorsurat_);
    // The button made by the base moves into this form; the empty label keeps it in line with the
    // boxes above.
    form->addRow(QString(), cetakButton(this));
    addBelowCriteria(boxes);
    // The date is read when the window is first shown and comes from the server, not from the
    // workstation. Only the pickers are preset; the ticks stay off, so a print without further
    // input is not narrowed to the current month.
    onFirstShow(this, [this] {
        const QDate today = WaktuServer().date();
        tglpajak_->setYearMonth(today);
        tglbatas_->setYearMonth(today);
    });
}

bool TFormcetakSuratPeringatanReklame::cetak()
{
    if (!textsFitTheirBoxes({enomorsurat_}, this, TextUse::Printed))
        return false;
    if (!taxpayer_number::accepted(enopok_, this))
        return false;
    // The accepted text still has to become a number for the filter, and an empty one means that
    // no taxpayer condition is set.
    const TypedNumber nopok = typedNumber(enopok_, this);
    if (!nopok.ok)
        return false;
    const TypedNumber location = typedNumber(elokasi_, this);
    if (!location.ok)
        return false;
    // Boxes left empty and date parts left unticked add no condition. With nothing filled in, the
    // print takes every record the query yields.
    PermitNoticeFilter filter;
    filter.period = tglpajak_->picks();
    filter.nopok = nopok.value;
    filter.location = location.value;
    // The box lets spaces and small letters through, so " t " has to become "T" before it is
    // compared with KDRE. A box holding only spaces becomes empty, which means any kind.
    filter.kind = ekode_->text().trimmed().toUpper();
    filter.displayEnd = tglbatas_->picks();
    // The letter number travels in the header and not in the rows, so all letters of one print
    // carry the same number.
    return printRows(this, QStringLiteral("srt pjk"), {{QStringLiteral("nomorsurat"), enomorsurat_->text()}},
                     permitNoticeQuery(), permitNoticeFilter(filter));
}

// ---- permit reprint ------------------------------------------------------------

TFormcetakSuratIzinReklame::TFormcetakSuratIzinReklame(QWidget *parent)
    : ListPrintWindow(printWindow<TFormcetakSuratIzinReklame>("FormcetakSuratIzinReklame",
                                                              QStringLiteral("Form Cetak Surat Izin Reklame")),
                      parent)
    , tglpajak_(new DatePicksBox("tp"))
    , enopok_(named(new TaxpayerNumberBox, "enopok"))
{
    // Unlike the notice list, this window does not preset its pickers to the server date.
    auto *boxes = new QWidget;
    auto *form = new QFormLayout(boxes);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Tanggal Pajak"), tglpajak_);
    form->addRow(QStringLiteral("Nomor Pokok"), enopok_);
    form->addRow(QString(), cetakButton(this));
    addBelowCriteria(boxes);
}

// Follows the same order as the notice list: the number is first accepted, then parsed, and only
// then does the print run. The period and the taxpayer are the only conditions, and no header
// field is passed because nothing else is typed here.
bool TFormcetakSuratIzinReklame::cetak()
{
    if (!taxpayer_number::accepted(enopok_, this))
        return false;
    const TypedNumber nopok = typedNumber(enopok_, this);
    if (!nopok.ok)
        return false;
    const DatePicks period = tglpajak_->picks();
    return printRows(this, QStringLiteral("IZIN_PENYELENGGARAAN_REKLAME"), {}, permitReprintQuery(),
                     permitReprintFilter(period, nopok.value));
}
