/*
 * Describes the four candidate searches as data: one function per search fills an
 * AssessmentSearchSettings, and the matching window class hands it to AssessmentSearchWindow,
 * which does the work. Whatever a function leaves unset keeps the default given in the struct.
 */
#include "assessment/assessment_search.h"

namespace {

using S = AssessmentSearchSettings;

S entertainment()
{
    S s;
    s.windowName = "fpenetapanHiburancari";
    s.caption = QStringLiteral("Nota Perhitungan Hiburan");
    s.table = QStringLiteral("spthi");
    return s;
}

S advertising()
{
    S s;
    s.windowName = "fpenetapanreklamecari";
    s.caption = QStringLiteral("Nota Perhitungan Reklame");
    s.table = QStringLiteral("sptre");
    // With no month picker to leave, the number has to be proposed on another event.
    s.proposeOn = S::ProposeOn::KindChanged;
    s.due = S::Due::Advertising;
    s.monthPicker = false; // every period of the year
    s.place = S::Place::Street;
    s.kind = S::Kind::Advertising;
    return s;
}

S groundwater()
{
    S s;
    s.windowName = "fpenetapanABTcari";
    s.caption = QStringLiteral("Nota Perhitungan Air Bawah Tanah");
    s.table = QStringLiteral("sptibt");
    s.due = S::Due::Groundwater;
    s.resetButton = false;
    s.assessedCaption = QStringLiteral("Tgl. Entry SKPD");
    s.closeCaption = QStringLiteral("Keluar");
    return s;
}

S groundwaterByTaxpayer()
{
    // Starts from the plain groundwater search, so the table, caption, due date rule and missing
    // reset button carry over, and a change there reaches this search too.
    S s = groundwater();
    s.windowName = "fpenetapanABTcariv2";
    // The month picker and the kind box are both gone here, which leaves the year as the trigger.
    s.proposeOn = S::ProposeOn::YearLeft;
    s.monthPicker = false;
    s.place = S::Place::None;
    s.kind = S::Kind::None;
    s.entryDateFilter = false;
    s.taxpayerFilter = true;
    s.byTaxpayer = true;
    return s;
}

} // namespace

TfpenetapanHiburancari::TfpenetapanHiburancari(QWidget *parent)
    : AssessmentSearchWindow(entertainment(), parent)
{
}

Tfpenetapanreklamecari::Tfpenetapanreklamecari(QWidget *parent)
    : AssessmentSearchWindow(advertising(), parent)
{
}

TfpenetapanABTcari::TfpenetapanABTcari(QWidget *parent)
    : AssessmentSearchWindow(groundwater(), parent)
{
}

TfpenetapanABTcariv2::TfpenetapanABTcariv2(QWidget *parent)
    : AssessmentSearchWindow(groundwaterByTaxpayer(), parent)
{
}
