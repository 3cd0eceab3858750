#pragma once
#include "reports/report_family.h"

#include <QList>
#include <QString>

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
