#pragma once
#include "ui/office_texts.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The statement of a data card ("Kartu Data"): the tax records of the
// registered taxpayers of one tax kind, joined with the register, narrowed by
// what the operator chose and typed. Every value is bound; the tax table comes
// from TabelPajak. Every card adds its period and return date as the office
// writes them (cardDateColumns).

// A date typed as three two-character parts (year less 2000, month, day).
struct TypedDate {
    QString year;
    QString month;
    QString day;
};

// What the data-card window hands over for one print.
struct DataCardInput {
    // The chosen tax kind (a heading row of tblrek); an empty name means none.
    QString kindName;
    QString ayt;
    QVariant pend, pad, pjk;

    // Narrowing choices; a null value means "not chosen".
    QVariant jen;        // the chosen sub-kind's JEN
    QVariant kec;        // the chosen district's KEC
    QVariant streetKode; // the chosen street's KODE

    TypedDate period;        // "MASA PAJAK"
    TypedDate entry;         // "Tgl.Entry SPT"
    QString method;          // "Cara  Penetapan" as typed
    QString advertisingKind; // "Jenis pajak" (advertising)
    QString sizeClass;       // "Mini", "Midi", "Maxi" or empty (advertising)
};

struct DataCardQuery {
    // For the operator when nothing can be printed; empty otherwise.
    QString error;

    QString templateName;
    QString sql; // with named placeholders
    QList<QPair<QString, QVariant>> params;

    // The assessment method the statement selects (the kind's rule applied to
    // the typed letter); the window's field keeps what was typed.
    QString method;
    // Header values that follow from the choices.
    QString tahun; // the period year plus 2000, or empty
    QString bulan; // the period month as the card heads it, or empty
    QString cara1; // "SELF ASSESMENT" / "OFFICIAL ASSESMENT" / empty
    QString cara2; // "INSIDENTAL" / "TETAP" / empty

    bool ok() const { return error.isEmpty(); }
};

inline const QString kJenisPajakHarusDitentukan = office_texts::taxKindRequired();
inline const QString kDataTidakDitemukan = office_texts::dataNotFound();

// Checks the input and builds the statement. Refuses, with the message in
// `error`, a missing tax kind, a typed part that is not a number in its range
// (naming the field) and a kind without a tax table, in that order.
DataCardQuery buildDataCardQuery(const DataCardInput &input);
