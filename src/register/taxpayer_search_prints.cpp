/*
 * Prints register rows through the shared report dataset and passes a taxpayer number on to
 * another window. Both prints meet in printRows(), which loads a statement into ZQreport, opens it
 * and then runs the template; they differ in whether the statement is built from ticked numbers or
 * taken from the last search. The hand-over asks for the rights first and opens the window only
 * when they are granted.
 */
#include "register/taxpayer_search_prints.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "register/taxpayer_search.h"
#include "shell/dispatch_window.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QLineEdit>

namespace {

bool printRows(const SearchStatement &rows, const QString &templateName, QWidget *parent)
{
    Dataset &report = *mainReports().ZQreport;
    try {
        rows.applyTo(report);
        report.open();
    } catch (const DbError &e) {
        // Returning here keeps the template from running on a dataset that failed to open.
        messages::error(e.message(), parent);
        return false;
    }
    return CetakLaporan(templateName, parent);
}

} // namespace

bool printTickedTaxpayers(const QList<qint64> &nopoks, const QString &templateName, QWidget *parent)
{
    if (nopoks.isEmpty()) {
        messages::info(kCentangUlang, parent);
        return false;
    }
    // The header row describes one taxpayer (an earlier card print left it);
    // over several ticked taxpayers it would show on every card.
    mainReports().setHeader({});
    return printRows(cardStatement(nopoks), templateName, parent);
}

bool printSearchResult(const QString &templateName, QWidget *parent)
{
    const SearchStatement &last = lastTaxpayerSearch();
    if (last.isEmpty())
        return false; // no search has run: there is no result to print
    return printRows(last, templateName, parent);
}

void handToYearlyView(const QVariant &nopok, QWidget *opener)
{
    RightsNeeded granted;
    if (!mayOpenFrom(kYearlyView, opener, &granted))
        return;
    QWidget *view = openWorkingWindow(kYearlyView);
    if (view)
        access_guard::markWindow(view, granted);
    if (!view) {
        ShowStatus(office_texts::windowNotAvailable().arg(kYearlyView), false);
        return;
    }
    // A view without a field of this name is still brought to the front, with no number written.
    if (auto *field = view->findChild<QLineEdit *>(QStringLiteral("enomor")))
        field->setText(nopok.toString());
    bringToFront(view);
}
