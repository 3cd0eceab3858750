#pragma once
#include "ui/office_texts.h"
#include <QString>
#include <QStringList>

// What makes one letter window differ from another. The letter windows share
// one frame: the taxpayer, the period and the location are named, "&Enter >>"
// loads the record, the letter's fields are typed and "&Simpan" writes them.

enum class LetterKind {
    Underpayment,           // SKPDKB
    Nil,                    // SKPDN
    Collection,             // STPD
    Overpayment,            // SKPDLB of a tax record
    AdvertisingOverpayment, // SKPDLB of an advertising record
    WarningLookup           // shows a record's assessment and warning letter, writes nothing
};

struct LetterWindowSettings {
    QString windowName;
    QString caption;
    LetterKind kind = LetterKind::Underpayment;
    QStringList tables;                     // the tax tables the menu may name
    const char *tableMarker = "lblnmtabel"; // the hidden label the menu names the table in
    QString processCaption = QStringLiteral("&Enter >>");
    // A day row with its tick box: a ticked day narrows the search to that day.
    bool showsDay = false;
    // Only records without a day (monthly records) are found.
    bool monthlyOnly = false;
    QString monthCaption = QStringLiteral("Bulan"); // the record's month in the search panel
    // The account shown is the one of the taxpayer's business type rather
    // than the record's own.
    bool accountByBusinessType = false;
    bool saves = true; // false: "&Simpan" stays disabled
    QString notFoundText = office_texts::referenceNotRegistered();
    // The location: its box, and the message when it must be typed (none: empty reads as 0).
    const char *locationName = "cxke";
    QString locationCaption = QStringLiteral("Lokasi Ke");
    QString locationRequired = QString();
    // A tick box beside the month: unticked, every month of the year is searched.
    bool monthTick = false;
};

// "Form Entry SKPDKB Pajak"
const LetterWindowSettings &underpaymentLetterSettings();
// "Form Entry  NIHIL"
const LetterWindowSettings &nilLetterSettings();
// "Form Entry SKPDLB Pajak"
const LetterWindowSettings &overpaymentLetterSettings();
// "Form Entry SKPDLB Pajak Reklame"
const LetterWindowSettings &advertisingOverpaymentSettings();
// "Form Entry STPD Pajak"
const LetterWindowSettings &collectionLetterSettings();
// "Form Entry Teguran"
const LetterWindowSettings &warningLookupSettings();
