#pragma once
#include "ui/taxpayer_number_box.h"

#include <QList>
#include <QString>

class DateBox;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// The panels a tax-record entry window is composed of, under the control
// names the menu, the account picker, the tax-data search and the tests
// address. A window builds the panels it has; where windows differ (captions,
// the form of the period, which rows show) it says so in the settings.

// ---- the frame: heading, panels, buttons, all in a scroll area --------------
struct EntryFrameSettings {
    bool heading = true; // "lblnamaform" above the panels
    int maxWidth = 0;    // the panels keep a readable width on a wide screen; 0: the window's width
};

struct EntryFrame {
    QLabel *heading = nullptr;   // lblnamaform (none without a heading)
    QPushButton *save = nullptr; // btsimpan, "&Baru" until Processing
    QPushButton *close = nullptr;
    QHBoxLayout *buttons = nullptr; // a stretch, save and close; a window may insert more
    QScrollArea *scroll = nullptr;  // ScrollBox1

    // "&Simpan" while a record is being entered, "&Baru" otherwise.
    void showEditing(bool editing) const;
    void scrollToTop() const;
};

// Lays out `panels` under the heading, the buttons below, and fills `window`.
EntryFrame buildEntryFrame(QWidget *window, const QList<QWidget *> &panels, const EntryFrameSettings &settings);

// ---- search and period ---------------------------------------------------
struct SearchPanelSettings {
    QString processCaption;
    QString dailyCaption = QStringLiteral("Harian");
    // Year, month and day as rows of their own, or the whole period on one
    // line "Masa Pajak" with the account above Processing.
    enum class Period { Rows, OneLine } period = Period::Rows;
    bool showsDay = true; // a placeholder is a monthly record
};

struct SearchPanel {
    TaxpayerNumberBox *number = nullptr; // enopok
    QDateEdit *year = nullptr;           // datetahun
    QDateEdit *month = nullptr;          // datebulan
    QCheckBox *daily = nullptr;          // cxhari
    QDateEdit *day = nullptr;            // datehari
    QPushButton *process = nullptr;
    QLineEdit *account = nullptr;   // cxButtonEdit1, filled by the account picker
    QAction *pickAccount = nullptr; // its ellipsis
    QLabel *accountName = nullptr;  // lblrekening
    QGroupBox *group = nullptr;     // grpPencarian

    // Empties the taxpayer number and the account for the next record.
    void clear() const;
};

SearchPanel buildSearchPanel(const SearchPanelSettings &settings);

// ---- the taxpayer ------------------------------------------------------
struct TaxpayerPanelSettings {
    QString nameCaption = QStringLiteral("Nama Usaha");
    QString addressCaption = QStringLiteral("Alamat Usaha");
    const char *groupName = "grpDataWajibPajak";
    QString groupTitle = QStringLiteral("Data Wajib Pajak");
};

struct TaxpayerPanel {
    QLabel *name = nullptr;      // LblSptnama
    QLabel *address = nullptr;   // LblSptalamat
    QFormLayout *form = nullptr; // the window adds its own rows below
    QGroupBox *group = nullptr;

    void clear() const;
};

TaxpayerPanel buildTaxpayerPanel(const TaxpayerPanelSettings &settings);

// ---- the return's dates -------------------------------------------------
struct DatesPanelSettings {
    // "Tgl. Terima SPT" ... "Cara Penghitungan", or the long captions
    // "Tanggal Terima SPT", "Batas Waktu SPT", "Tanggal Entry SPT", "Cara".
    bool longCaptions = false;
    const char *methodName = "cxDBComboBox6";
    QString groupTitle = QStringLiteral("Dokumentasi Tanggal  ");
};

struct DatesPanel {
    DateBox *received = nullptr; // cxDateterimaspt
    DateBox *due = nullptr;      // cxDatebatasspt
    DateBox *entered = nullptr;  // cxDateentryspt
    QComboBox *method = nullptr; // O or S
    QFormLayout *form = nullptr;
    QGroupBox *group = nullptr; // cxGroupBox4
};

DatesPanel buildDatesPanel(const DatesPanelSettings &settings);
