// The prints of the members that print other books than the control book:
// the same checks and header, the rows and template of the button pressed.
#include "reports/control_book_window.h"

#include "common/tax_kind.h"
#include "db/server_clock.h"
#include "report/book_header.h"
#include "report/report_job_output.h"
#include "reports/book_filter.h"
#include "reports/book_print.h"
#include "reports/lookup_lists.h"
#include "reports/typed_period.h"
#include "shell/main_reports.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QLineEdit>

bool ControlBookWindow::print(const BookPrint &print)
{
    const std::optional<TaxKindHeading> kind = lookups_->kind();
    if (!kind) {
        messages::warning(office_texts::taxKindRequired(), this);
        return false;
    }
    const TypedNumber year = readYear(year_->text(), QStringLiteral("Tahun Masa Pajak"));
    if (!year.ok()) {
        messages::warning(year.error, this);
        year_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString table = TabelPajak(QString::number(kind->ayt));
    if (table.isEmpty()) {
        messages::warning(office_texts::dataNotFound(), this);
        return false;
    }

    BookChoices choices;
    choices.year = year.value;
    choices.method = method_->text();
    choices.street = lookups_->street();
    choices.district = lookups_->district();

    ReportJob job;
    job.templateName = print.templateName;
    job.emptyMessage = office_texts::searchFoundNothing();
    job.rows = print.rows(table, *kind, choices);
    const auto header = [&] { return bookHeaderFields(headerOf(*kind, choices)); };
    if (!print.ownPreview) {
        job.output = ReportJob::Output::PrintGrid;
        return printBookToGrid(job, header, this);
    }
    // the window's own rows and preview: the shared report rows and the
    // current template stay as they are
    job.output = ReportJob::Output::Preview;
    job.header = header();
    ReportWindowHost host = mainReportHost();
    host.setCurrentTemplate = nullptr;
    return runReportJob(job, report_jobs::readRows(job), host, this);
}

BookHeader ControlBookWindow::headerOf(const TaxKindHeading &kind, const BookChoices &choices) const
{
    BookHeader h;
    h.judul = kind.name;
    h.printed = WaktuServer();
    h.signatory = familySignatory(book_.family, kind.ayt);
    h.year = choices.year;
    h.method = choices.method;
    return h;
}
