#pragma once
#include "returns/return_window.h"

// The restaurant, parking, entertainment and swiftlet-nest return windows:
// the monthly return window with the settings of each tax.

// Restaurant: table sptrm, tax kind 2, groups 3 and 2; the reduction percent
// is typed; a locked record is shown read-only; no assessment dates saved.
const ReturnWindowSettings &restaurantReturnSettings();
// Parking: table sptpk, tax kind 7, group 2; no assessment date saved.
const ReturnWindowSettings &parkingReturnSettings();
// Entertainment: table spthi, tax kind 3, group 4, due on the 15th; the kind
// of entertainment KDHR; the received date also rewrites the tax.
const ReturnWindowSettings &entertainmentReturnSettings();
// Swiftlet nests: table sptbr, tax kind 9, group 1; the account by the
// owner's or the business's business type; the reduction percent is typed.
const ReturnWindowSettings &swiftletNestReturnSettings();

class TFormPendataanRumahmakan : public ReturnEntryWindow {
    Q_OBJECT
public:
    explicit TFormPendataanRumahmakan(QWidget *parent = nullptr);
};

class TFormPendataanparkir : public ReturnEntryWindow {
    Q_OBJECT
public:
    explicit TFormPendataanparkir(QWidget *parent = nullptr);
};

class TFormPendataanhiburan : public ReturnEntryWindow {
    Q_OBJECT
public:
    explicit TFormPendataanhiburan(QWidget *parent = nullptr);
};

class TFormPendataanBurungWalet : public ReturnEntryWindow {
    Q_OBJECT
public:
    explicit TFormPendataanBurungWalet(QWidget *parent = nullptr);
};
