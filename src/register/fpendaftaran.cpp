/*
 * Runs the registration window from opening to closing: it prepares the datasets, switches between
 * the personal and business layouts, and starts a new row or loads a stored one. The free
 * functions at the end check the opener's rights, find or create the window, and then call
 * startFromAcquisitionDuty() or loadForEdit(). The row in pendaftaran_ is the shared centre, and
 * its state signals set the button caption, the print button and the number field. The
 * sub-district and business type lists follow the shown codes and remember what they were last
 * filled for, so an unchanged code costs no query. The layout has to be applied before dates or
 * groups are handled, because both depend on it.
 */
#include "register/fpendaftaran.h"
#include "register/registration_opening.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "register/registration_choice_link.h"
#include "register/registration_date_field.h"
#include "register/registration_keys.h"
#include "register/registration_scroll_area.h"
#include "register/registration_status_link.h"
#include "shell/dispatch_window.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Serves as object name and as the key for the rights check, CloseOtherForms() and FindForm(), so
// these uses must stay in agreement.
const QString kWindowName = QStringLiteral("fpendaftaran");
const QString kKotaMenu = QStringLiteral("KOTA PRANAVESTA");
const QString kKotaBphtb = QStringLiteral("KODYA PRANAVESTA");
const QString kIsikanData = QStringLiteral("Isikan Data Wajib Pajak atau Retribusi..");
// How much lower the data box stands when the acquisition duty entry opens the window.
constexpr int kBphtbDataBoxOffset = 40;
const QColor kCream(255, 251, 240);

QString codeText(const QVariant &code)
{
    return valueText(code);
}

} // namespace

// The first code is the default of a new row, since startNewRow() picks index 0: "1" for personal,
// "2" for business. loadForEdit() relies on the same split when it turns a stored GOL into a
// layout.
QStringList registrationGroups(Tfpendaftaran::Layout layout)
{
    if (layout == Tfpendaftaran::Layout::Personal)
        return {QStringLiteral("1")};
    return {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
}

Tfpendaftaran::Tfpendaftaran(QWidget *parent)
    : QWidget(parent)
    , pendaftaran_(new Dataset(QStringLiteral("ZQpendaftaran"), kConnRecord, this))
    , tabbdu_(new Dataset(QStringLiteral("ZQtabbdu"), kConnRecord, this))
    , ownerDistricts_(new Dataset(QStringLiteral("ZQtabkec"), kConnRecord, this))
    , ownerSubDistricts_(new Dataset(QStringLiteral("ZQtabkel"), kConnRecord, this))
    , businessDistricts_(new Dataset(QStringLiteral("ZQtabkec2"), kConnRecord, this))
    , businessSubDistricts_(new Dataset(QStringLiteral("ZQtabkel2"), kConnRecord, this))
{
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("FORMULIR PENDAFTARAN"));
    // Closing destroys the window, so a pointer returned by the openers must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);

    pendaftaran_->setSql(QStringLiteral("SELECT * FROM wpr WHERE NOPOK = :nopok")); // no row until a number is set
    pendaftaran_->setUpdateTable(QStringLiteral("wpr"));
    tabbdu_->setSql(QStringLiteral("SELECT * FROM tabbdu ORDER BY KDBU"));
    for (Dataset *districts : {ownerDistricts_, businessDistricts_})
        districts->setSql(QStringLiteral("SELECT * FROM tabkec ORDER BY KEC"));

    // Has to precede the connections and applyLayout(), because they reach widgets that are still
    // null until the form is built.
    buildForm();
    // Both signals are needed: the caption and the number field depend on the state, the print
    // button also on the current row.
    connect(pendaftaran_, &Dataset::stateChanged, this, &Tfpendaftaran::rowStateChanged);
    connect(pendaftaran_, &Dataset::currentChanged, this, &Tfpendaftaran::rowStateChanged);
    // Tied to the Insert state instead of startNewRow(), so a row started by baru() gets the same
    // empty fields and the same PR default.
    connect(pendaftaran_, &Dataset::stateChanged, this, [this](Dataset::State state) {
        if (state != Dataset::State::Insert)
            return;
        // A new row's integer columns hold typed NULLs, which editors would
        // show as "0": plain NULLs show as empty fields.
        for (const QString &name : pendaftaran_->fieldNames()) {
            if (pendaftaran_->field(name).isNull())
                pendaftaran_->setField(name, QVariant());
        }
        pr_->setCurrentIndex(pr_->findData(QStringLiteral("P")));
    });
    applyLayout(Layout::Personal);
    status_->hide(); // shown from the first "Ubah Data" on
    // Called by hand once, so that the buttons and the number field match the initial state
    // without waiting for a signal.
    rowStateChanged();
    EnterNavigation::install(this);
    onFirstShow(this, [this] { opening(); });
}

// The layout is not stored but read from the business box. isHidden() reports an explicit hide,
// whereas isVisible() would also be false while the window itself is not yet shown.
Tfpendaftaran::Layout Tfpendaftaran::currentLayout() const
{
    return badan_->isHidden() ? Layout::Personal : Layout::Business;
}

// One try block covers the lists and the dates, so a failing step skips the ones after it;
// scrolling and focus still happen.
void Tfpendaftaran::opening()
{
    try {
        ownerDistricts_->open();
        businessDistricts_->open();
        fillSubDistricts(ownerSubDistricts_, QVariant());
        fillSubDistricts(businessSubDistricts_, QVariant());
        tabbdu_->open();
        // Read once from the server, so the six date fields agree and do not depend on the
        // workstation's clock.
        const QDate today = WaktuServer().date();
        for (DateFields *dates : {&pribadiDates_, &badanDates_}) {
            for (RegistrationDateField *field : *dates)
                field->setDate(today);
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
    scrollToTop();
    nopok_->setFocus();
}

void Tfpendaftaran::applyLayout(Layout layout)
{
    const bool personal = layout == Layout::Personal;
    pribadi_->setVisible(personal);
    badan_->setVisible(!personal);
    lblNoPemilik_->setVisible(!personal);
    nopokl_->setVisible(!personal);
}

void Tfpendaftaran::placeDataBox(int offset)
{
    dataBoxOffset_->setFixedHeight(offset);
}

void Tfpendaftaran::scrollToTop()
{
    scroll_->verticalScrollBar()->setValue(0);
}

// Follows box visibility, so call applyLayout() first. Loading and saving go through this
// reference and leave the hidden box's dates alone.
Tfpendaftaran::DateFields &Tfpendaftaran::shownDates()
{
    return currentLayout() == Layout::Personal ? pribadiDates_ : badanDates_;
}

void Tfpendaftaran::startFromMenu(Layout layout)
{
    applyLayout(layout);
    if (layout == Layout::Personal)
        flat_->hide();
    scroll_->verticalScrollBar()->setValue(1);
    placeDataBox(0);
    startNewRow(kKotaMenu, registrationGroups(layout));
}

void Tfpendaftaran::startFromAcquisitionDuty()
{
    scrollToTop();
    applyLayout(Layout::Personal);
    placeDataBox(kBphtbDataBoxOffset);
    nopok_->setFocus();
    ShowStatus(kIsikanData, true);
    startNewRow(kKotaBphtb, registrationGroups(Layout::Personal));
}

void Tfpendaftaran::startNewRow(const QString &city, const QStringList &groups)
{
    try {
        // A pending row is dropped first, so that its unsaved values do not reach the register
        // through the new one.
        pendaftaran_->cancel();
        if (!pendaftaran_->isOpen())
            pendaftaran_->open();
        pendaftaran_->last();
        pendaftaran_->insert();
        pendaftaran_->setField(QStringLiteral("PKOTA"), city);
        pendaftaran_->setField(QStringLiteral("BKOTA"), city);
        // The groups come before the index: index 0 means "1" or "2" depending on the list just
        // set.
        setGroups(groups);
        gol_->setCurrentIndex(0);
        // Dates already standing in the fields are kept; only empty fields receive today's date.
        fillEmptyDatesWithToday();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
    // Stands outside the try block, so the editors are read again after a failure as well.
    refreshEditors();
}

bool Tfpendaftaran::loadForEdit(const QVariant &nopok)
{
    // Parsed before the dataset is touched, so an unusable number leaves a pending row as it was.
    const QVariant number = parseNopok(nopok.toString());
    if (!number.isValid()) {
        messages::warning(office_texts::nopokNotRegistered(), this);
        return false;
    }
    try {
        pendaftaran_->cancel();
        pendaftaran_->close();
        pendaftaran_->setParam(QStringLiteral("nopok"), number);
        pendaftaran_->open();
        if (pendaftaran_->isEmpty()) {
            messages::warning(office_texts::nopokNotRegistered(), this);
            return false;
        }
        const QString gol = codeText(pendaftaran_->field(QStringLiteral("GOL")));
        // Group "1" alone gives the personal layout; an empty or unknown group falls to business.
        const Layout layout = gol == QLatin1String("1") ? Layout::Personal : Layout::Business;
        applyLayout(layout);
        QStringList groups = registrationGroups(layout);
        // A stored "5", for example, gives the list 2, 3, 4, 5.
        if (!gol.isEmpty() && !groups.contains(gol))
            groups << gol; // the list can always show the row's own group
        setGroups(groups);
        status_->show();
        DateFields &dates = shownDates();
        for (size_t i = 0; i < dates.size(); ++i) {
            // The index pairs field and columns, so the date fields must be built in the order of
            // the triples.
            const TripleColumns &t = kRegisterDateTriples[i];
            dates[i]->showTriple(pendaftaran_->field(QLatin1String(t.year)),
                                 pendaftaran_->field(QLatin1String(t.month)),
                                 pendaftaran_->field(QLatin1String(t.day)));
        }
        if (layout == Layout::Personal && codeText(pendaftaran_->field(QStringLiteral("PBU"))) == QLatin1String("AIR"))
            flat_->show();
        // Edit starts after the values are read. The caption turns to "&Simpan", while the number
        // stays read-only because rowStateChanged() unlocks it for Insert alone.
        pendaftaran_->edit();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return false;
    }
    nopok_->setFocus();
    return true;
}

void Tfpendaftaran::setGroups(const QStringList &groups)
{
    golLink_->setCodes(groups);
}

// The business types of the chosen group; before a group is known, all.
void Tfpendaftaran::filterBusinessTypes(const QVariant &group)
{
    const QString gol = codeText(group);
    // An empty group keeps the present list. The same group is queried again only while the list
    // is closed.
    if (gol.isEmpty() || (tabbdu_->isOpen() && gol == businessTypeGroup_.toString()))
        return;
    businessTypeGroup_ = gol;
    try {
        tabbdu_->setSql(QStringLiteral("SELECT * FROM tabbdu WHERE GOL = :gol ORDER BY KDBU"));
        tabbdu_->setParam(QStringLiteral("gol"), gol.toInt());
        tabbdu_->open();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// District 0 (outside the city) has only its sub-district 0; every other
// district lists its own sub-districts, without 0.
void Tfpendaftaran::fillSubDistricts(Dataset *list, const QVariant &district)
{
    // The list pointer decides which remembered district is used; anything but the owner's list
    // counts as the business's.
    QVariant &listed = list == ownerSubDistricts_ ? ownerDistrict_ : businessDistrict_;
    const QString kec = codeText(district);
    // The isOpen() test matters on the first call: an empty district equals the still unset one,
    // and without the test the list would stay closed.
    if (list->isOpen() && kec == listed.toString())
        return;
    listed = kec;
    try {
        if (kec == QLatin1String("0")) {
            list->setSql(QStringLiteral("SELECT * FROM tabkel WHERE KEC = 0 AND KEL = 0"));
        } else {
            list->setSql(QStringLiteral("SELECT * FROM tabkel WHERE KEC = :kec AND KEL > 0 ORDER BY KEL"));
            // An empty district becomes NULL, which matches no row, so the list is open but empty.
            // Plain toInt() would turn it into district 0.
            list->setParam(QStringLiteral("kec"), kec.isEmpty() ? QVariant() : QVariant(kec.toInt()));
        }
        list->open();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// A sub-district belongs to its district: choosing another district drops it.
void Tfpendaftaran::clearSubDistrictOnNewDistrict(Dataset *list, const QString &column, const QVariant &district)
{
    // Compares with the district the list was last filled for, so it must run before
    // fillSubDistricts() records the new one. With "3" listed, choosing "5" clears the column and
    // choosing "3" again keeps it.
    const QVariant &listed = list == ownerSubDistricts_ ? ownerDistrict_ : businessDistrict_;
    if (codeText(district) != listed.toString())
        pendaftaran_->setField(column, QVariant());
}

void Tfpendaftaran::businessTypeChosen(const QVariant &code)
{
    if (codeText(code) == QLatin1String("AIR"))
        flat_->show(); // groundwater: the flat-rate box, until the personal menu entry hides it
}

void Tfpendaftaran::rowStateChanged()
{
    const Dataset::State state = pendaftaran_->state();
    const bool inserting = state == Dataset::State::Insert;
    // Mirrors the branch in btsimpanClick(): Insert and Edit save, other states start a new row.
    // Change both together.
    simpan_->setText(inserting || state == Dataset::State::Edit ? QStringLiteral("&Simpan") : QStringLiteral("&Baru"));
    cetak_->setEnabled(state == Dataset::State::Browse && pendaftaran_->recNo() >= 0);
    nopok_->setReadOnly(!inserting);
    QPalette palette = nopok_->palette();
    palette.setColor(QPalette::Base, inserting ? QColor(Qt::white) : kCream);
    nopok_->setPalette(palette);
}

// Finds the links through the object tree, so a link must descend from this window, and a new kind
// of link needs its own loop here.
void Tfpendaftaran::refreshEditors()
{
    for (FieldLink *link : findChildren<FieldLink *>())
        link->refresh();
    for (ChoiceLink *link : findChildren<ChoiceLink *>())
        link->refresh();
    for (StatusLink *link : findChildren<StatusLink *>())
        link->refresh();
}

void Tfpendaftaran::fillEmptyDatesWithToday()
{
    QDate today;
    for (DateFields *dates : {&pribadiDates_, &badanDates_}) {
        for (RegistrationDateField *field : *dates) {
            if (!field->isEmpty())
                continue;
            // The server is asked at the first empty field and not again, and not at all when no
            // field is empty. A DbError passes to the callers, which catch it.
            if (!today.isValid())
                today = WaktuServer().date();
            field->setDate(today);
        }
    }
}

void Tfpendaftaran::btkeluarClick()
{
    if (messages::ask(office_texts::askCloseRegistration(), this))
        close();
}

void Tfpendaftaran::closeEvent(QCloseEvent *event)
{
    pendaftaran_->cancel(); // a row not saved is dropped
    ShowStatus(QString(), true);
    event->accept();
}

namespace {

// The open registration window, or a new one in the main window, marked
// with the rights the opener grants it; nullptr when it may not open.
Tfpendaftaran *registrationWindow(QWidget *opener)
{
    RightsNeeded granted;
    // Checked before other windows are closed, so a refused opener loses nothing.
    if (!mayOpenFrom(kWindowName, opener, &granted))
        return nullptr;
    // This may close the opener too, so opener must not be used below this line.
    CloseOtherForms(kWindowName);
    auto *window = qobject_cast<Tfpendaftaran *>(FindForm(kWindowName));
    if (!window) {
        window = new Tfpendaftaran;
        showWorkingWindow(window);
    }
    // Done for a reused window as well, so its rights follow the latest opener.
    access_guard::markWindow(window, granted);
    return window;
}

} // namespace

Tfpendaftaran *BukaPendaftaranWpBaru(QWidget *opener)
{
    Tfpendaftaran *window = registrationWindow(opener);
    if (!window)
        return nullptr;
    window->startFromAcquisitionDuty();
    bringToFront(window);
    return window;
}

Tfpendaftaran *BukaPendaftaranUbahData(const QVariant &nopok, QWidget *opener)
{
    Tfpendaftaran *window = registrationWindow(opener);
    if (!window)
        return nullptr;
    // When loading fails, the window still comes to the front, but the caller gets nullptr.
    const bool loaded = window->loadForEdit(nopok);
    bringToFront(window);
    return loaded ? window : nullptr;
}

void openRegistrationForNewAcquisitionDutyTaxpayer(QWidget *opener)
{
    BukaPendaftaranWpBaru(opener);
}
