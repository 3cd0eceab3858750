#pragma once
#include "returns/keringanan_window.h"

// "Pendataan Keringanan Hiburan": reductions of entertainment returns (spthi).
class TFormPendataankeringananhiburan : public ReductionWindow {
    Q_OBJECT
public:
    explicit TFormPendataankeringananhiburan(QWidget *parent = nullptr);
};

// "Pendataan Keringanan Parkir": reductions of parking returns (sptpk).
class TFormPendataankeringananparkir : public ReductionWindow {
    Q_OBJECT
public:
    explicit TFormPendataankeringananparkir(QWidget *parent = nullptr);
};
