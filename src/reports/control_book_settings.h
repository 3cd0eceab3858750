#pragma once
#include "db/list_query.h"
#include "reports/book_filter.h"
#include "reports/lookup_lists.h"
#include "reports/report_family.h"

#include <QList>
#include <QString>

// One print button of a member that prints other books than the control
// book: its rows for the chosen kind, its table and the checked choices,
// and the template they go to.
struct BookPrint {
    const char *button; // object name
    QString caption;
    QString templateName;
    ListQuery (*rows)(const QString &table, const TaxKindHeading &kind, const BookChoices &choices);
    // Shown by the window in the report preview (the window stays open and
    // the shared report rows are left alone); else handed to the preview grid.
    bool ownPreview = false;
};

// What makes one member of the control-book window: its names, the kind
// list it opens with, which choices it offers and what it prints.
struct ControlBookSettings {
    const char *objectName;
    QString caption;
    QString groupCaption;
    QList<int> kindsLeftOut; // the kind list when the window opens
    // The control book itself: the month beside the year, the taxpayer, the
    // SKPD group for advertising (its list, cut-off and assessment filters)
    // and the header field masapajakawal.
    bool fullChoices;
    ReportFamily family;
    bool accountName; // the rows carry NMREKening
    // The template by the window's marker and the chosen kind.
    QString (*templateFor)(const QString &marker, int ayt);
    // Set: the kind list offers only these kinds.
    QList<int> kindsOnly = {};
    // Set: these buttons print in place of the control book's "&Cetak".
    QList<BookPrint> prints = {};
    bool smallPrint = true; // the disabled "&Print Kecil" is there
};

// The three members.
const ControlBookSettings &controlBookSettings();
const ControlBookSettings &arrearsRealisationSettings();
const ControlBookSettings &receiptsRealisationSettings();

// The kind list of "Daftar Buku Kendali SKPD" and "Cetak Kartu Kendali" (and
// of the control book when it opens), and that of "Buku Kendali SKPD".
inline const QList<int> kControlBookKindsLeftOut{3, 23, 10};
inline const QList<int> kAssessmentBookKinds{8, 4};

inline constexpr int kAdvertisingKind = 4;
