// Starting, checking and saving a registration, and printing its card.
#include "register/fpendaftaran.h"

#include "db/audit.h"
#include "db/column_widths.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "register/registration_card.h"
#include "register/registration_date_field.h"
#include "register/registration_keys.h"
#include "register/registration_required.h"
#include "register/registration_scroll_area.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/taxpayer_number_box.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

const QString kGolonganKosong = QStringLiteral("Golongan Masih Kosong...!!!");
const QString kNopokKosong = QStringLiteral("Nopok Masih Kosong...!!!");
const QString kNopokDipakai = QStringLiteral("Nopok sudah pernah digunakan...!!");
const QString kNomorDipakai = QStringLiteral("Nomor sudah pernah Digunakan...!!!");

QString text(const Dataset &row, const QString &field)
{
    return valueText(row.field(field));
}

} // namespace

void Tfpendaftaran::btsimpanClick()
{
    const Dataset::State state = pendaftaran_->state();
    if (state == Dataset::State::Insert || state == Dataset::State::Edit)
        simpan();
    else
        baru();
}

void Tfpendaftaran::baru()
{
    try {
        if (!pendaftaran_->isOpen())
            pendaftaran_->open();
        pendaftaran_->last();
        pendaftaran_->insert();
        fillEmptyDatesWithToday();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
    nopok_->setFocus();
    scrollToTop();
    ShowStatus(QString(), true);
}

// What must hold before anything is written; says what is wrong otherwise.
bool Tfpendaftaran::checkBeforeSaving()
{
    if (text(*pendaftaran_, QStringLiteral("GOL")).isEmpty()) {
        messages::warning(kGolonganKosong, this);
        return false;
    }
    if (pendaftaran_->state() == Dataset::State::Insert) {
        if (text(*pendaftaran_, QStringLiteral("NOPOK")).isEmpty()) {
            messages::warning(kNopokKosong, this);
            nopok_->setFocus();
            return false;
        }
        if (!taxpayer_number::accepted(nopok_, this))
            return false;
        // what the later windows read of the taxpayer is asked for now
        const bool personal = currentLayout() == Layout::Personal;
        for (const RequiredRegistrationField &field : requiredRegistrationFields(personal)) {
            if (text(*pendaftaran_, field.column).trimmed().isEmpty()) {
                refuse(missingFieldMessage(field.caption), field.editor);
                return false;
            }
        }
    }
    return textsFitTheirColumns();
}

// Typing stops at a line box's column width, but a text pasted stays whole
// and the address boxes take several lines: all are measured here.
bool Tfpendaftaran::textsFitTheirColumns()
{
    const bool personal = currentLayout() == Layout::Personal;
    for (const RequiredRegistrationField &field : requiredRegistrationFields(personal)) {
        const int width = columnWidth(QStringLiteral("wpr"), field.column);
        if (width > 0 && text(*pendaftaran_, field.column).size() > width) {
            refuse(tooLongMessage(field.caption, width), field.editor);
            return false;
        }
    }
    return true;
}

void Tfpendaftaran::refuse(const QString &message, const QString &editor)
{
    messages::warning(message, this);
    if (QWidget *box = findChild<QWidget *>(editor))
        box->setFocus();
}

// The dates of the shown data box go into their triples; an empty field
// leaves its triple as it is.
void Tfpendaftaran::writeDates()
{
    const DateFields &dates = shownDates();
    for (size_t i = 0; i < dates.size(); ++i) {
        const std::optional<DateTriple> triple = dates[i]->triple();
        if (!triple)
            continue;
        const TripleColumns &t = kRegisterDateTriples[i];
        pendaftaran_->setField(QLatin1String(t.year), triple->year2);
        pendaftaran_->setField(QLatin1String(t.month), triple->month);
        pendaftaran_->setField(QLatin1String(t.day), triple->day);
    }
}

bool Tfpendaftaran::nopokTaken(const QVariant &nopok)
{
    QSqlQuery q = runSql(pendaftaran_->database(), QStringLiteral("SELECT COUNT(*) FROM wpr WHERE NOPOK = ?"), {nopok});
    return q.next() && q.value(0).toLongLong() > 0;
}

void Tfpendaftaran::simpan()
{
    if (!checkBeforeSaving())
        return;
    const bool inserting = pendaftaran_->state() == Dataset::State::Insert;
    const QVariant nopok = inserting ? parseNopok(text(*pendaftaran_, QStringLiteral("NOPOK")))
                                     : pendaftaran_->field(QStringLiteral("NOPOK"));
    bool taken = false;
    try {
        // the typed digits and the group as the integer columns take them
        pendaftaran_->setField(QStringLiteral("NOPOK"), nopok);
        pendaftaran_->setField(QStringLiteral("GOL"), text(*pendaftaran_, QStringLiteral("GOL")).toInt());
        writeDates();
        const QString pbu = text(*pendaftaran_, QStringLiteral("PBU"));
        if (text(*pendaftaran_, QStringLiteral("BBU")).isEmpty() && !pbu.isEmpty())
            pendaftaran_->setField(QStringLiteral("BBU"), pbu);
        if (inserting && pbu.isEmpty())
            pendaftaran_->setField(QStringLiteral("PBU"), pendaftaran_->field(QStringLiteral("BBU")));
        const QString key = RegisterKey::of(*pendaftaran_).auditText();

        // On SQLite the transaction holds the write lock from its start, so the
        // test and the insert see the same register; on PostgreSQL the unique
        // index refuses a number that another workstation took in between.
        Transaction tx(pendaftaran_->database());
        taken = inserting && nopokTaken(nopok);
        if (!taken) {
            if (inserting)
                SimpanHistoriProses(QStringLiteral("Entri data Pendaftaran Berhasil, Nopok :") + key,
                                    loginState().NamaPengguna, office_texts::auditInput());
            else
                SimpanHistoriProses(QStringLiteral("Update data Pendaftaran Berhasil, Nopok :") + key,
                                    loginState().NamaPengguna, office_texts::auditUpdate());
            pendaftaran_->post();
            tx.commit();
        }
    } catch (const DbError &e) {
        bool takenMeanwhile = false;
        try {
            takenMeanwhile = inserting && nopokTaken(nopok);
        } catch (const DbError &) {
        }
        if (takenMeanwhile)
            messages::warning(kNopokDipakai, this);
        else
            messages::error(e.message(), this);
        if (pendaftaran_->state() == Dataset::State::Browse) {
            // posted, then the commit failed: show what the register holds
            try {
                pendaftaran_->refresh();
            } catch (const DbError &) {
            }
        }
        refreshEditors();
        return;
    }
    refreshEditors();
    if (taken) {
        messages::warning(kNopokDipakai, this);
        nopok_->setFocus();
        return;
    }
    // The query now shows this taxpayer, so "&Baru" appends after it.
    pendaftaran_->setParam(QStringLiteral("nopok"), nopok);
    ShowSaved();
}

// Leaving the number field of a new row: a number already registered is
// named at once, and the focus goes back to the field.
void Tfpendaftaran::nopokLeft()
{
    if (checkingNopok_ || pendaftaran_->state() != Dataset::State::Insert)
        return;
    const QVariant nopok = parseNopok(nopok_->text());
    if (!nopok.isValid())
        return; // saving says what is wrong with it
    checkingNopok_ = true;
    try {
        if (nopokTaken(nopok)) {
            messages::warning(kNomorDipakai, this);
            nopok_->setFocus();
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
    checkingNopok_ = false;
}

bool Tfpendaftaran::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == nopok_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // switching to another program or opening a list is not leaving the field
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded::run(this, [this] { nopokLeft(); });
    }
    return QWidget::eventFilter(watched, event);
}

void Tfpendaftaran::btcetakClick()
{
    try {
        prepareKartuData(pendaftaran_->field(QStringLiteral("NOPOK")));
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    CetakLaporan(kKartuDataTemplate, this);
}
