#pragma once
#include "returns/return_window.h"

// The hotel return window "Pendataan Hotel": the monthly return window on
// table sptht for tax kind 1 and taxpayer group 3.
class TFormPendataanHotel : public ReturnEntryWindow {
    Q_OBJECT
public:
    explicit TFormPendataanHotel(QWidget *parent = nullptr);
};
