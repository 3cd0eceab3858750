/*
 * Ties the report windows to the names under which the window factory creates them. Most entries
 * are small functions that construct a window when called, so registering builds none of these
 * windows itself. Some windows have a class of their own, others are a ListPrintWindow that
 * differs only in the settings passed to it. The treasurer books and letter lists are registered
 * through functions of their own modules.
 */
#include "reports/reports_windows.h"

#include "reports/assessment_book_windows.h"
#include "reports/assessment_cards.h"
#include "reports/bank_receipts.h"
#include "reports/control_book_window.h"
#include "reports/letter_lists.h"
#include "reports/report_family.h"
#include "reports/subsidiary_ledger.h"
#include "reports/target_reports.h"
#include "reports/taxpayer_returns.h"
#include "reports/treasurer_books.h"
#include "reports/turnover_list.h"
#include "reports/yearly_check_window.h"
#include "ui/list_print_window.h"
#include "ui/window_factory.h"

void registerReportsWindows()
{
    // Offers the family print names for signatories; the windows of a family look up their
    // signatory under these same names.
    addSignatoryPrints(reportFamilyPrints());
    window_factory::add("FormcetakBukukendali", [] { return new TFormcetakBukukendali; });
    window_factory::add("FormcetakRealisasiTunggakan", [] { return new TFormcetakRealisasiTunggakan; });
    window_factory::add("FormcetakRealisasiPembukuan", [] { return new TFormcetakRealisasiPembukuan; });
    window_factory::add("FormcetakKendaliHotel", [] { return new TFormcetakKendaliHotel; });
    window_factory::add("FormcetakKendaliRestoran", [] { return new TFormcetakKendaliRestoran; });
    window_factory::add("FormcetakKendaliHiburan", [] { return new TFormcetakKendaliHiburan; });
    window_factory::add("FormcetakKendaliParkir", [] { return new TFormcetakKendaliParkir; });
    window_factory::add("FormcetakKendaliAirTanah", [] { return new TFormcetakKendaliAirTanah; });
    window_factory::add("FormcetakBukukendaliSKPDKB", [] { return new TFormcetakBukukendaliSKPDKB; });
    window_factory::add("FormcetakBukukendaliSKPDAngsur", [] { return new TFormcetakBukukendaliSKPDAngsur; });
    window_factory::add("FormcetakRealisasiSKPD", [] { return new TFormcetakRealisasiSKPD; });
    // The settings are built inside the function, so every window created gets a fresh set.
    window_factory::add("FormcetakBukupembantu", [] { return new ListPrintWindow(subsidiaryLedgerSettings()); });
    window_factory::add("FormcetakrealisasiBPD", makeBankReceiptsWindow);
    // Four windows share one settings function and differ only in the report passed to it.
    const std::pair<const char *, TargetReport> targets[] = {
        {"FcetakLampiranLaporanBulanan", TargetReport::MonthlyAttachment},
        {"Formcetakpersentaserealisasi", TargetReport::Percentage},
        {"FormcetakRealisasipajakD", TargetReport::Regional},
        {"FormcetakRealisasipajakDetail", TargetReport::RegionalDetail},
    };
    for (const auto &[name, report] : targets)
        window_factory::add(name, [report] { return new ListPrintWindow(targetReportSettings(report)); });
    registerTreasurerBooks();
    window_factory::add("FormPembukuanPajakV2", [] { return new TFormPembukuanPajakV2; });
    window_factory::add("FormPembukuanPajak", [] { return new TFormPembukuanPajak; });
    addLetterListWindows();
    window_factory::add("Formcetakkartupenetapan", [] { return new ListPrintWindow(assessmentCardSettings()); });
    window_factory::add("Formcetakomsetahunan", [] { return new ListPrintWindow(turnoverListSettings()); });
    window_factory::add("FormCetakDaftarSPT", [] { return new ListPrintWindow(taxpayerReturnsSettings()); });
}
