/*
 * Gives each assessment book a window class of its own that can be constructed without arguments.
 * A class adds no behaviour: its constructor picks a settings object from
 * assessment_books_settings.h and ControlBookWindow does the rest. Those settings are
 * function-local statics, so the reference handed over outlives the window.
 */
#pragma once
#include "reports/assessment_books_settings.h"
#include "reports/control_book_window.h"

// The members of assessment_books_settings.h under their window names.

class TFormcetakKendaliHotel : public ControlBookWindow {
    Q_OBJECT
public:
    // The number is the account part AYT of the kind. It must be one that kRecaps lists, because
    // assessedRecapSettings answers an unlisted number with the hotel settings.
    TFormcetakKendaliHotel()
        : ControlBookWindow(assessedRecapSettings(1))
    {
    }
};

class TFormcetakKendaliRestoran : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakKendaliRestoran()
        : ControlBookWindow(assessedRecapSettings(2))
    {
    }
};

class TFormcetakKendaliHiburan : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakKendaliHiburan()
        : ControlBookWindow(assessedRecapSettings(3))
    {
    }
};

class TFormcetakKendaliParkir : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakKendaliParkir()
        : ControlBookWindow(assessedRecapSettings(7))
    {
    }
};

class TFormcetakKendaliAirTanah : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakKendaliAirTanah()
        : ControlBookWindow(assessedRecapSettings(8))
    {
    }
};

class TFormcetakBukukendaliSKPDKB : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakBukukendaliSKPDKB()
        : ControlBookWindow(underpaymentBookSettings())
    {
    }
};

class TFormcetakBukukendaliSKPDAngsur : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakBukukendaliSKPDAngsur()
        : ControlBookWindow(instalmentBookSettings())
    {
    }
};

class TFormcetakRealisasiSKPD : public ControlBookWindow {
    Q_OBJECT
public:
    TFormcetakRealisasiSKPD()
        : ControlBookWindow(skpdRealisationSettings())
    {
    }
};
