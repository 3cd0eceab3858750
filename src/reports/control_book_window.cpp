/*
 * Turns a member's settings into a list print window and carries out its control-book print. The
 * settings become buttons whose callbacks lead back to the window's print methods; the boxes are
 * built in the constructor, while the lookup lists and dates are filled at first show. The chosen
 * kind decides whether the SKPD group is visible, and that visibility decides which query a print
 * uses. A print checks the kind, the typed values and the tax table in that order before it builds
 * the job.
 */
#include "reports/control_book_window.h"

#include "common/tax_kind.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "report/book_header.h"
#include "reports/book_filter.h"
#include "reports/book_print.h"
#include "reports/control_book_query.h"
#include "reports/lookup_lists.h"
#include "reports/typed_period.h"
#include "ui/date_box.h"
#include "ui/first_show.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

// Refuses a typed value: the message names the field, the cursor goes to it.
bool refused(const QString &error, QLineEdit *box, QWidget *window)
{
    // An empty error means the reader accepted the value. True tells the caller to give up the
    // print, the message having been shown here.
    if (error.isEmpty())
        return false;
    messages::warning(error, window);
    box->setFocus(Qt::OtherFocusReason);
    return true;
}

// The skeleton's part of a member: a print window without a grid, named and
// captioned as the member, whose buttons run the member's own prints.
ListPrintSettings listSettings(const ControlBookSettings &book)
{
    ListPrintSettings s{.objectName = book.objectName, .title = book.caption, .criteria = {}, .actions = {}};
    s.searchGrid = false;
    s.ticks = false;
    s.tickAll = false;
    s.panelTitle = book.groupCaption;
    s.closeButton = "btkeluar";
    if (book.prints.isEmpty()) {
        s.actions.append({.button = "cxButton1",
                          .caption = QStringLiteral("&Cetak"),
                          .print = [](const ReportJob &, const Criteria &, QWidget *window) {
                              // The cast is unchecked: it relies on the skeleton handing the
                              // callback the ControlBookWindow that was built with these settings.
                              return static_cast<ControlBookWindow *>(window)->print();
                          }});
    }
    for (const BookPrint &p : book.prints) {
        s.actions.append({.button = p.button,
                          .caption = p.caption,
                          .print = [p](const ReportJob &, const Criteria &, QWidget *window) {
                              // The entry is captured by value, so the callback keeps its own copy
                              // after the loop has ended.
                              return static_cast<ControlBookWindow *>(window)->print(p);
                          }});
    }
    if (book.smallPrint)
        s.actions.append({.button = "btreset", .caption = QStringLiteral("&Print Kecil"), .enabled = false});
    return s;
}

} // namespace

// The boxes are built in the body because buildBoxes() reads both book_ and lookups_, which must
// be set by then. A filled kindsOnly takes precedence, and kindsLeftOut is then ignored.
ControlBookWindow::ControlBookWindow(const ControlBookSettings &settings, QWidget *parent)
    : ListPrintWindow(listSettings(settings), parent)
    , book_(settings)
    , lookups_(new BookLookups(settings.kindsOnly.isEmpty() ? kindHeadingsSql(settings.kindsLeftOut)
                                                            : kindHeadingsOnlySql(settings.kindsOnly),
                               this))
{
    addToCriteria(buildBoxes());
    // Connected before the lists are opened at first show, so a kind signalled during the opening
    // also reaches kindChosen().
    connect(lookups_, &BookLookups::kindChanged, this, &ControlBookWindow::kindChosen);
    resize(520, kHeight);
    onFirstShow(this, [this] {
        lookups_->open();
        // The server's date is read once and given to all the pickers, so they agree even when the
        // day changes meanwhile.
        const QDate today = WaktuServer().date();
        today_->setDate(today);
        skpdYearPicker_->setDate(today);
        skpdMonthFrom_->setDate(today);
        skpdMonthTo_->setDate(today);
    });
}

// The SKPD group belongs to advertising in the control book; the window
// grows and shrinks with it.
void ControlBookWindow::kindChosen()
{
    const std::optional<TaxKindHeading> kind = lookups_->kind();
    const bool advertising = book_.fullChoices && kind && kind->ayt == kAdvertisingKind;
    // Nothing to do when the group already matches the kind. Going from AYT 1 to AYT 2 thus leaves
    // the height alone, including one the user has dragged. isHidden() is the group's own flag and
    // is right even before the window is on screen, where isVisible() would still be false.
    if (advertising == !skpd_->isHidden())
        return;
    skpd_->setVisible(advertising);
    setWindowHeight(advertising ? kHeightWithSkpd : kHeight);
}

bool ControlBookWindow::advertisingShown() const
{
    return book_.fullChoices && !skpd_->isHidden();
}

void ControlBookWindow::setWindowHeight(int height)
{
    // Inside an MDI area the subwindow frame sets the size, so the frame is resized; its height
    // then includes the title bar.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->resize(frame->width(), height);
    else
        resize(width(), height);
}

QString ControlBookWindow::templateName() const
{
    const std::optional<TaxKindHeading> kind = lookups_->kind();
    // Without a kind 0 is passed, which is not the advertising kind.
    return book_.templateFor(marker_->text(), kind ? kind->ayt : 0);
}

bool ControlBookWindow::print()
{
    const std::optional<TaxKindHeading> kind = lookups_->kind();
    if (!kind) {
        messages::warning(office_texts::taxKindRequired(), this);
        return false;
    }
    const TypedNumber year = readYear(year_->text(), QStringLiteral("Tahun Masa Pajak"));
    if (refused(year.error, year_, this))
        return false;
    TypedNumber month;
    if (book_.fullChoices) { // checked even without a year, which it then does not narrow
        month = readMonth(month_->text(), QStringLiteral("Bulan Masa Pajak"));
        if (refused(month.error, month_, this))
            return false;
    }
    TypedTaxpayer taxpayer;
    // Members without the full choices leave month and taxpayer at their defaults, as those boxes
    // are hidden there.
    if (book_.fullChoices) {
        taxpayer = readTaxpayer(taxpayer_->text(), QStringLiteral("NPWPD"));
        if (refused(taxpayer.error, taxpayer_, this))
            return false;
    }
    // The table is required for advertising too, although its query is not given the table name.
    const QString table = TabelPajak(QString::number(kind->ayt));
    if (table.isEmpty()) {
        messages::warning(office_texts::dataNotFound(), this);
        return false;
    }

    BookChoices choices;
    choices.year = year.value;
    choices.month = month.value;
    choices.method = method_->text();
    choices.street = lookups_->street();
    choices.district = lookups_->district();
    choices.taxpayer = taxpayer.value;
    const bool advertising = advertisingShown();
    if (advertising) {
        // A typed cut-off that the box does not accept ends the print before any job is made; an
        // accepted but empty box leaves the choice unset.
        if (!cutOff_->acceptTyped())
            return false;
        if (!cutOff_->isEmpty())
            choices.cutOff = cutOff_->value();
        // Either tick brings in the year, since the user can untick the year again after ticking
        // the months. A picker at 2024 gives 24, the two-digit form.
        if (skpdYear_->isChecked() || skpdMonths_->isChecked())
            choices.assessmentYear = skpdYearPicker_->date().year() - 2000;
        if (skpdMonths_->isChecked()) {
            choices.assessmentMonthFrom = skpdMonthFrom_->date().month();
            choices.assessmentMonthTo = skpdMonthTo_->date().month();
        }
    }

    ReportJob job;
    job.output = ReportJob::Output::PrintGrid;
    job.templateName = templateName();
    job.emptyMessage = office_texts::searchFoundNothing();
    job.rows = advertising ? advertisingListQuery(bookFilter(choices))
                           : paidMonthsQuery(table, *kind, bookFilter(choices, table), book_.accountName);
    // Captures the locals by reference, so it must be called before print() returns. headerOf()
    // fills what both kinds of print share; the month, its text as typed and the cut-off are added
    // here.
    const auto header = [&] {
        BookHeader h = headerOf(*kind, choices);
        h.month = month.value;
        h.typedMonth = month_->text();
        h.withCutOffField = book_.fullChoices;
        h.cutOff = choices.cutOff;
        return bookHeaderFields(h);
    };
    return printBookToGrid(job, header, this);
}
