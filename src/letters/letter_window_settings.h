#pragma once
#include <QString>

// What makes one letter window differ from another. The letter windows share
// one frame: the taxpayer and the period are named, "&Enter >>" loads the
// record, the letter's fields are typed, "&Simpan" writes them and shows the
// letter.

enum class LetterKind {
    Underpayment, // SKPDKB
};

struct LetterWindowSettings {
    QString windowName;
    QString caption;
    LetterKind kind = LetterKind::Underpayment;
    const char *tableMarker = "lblnmtabel"; // the hidden label the menu names the table in
    QString groupTitle;                     // over the letter's own fields
};

// "Form Entry SKPDKB Pajak"
const LetterWindowSettings &underpaymentLetterSettings();
