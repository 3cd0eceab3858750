/*
 * Runs the special assessment of an advertising record that has already been entered: loads it
 * with its history row, recomputes the tax with the amount paid before, saves both and prints the
 * letter. record_ and history_ are the shared state: openForChange() fills them, recompute() and
 * writeAssessment() change them, and saveAssessment() stores them together. The history boxes are
 * only a view, which showHistory() refreshes from the row. The letter is read back from the
 * database, so it belongs after a save.
 */
#include "advertising/special_assessment_window.h"

#include "advertising/advertising_object.h"
#include "advertising/special_assessment_save.h"
#include "common/terbilang.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/npwpd_text.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTanggalKosong = QStringLiteral("Tanggal Ketetapan Belum diisi...!!!");
const QString kBatasKosong = QStringLiteral("Tanggal Batas Ketetapan Belum diisi...!!!");
const QString kNomorKosong = QStringLiteral("No Surat SKPD Belum diisi...!!!");
const QString kBelumAda = QStringLiteral("Data SPT Reklame Belum Ada, Ketetapan Khusus Hanya untuk SPT yang Sudah "
                                         "Diinputkan...!!!");
const QString kMinus = QStringLiteral("Pajak Ketetapan Khusus Tidak Boleh Minus: yang sudah dibayar melebihi pajak "
                                      "hasil perhitungan...!!!");
const QString kNomorDipakai = QStringLiteral("No Reg. Ketetapan %1 sudah dipakai SPT lain pada tahun ini...!!!");
const QString kSudahDirekam = QStringLiteral(
    "Ketetapan khusus lokasi ini baru saja direkam dari komputer lain. Silahkan proses ulang...!!!");

Decimal amount(const Dataset &record, const char *field)
{
    // A null amount, or one that cannot be read as a number, counts as zero.
    return Decimal::fromVariant(record.field(QString::fromLatin1(field))).value_or(Decimal());
}

} // namespace

SpecialAssessmentWindow::SpecialAssessmentWindow(const SpecialAssessmentSettings &settings, QWidget *parent)
    : AdvertisingChangeWindow(settings.window, parent)
    , special_(settings)
    , history_(dm()->ZQkeringananpajak)
{
    buildSpecialControls();
    sudahBayar_->setEnabled(false);
}

// ---- Processing ------------------------------------------------------------------

QString SpecialAssessmentWindow::newRecordRefusal() const
{
    // only a record already entered receives a special assessment
    return kBelumAda;
}

void SpecialAssessmentWindow::paidRefused()
{
    // the letter of a paid permanent record can be printed again
    cetakSkpd_->setEnabled(!special_.incidental);
}

void SpecialAssessmentWindow::openForChange()
{
    const Dataset &record = *record_.query();
    // Opened before the record is loaded into the boxes, so that a recompute() from here on finds
    // a history row to write to. showHistory() comes last to show what the row then holds.
    history_.open(record);
    loadRecord();
    tanggal_->setValue(record_.date(QStringLiteral("SKP")));
    jatuhTempo_->setValue(record_.date(QStringLiteral("BSKP")));
    // Both numbers come from the history row, which open() has just started from the record's
    // NOUSKP. A null shows as an empty box, which assessmentFilled() later refuses for the
    // register number.
    noReg_->setText(history_.field("NOSKP").toString());
    noSurat_->setText(history_.field("NOSURAT").toString());
    showHistory();
}

// ---- the computation -----------------------------------------------------------------

bool SpecialAssessmentWindow::recompute()
{
    // Without complete input the method stops before touching the record, the history or the
    // result boxes.
    const std::optional<AdvertisingTaxInput> in = taxInput();
    if (!in)
        return false;
    // An empty box means that nothing was paid before.
    const Decimal paid = sudahBayar_->value().value_or(Decimal());
    const SpecialAssessment s = specialAssessment(
        {in->object, in->weights, in->pricing, in->reductionPercent, paid, special_.incidental});
    writeTax(s.computed, in->contractValue);
    hasil_->setValue(s.result);
    shownPaid_->setValue(paid);
    // the history shows what was deducted, with or without a reduction
    if (history_.isOpen())
        history_.setAmounts(s.fullAssessment, paid, s.computed.tax);
    // Called even when no history row is pending, so the boxes still match the state of the
    // dataset.
    showHistory();
    return true;
}

void SpecialAssessmentWindow::showHistory()
{
    // a saved row stays readable until the next load
    const bool open = history_.isOpen() || (history_.query()->isOpen() && !history_.query()->isEmpty());
    // Without a row the boxes get no value instead of zero, which keeps "no history" apart from a
    // stored amount of 0.
    const auto shown = [&](const char *name) {
        return open ? Decimal::fromVariant(history_.field(name)) : std::nullopt;
    };
    rpLama_->setValue(shown("RPLAMA"));
    rpSudahBayar_->setValue(shown("RPSDHBAYAR"));
    rpBaru_->setValue(shown("RPBARU"));
    buBaru_->setValue(shown("BUBARU"));
}

// ---- saving ------------------------------------------------------------------------

void SpecialAssessmentWindow::save()
{
    // The checks run from left to right and stop at the first refusal, so later ones are not
    // reached and their messages do not pile up.
    if (!readyToSave() || !assessmentFilled() || !textsFitTheirBoxes({noSurat_}, this))
        return;
    if (!confirmedAndFilled())
        return;
    // a negative assessment would read as a positive amount in words
    if (amount(*record_.query(), "PAJAK") < Decimal()) {
        // Only amounts below zero stop here: a PAJAK of -100000 is refused, while 0 goes on. The
        // focus goes to the paid amount, since that is what exceeds the computed tax.
        messages::warning(kMinus, this);
        sudahBayar_->setFocus();
        return;
    }
    // The fields must be written first, because the save looks for a clash on the NOUSKP held in
    // the record and posts the rows as they stand.
    writeAssessment();
    saveAssessment();
}

bool SpecialAssessmentWindow::assessmentFilled()
{
    // An empty text marks a filled field, and the first other one is shown with the focus on its
    // box. toLongLong() gives 0 for text that is not a number, so an empty register number,
    // letters and 0 are all refused alike.
    const QList<QPair<QWidget *, QString>> checks{
        {tanggal_, tanggal_->isEmpty() ? kTanggalKosong : QString()},
        {jatuhTempo_, jatuhTempo_->isEmpty() ? kBatasKosong : QString()},
        {noReg_, noReg_->text().toLongLong() <= 0 ? kNomorKosong : QString()},
    };
    for (const auto &[field, refusal] : checks) {
        if (!refusal.isEmpty()) {
            messages::warning(refusal, this);
            field->setFocus();
            return false;
        }
    }
    return true;
}

void SpecialAssessmentWindow::writeAssessment()
{
    Dataset *record = record_.query();
    // One number goes into NOSKP and NOUSKP of the record and NOSKP of the history, so the three
    // cannot drift apart.
    const QVariant number = noReg_->text().toLongLong();
    record_.setDate(QStringLiteral("SKP"), tanggal_->value());
    record_.setDate(QStringLiteral("BSKP"), jatuhTempo_->value());
    record->setField(QStringLiteral("NOSKP"), number);
    record->setField(QStringLiteral("NOUSKP"), number);
    // Takes the tax as the record holds it now, so the amounts must have been recomputed before
    // this step.
    record->setField(QStringLiteral("RPSKP"), record->field(QStringLiteral("PAJAK")));
    history_.setAssessedOn(tanggal_->value());
    history_.setField("NOSKP", number);
    // An empty box is stored as null, the same form open() uses when the record has no number yet.
    history_.setField("NOSURAT", noSurat_->text().isEmpty() ? QVariant() : QVariant(noSurat_->text()));
}

void SpecialAssessmentWindow::saveAssessment()
{
    // Stays unset when the save throws, so it may be read only after writes() has reported
    // success.
    SpecialAssessmentSaveResult result;
    const bool written = writes([&] {
        result = saveSpecialAssessment(record_, history_, entryAuditText(*record_.query(), accountName()),
                                       loginState().NamaPengguna);
    });
    if (!written)
        return;
    switch (result) {
    case SpecialAssessmentSaveResult::Saved:
        afterSaved();
        status_line::showSaved();
        break;
    case SpecialAssessmentSaveResult::NumberTaken:
        // the operator types another number; what was typed stays
        messages::warning(kNomorDipakai.arg(noReg_->text()), this);
        noReg_->setFocus();
        break;
    // Unlike a taken number, these two results cannot be cured by typing something else: the
    // record stays paid, and a second history row stays refused. The loaded rows are out of date.
    case SpecialAssessmentSaveResult::Paid: refuseMeanwhile(office_texts::lockedFurtherProcess()); break;
    case SpecialAssessmentSaveResult::HistoryTaken: refuseMeanwhile(kSudahDirekam); break;
    }
    stateChanged();
}

void SpecialAssessmentWindow::afterSaved()
{
    AdvertisingEntryWindow::afterSaved();
    // The letter is printed from the stored row, so its button waits for the save.
    cetakSkpd_->setEnabled(true);
}

// ---- the letter ----------------------------------------------------------------------

void SpecialAssessmentWindow::printLetter()
{
    const Dataset &record = *record_.query();
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    // Reads the saved row by its id and not the values on the screen. MIN keeps the account name
    // to one value even if several tblrek rows match, since a subselect in the column list may
    // return only one.
    rows.setSql(
        QStringLiteral("SELECT wpr.*, sptre.*, (SELECT MIN(r.NMREK) FROM tblrek r WHERE r.PEND = sptre.PEND AND "
                       "r.PAD = sptre.PAD AND r.PJK = sptre.PJK AND r.AYT = sptre.AYT AND r.JEN = sptre.JEN) AS NMREK, "
                       "%1 AS NPWPD FROM sptre INNER JOIN wpr ON wpr.NOPOK = sptre.NOPOK WHERE sptre.id = :id")
            .arg(npwpd_text::sql(QStringLiteral("wpr"))));
    rows.setParam(QStringLiteral("id"), record.field(QStringLiteral("id")));
    rows.open();
    // THP holds the year counted from 2000, so 24 is printed as 2024.
    mainReports().setHeader({{QStringLiteral("sisi"), sidesText(amount(record, "IDX"))},
                             {QStringLiteral("tahun"), 2000 + record.field(QStringLiteral("THP")).toInt()},
                             {QStringLiteral("nmrek"), accountName()}});
    QList<QPair<QVariant, QString>> words;
    const int count = rows.rowCount();
    for (int r = 0; r < count; ++r) {
        const Decimal tax = Decimal::fromVariant(rows.value(r, QStringLiteral("PAJAK"))).value_or(Decimal());
        // The words are made from the tax rounded to whole rupiah and are tied to their row by id,
        // so each letter gets its own amount.
        words.append({rows.value(r, QStringLiteral("id")), Terbilang(tax.roundedToRupiah().toString())});
    }
    mainReports().setTerbilangRows(QStringLiteral("id"), words);
    // Comes last because the rows, the header and the words must all be in place before the report
    // runs.
    CetakLaporan(special_.letterTemplate, this);
}

QList<QWidget *> SpecialAssessmentWindow::changeInputs() const
{
    return {pcringan_, sudahBayar_};
}

// ---- state -------------------------------------------------------------------------

void SpecialAssessmentWindow::dropHistory()
{
    // A pending row has to be cancelled before closing, which history_.close() does; a row that
    // was saved and is only being shown needs just the closing.
    if (history_.isOpen())
        history_.close();
    else
        history_.query()->close();
    // Runs after the closing, so the boxes lose the figures of the record that was dropped.
    showHistory();
    // The button stays off until afterSaved() or paidRefused() finds a record whose letter may be
    // printed.
    cetakSkpd_->setEnabled(false);
}
