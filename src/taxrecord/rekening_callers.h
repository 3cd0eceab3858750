#pragma once
#include <QList>
#include <QString>

#include <optional>

class Dataset;

// The account chosen in the account picker, as the entry windows show it.
struct ChosenAccount {
    QString nmrek;    // the account name
    QString rekening; // the full dotted code
};

// The entry windows that the account picker updates after an account was
// written into the record, known by window name. Each is found among the
// open windows and changed through its named controls: `lblrekening` (the
// account name), `cxButtonEdit1` (the code), `cxDBTextEdit13` (the permit
// number), the period pickers `datetahun` and `datebulan` and the display
// period `datepasangawal`/`datepasangakhir`. An entry window that wants more
// than the record fields adds its row here.
namespace rekening_callers {

enum Step : unsigned {
    ShowAccount = 1,          // lblrekening and cxButtonEdit1
    AdvertisingKinds2016 = 2, // tariff and position kind of the record by JEN
    DisplayPeriod = 4,        // display period and advertising letter by JEN
    FocusPermit = 8,          // the focus goes to cxDBTextEdit13
};

struct Caller {
    QString windowName;
    unsigned steps;
    QString unlessOpen; // skipped while this window is open
};

// The table, in the order the windows are updated.
const QList<Caller> &callers();

// The 2016 tariff kind (REFJENISREKLAMETARIF_ID) and position kind
// (REFJENISPOSISI_ID) an incidental account type JEN proposes; an absent one
// leaves the record's value. The one table of these presets: the
// advertising library proposes the same kinds from here.
struct AdvertisingKindPresets {
    std::optional<int> tariffKind;
    std::optional<int> positionKind;
};
AdvertisingKindPresets advertisingKindsOf(int jen);

// Updates every open window of the table; record holds the account just
// written (its JEN decides the advertising settings).
void updateOpenCallers(const ChosenAccount &account, Dataset *record);

} // namespace rekening_callers
