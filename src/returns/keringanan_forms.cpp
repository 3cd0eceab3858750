/*
 * Two windows that differ only in the settings they hand to ReductionWindow, which does the work.
 */
#include "returns/keringanan_forms.h"

TFormPendataankeringananhiburan::TFormPendataankeringananhiburan(QWidget *parent)
    : ReductionWindow(entertainmentReductionSettings(), parent)
{
}

TFormPendataankeringananparkir::TFormPendataankeringananparkir(QWidget *parent)
    : ReductionWindow(parkingReductionSettings(), parent)
{
}
