/*
 * Builds the form of the correction search and carries the operator's choices to a correction
 * grid. The lists are filled on first show; runSearch then checks the right, lets filter() read
 * and test the fields, and has the grid run the result. The grid is kept in grid_, which
 * showResult hands on afterwards, so a successful runSearch must come first. The two classes at
 * the end differ only in their settings: window name, kinds offered, the SKPDKB restriction and
 * the grid's name.
 */
#include "corrections/correction_search_window.h"

#include "corrections/correction_grid.h"
#include "corrections/correction_removals.h"
#include "corrections/correction_texts.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "returns/fpendataancari_search.h"
#include "shell/dispatch_window.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/filter_fields.h"
#include "ui/first_show.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"
#include "ui/window_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Puts an empty row before the items, so index 0 stands for no choice; chosenText relies on that.
QComboBox *letters(const char *name, const QStringList &items)
{
    auto *box = named(new QComboBox, name);
    box->addItem(QString());
    box->addItems(items);
    return box;
}

QString chosenText(const QComboBox *box)
{
    // Index -1 of a box without rows counts as no choice too.
    return box->currentIndex() > 0 ? box->currentText() : QString();
}

// A new correction grid of that name from the window factory; none when no
// correction grid of that name is registered.
CorrectionGrid *newGrid(const QString &name)
{
    // Deleting a null pointer does nothing, so a missing window and a window of another class both
    // end as a null grid.
    QWidget *window = window_factory::make(name);
    auto *grid = qobject_cast<CorrectionGrid *>(window);
    if (!grid)
        delete window;
    return grid;
}

} // namespace

// The base is initialised before settings_, so the object name is read from the parameter before
// it is moved from.
CorrectionSearchWindow::CorrectionSearchWindow(CorrectionSearchSettings settings, QWidget *parent)
    : FloatingSearch(QLatin1String(settings.objectName), QStringLiteral("Pencarian Data Pendataan"), parent,
                     Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
    , settings_(std::move(settings))
{
    buildForm();
    // The kinds are read and the server's date is fetched when the window is first shown, not
    // while it is constructed.
    onFirstShow(this, [this] {
        fillLists();
        period_->setDate(WaktuServer().date());
    });
}

void CorrectionSearchWindow::buildForm()
{
    kind_ = named(new QComboBox, "DBLookupComboBox1");
    nomor_ = typedOnly("nomor", QStringLiteral("[0-9, ]*"));
    limitTyping(nomor_, 100); // a longer paste is searched whole, never cut inside a number
    receipt_ = letters("lookjenis", {QStringLiteral("P"), QStringLiteral("R")});
    group_ = letters("lookgol", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    periodOn_ = named(new QCheckBox(QStringLiteral("Masa Pajak")), "cxCheckBox1");
    // Only month and year are shown. The date still carries a day, which the search conditions
    // ignore.
    period_ = periodPicker("DateTimePicker1", QStringLiteral("MMMM yyyy"));
    ownerName_ = named(new QLineEdit, "nama");
    ownerDistrict_ = named(new QComboBox, "lookkec");
    ownerSubDistrict_ = named(new QComboBox, "lookkel");
    businessName_ = named(new QLineEdit, "namabu");
    businessDistrict_ = named(new QComboBox, "lookkecbu");
    businessSubDistrict_ = named(new QComboBox, "lookkelbu");
    entryDate_ = named(new DateBox, "cxDateEdit1");

    auto *kindRows = new QFormLayout;
    kindRows->addRow(QStringLiteral("Jenis Retribusi"), kind_);
    auto *taxpayer = new QFormLayout;
    taxpayer->addRow(group("cxGroupBox2", QStringLiteral("Jenis Retribusi"), kindRows));
    taxpayer->addRow(QStringLiteral("No NPWPRD"), nomor_);
    taxpayer->addRow(QStringLiteral("Penerimaan"), receipt_);
    taxpayer->addRow(QStringLiteral("Golongan"), group_);
    taxpayer->addRow(line({periodOn_, period_}));

    auto *owner = new QFormLayout;
    owner->addRow(QStringLiteral("Nama"), ownerName_);
    owner->addRow(QStringLiteral("Kecamatan"), ownerDistrict_);
    owner->addRow(QStringLiteral("Kelurahan"), ownerSubDistrict_);
    auto *business = new QFormLayout;
    business->addRow(QStringLiteral("Nama"), businessName_);
    business->addRow(QStringLiteral("Kecamatan"), businessDistrict_);
    business->addRow(QStringLiteral("Kelurahan"), businessSubDistrict_);
    business->addRow(QStringLiteral("Tgl Entri SPTPD"), entryDate_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group("cxGroupBox1", QStringLiteral("  N.P.W.P/R.D "), taxpayer));
    layout->addWidget(group("cxGroupBox3", QStringLiteral(" Pemilik / Pribadi"), owner));
    layout->addWidget(group("cxGroupBox4", QStringLiteral(" Badan Usaha "), business));
    addButtons(layout);
}

void CorrectionSearchWindow::fillLists()
{
    const ListRows kinds = readListRows(kindHeadings(settings_.kinds), {});
    kind_->clear();
    // The blank row is added first and so becomes the current one: the operator has to pick a kind
    // before filter() accepts the form.
    kind_->addItem(QString());
    // The heading is what the operator reads; the AYT beside it is the item's data, from which
    // filter() gets the code that decides the table.
    for (int r = 0; r < kinds.rowCount(); ++r)
        kind_->addItem(kinds.value(r, QStringLiteral("NMREK")).toString(),
                       kinds.value(r, QStringLiteral("AYT")).toString());
    // fillPlaceChoices also takes a business type box, which this form does not have. A temporary
    // one stands in for both calls and goes when the function ends.
    QComboBox noBusinessType;
    fillPlaceChoices(&noBusinessType, ownerDistrict_, ownerSubDistrict_);
    fillPlaceChoices(&noBusinessType, businessDistrict_, businessSubDistrict_);
}

std::optional<CorrectionFilter> CorrectionSearchWindow::filter()
{
    CorrectionFilter f;
    // The kind is the one required field, since without it there is no table to search.
    f.ayt = kind_->currentIndex() > 0 ? kind_->currentData().toString() : QString();
    if (f.ayt.isEmpty()) {
        messages::info(office_texts::taxKindFirst(), this);
        kind_->setFocus();
        return std::nullopt;
    }
    // No value at all stops the search, whereas an empty list goes on and sets no taxpayer
    // condition.
    const std::optional<QList<qint64>> numbers = typedNumbers(nomor_, this);
    if (!numbers)
        return std::nullopt;
    // Typed text has to be accepted before value() is read below; a refused date ends the search
    // here.
    if (!entryDate_->acceptTyped())
        return std::nullopt;
    f.taxpayers = *numbers;
    f.kind = chosenText(receipt_);
    // The group stays a null QVariant when nothing is chosen. Converting the empty text would give
    // 0, a code to search for.
    const QString group = chosenText(group_);
    if (!group.isEmpty())
        f.group = group.toInt();
    // Unticked, the period stays an invalid date and adds no condition, though the picker always
    // shows a month.
    if (periodOn_->isChecked())
        f.period = period_->date();
    f.ownerName = ownerName_->text().trimmed();
    f.ownerDistrict = chosen(ownerDistrict_);
    f.ownerSubDistrict = chosen(ownerSubDistrict_, 1);
    f.businessName = businessName_->text().trimmed();
    f.businessDistrict = chosen(businessDistrict_);
    f.businessSubDistrict = chosen(businessSubDistrict_, 1);
    f.entryDate = entryDate_->value();
    f.underpaymentOnly = settings_.underpaymentOnly;
    return f;
}

bool CorrectionSearchWindow::runSearch()
{
    // Tested before the fields are read, so an operator without the right is not asked to correct
    // them first.
    if (!access_guard::allows(this, access_guard::right(QStringLiteral("admin"), 7)))
        return false;
    std::optional<CorrectionFilter> f = filter();
    if (!f)
        return false;
    // the grid runs the search: a failed one keeps this window open
    grid_ = showSearchResult<CorrectionGrid>(
        settings_.gridName, [this] { return newGrid(settings_.gridName); },
        [&](CorrectionGrid &grid) { grid.showSearch(*f); });
    // No grid means newGrid found no correction grid under that name. Returning false keeps the
    // form and its choices for the operator.
    if (!grid_) {
        messages::info(QStringLiteral("Jendela %1 belum tersedia.").arg(settings_.gridName), this);
        return false;
    }
    return true;
}

// grid_ is null until a search has succeeded, so this is of use only after runSearch returned
// true.
QWidget *CorrectionSearchWindow::showResult()
{
    ShowStatus(office_texts::rowsShown().arg(lastTaxDataCount()), true);
    return grid_;
}

// The grid name must equal the one registered in registerCorrectionsWindows, or the search ends
// with the message that the window is not available.
Tfadminpenghapusancari::Tfadminpenghapusancari(QWidget *parent)
    : CorrectionSearchWindow(
        {"fadminpenghapusancari", correctionKinds(), false, QStringLiteral("fadminpenghapusangrid")}, parent)
{
}

// The true here becomes underpaymentOnly in the filter, which makes correctionQuery ask for a NOKB
// that is neither empty nor 0.
TfadminpenghapusanSKPDKBcari::TfadminpenghapusanSKPDKBcari(QWidget *parent)
    : CorrectionSearchWindow(
        {"fadminpenghapusanSKPDKBcari", underpaymentKinds(), true, QStringLiteral("fadminpenghapusanSKPDKBgrid")},
        parent)
{
}
