#pragma once
#include <QString>

// The modes of the taxpayer search: what the opener asked for decides the
// columns of the result and what the result window offers.

// The column lists of the result.
enum class ResultColumns {
    Register,          // the register columns with the business's district and sub-district names
    RegisterWithOwner, // the same with the owner's name and address
    Short,             // number, place names, business name and address, business types, status
};

// The result windows.
inline const QString kSearchWindow = QStringLiteral("fpendaftarancari");
inline const QString kResultWindow = QStringLiteral("fpendaftarangrid");
inline const QString kCardResultWindow = QStringLiteral("fpendaftarangridkartudata");

// The templates the result windows print.
inline const QString kDaftarIndukTemplate = QStringLiteral("daftar induk wajib pajak.fr3");
inline const QString kDaftarIndukV2Template = QStringLiteral("daftar induk wajib pajakv2.fr3");
inline const QString kDaftarIndukStatusTemplate = QStringLiteral("daftar induk wajib pajak status.fr3");
inline const QString kPengukuhanTemplate = QStringLiteral("pengukuhan pjk daerah.fr3");

struct TaxpayerSearchMode {
    const char *mode; // the marker lblpenanda, "0" to "4"
    ResultColumns columns;
    const char *resultWindow;
    const char *printCaption; // of btcetak in the result window
    bool tickList;            // the result comes as a list of ticked rows
    bool pengukuhan;          // "&Pengukuhan WP": it prints ticked rows, so only with the tick list
    bool ubahData;            // "Ubah Data"
    bool handsBack;           // the print buttons hand the chosen number to the yearly view
    const char *listTemplate; // the whole result's print
};

// The mode of a marker. A marker that names no mode is taken as "0", the
// plain register list.
const TaxpayerSearchMode &taxpayerSearchMode(const QString &marker);
