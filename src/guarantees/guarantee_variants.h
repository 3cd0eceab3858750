#pragma once
#include "guarantees/guarantee_entry_window.h"

// The guarantee entry windows under the names the menu opens them by.

// "Entry Jabong Tetap" (pickers of month and day hidden) and "Entry Jabong
// Semi Permanen" (shown): the record is addressed by its day while shown.
class TFormEntryJabongTetap : public GuaranteeEntryWindow {
    Q_OBJECT
public:
    explicit TFormEntryJabongTetap(QWidget *parent = nullptr)
        : GuaranteeEntryWindow(permanentGuaranteeSettings(), parent)
    {
    }
};

// "Entry Jabong Insidentil".
class TFormEntryJabongInsidentil : public GuaranteeEntryWindow {
    Q_OBJECT
public:
    explicit TFormEntryJabongInsidentil(QWidget *parent = nullptr)
        : GuaranteeEntryWindow(incidentalGuaranteeSettings(), parent)
    {
    }
};
