/*
 * Builds the windows that the factory names, one at a time, and sorts them by whether they cast to
 * one of the skeleton types. The kSkeletons table turns those types into function pointers, so
 * plain loops can ask the same question of each type. Windows that match none are gathered by name
 * and compared with kStandAlone in both directions. A new window without a skeleton therefore
 * fails the test, and so does an entry that is out of date.
 */
#include "all_windows_fixture.h"
#include "ui/floating_search.h"
#include "ui/list_print_window.h"
#include "ui/search_form.h"
#include "ui/search_grid_window.h"
#include "ui/tax_entry_window.h"
#include "ui/window_factory.h"

#include <memory>

// Every registered window stands on one of the shared skeletons of src/ui,
// or is listed below as allowed to stand alone, with the reason. A window
// moved onto a skeleton leaves the list: the test fails while it is still
// named there.
namespace {

// A window stands on a skeleton when it is one (a configuration or subclass
// of it); a window that only holds one among its children does not.
template <class Skeleton>
bool standsOn(QWidget *window)
{
    // The cast matches the class itself and its subclasses; a null result converts to false.
    return qobject_cast<Skeleton *>(window);
}

template <class Skeleton>
bool holds(QWidget *window)
{
    // findChild searches the whole tree below the window but not the window itself, so a skeleton
    // is not reported as holding itself.
    return window->findChild<Skeleton *>();
}

// One row per skeleton type. The type survives only inside the two function pointers, which lets
// different classes share one array.
struct SkeletonKind {
    const char *name;
    bool (*standsOn)(QWidget *);
    bool (*holds)(QWidget *);
};

template <class Skeleton>
constexpr SkeletonKind kind(const char *name)
{
    // Naming a template instance yields a plain function pointer, so a new skeleton needs one more
    // kind<...> row and no other code here.
    return {name, standsOn<Skeleton>, holds<Skeleton>};
}

const SkeletonKind kSkeletons[] = {
    kind<TaxEntryWindow>("TaxEntryWindow"), kind<ListPrintWindow>("ListPrintWindow"),   kind<SearchForm>("SearchForm"),
    kind<FloatingSearch>("FloatingSearch"), kind<SearchGridWindow>("SearchGridWindow"),
};

// The reasons shared by several windows.
constexpr const char *kBank = "bank teller's validation of a slip; no skeleton has this shape";
constexpr const char *kCash = "receiving treasurer's entry of a day; no skeleton has this shape";
constexpr const char *kCopy = "copies the ticked records of a period into a later one";
constexpr const char *kPay = "payment counter: finds what is owed and books the payment; no skeleton has this shape";
constexpr const char *kRef = "reference table edited in its own grid";
constexpr const char *kTerm = "payment of one instalment term; no skeleton has this shape";

// Windows allowed to stand on no skeleton, and why.
struct StandAlone {
    const char *window;
    const char *reason;
};

// Names are matched as exact strings, case included: "formjalan" and "FormSalinSPT" must be spelt
// as the factory spells them.
const StandAlone kStandAlone[] = {
    {"FormEditSetoranTanpaKetetapan", kCash},
    {"FormEntryAngsuranTransferv2", kTerm},
    {"FormEntryAngsuranv2", kTerm},
    {"FormEntryKekuranganSetoranBKP", "shows its layout and does nothing else"},
    {"FormEntrySKPDLBPBB", "a free-standing letter typed in full, with no tax record behind it"},
    {"FormEntrySetoranBG", "the covering letter of a giro payment, typed and printed"},
    {"FormEntrySetoranBPDkeBKP", kCash},
    {"FormEntrySetoranBankBPDJabong", kBank},
    {"FormEntrySetoranBankBPDlama", kBank},
    {"FormEntrySetoranBankBPDmanual", kBank},
    {"FormEntrySetoranBankBPDsewaaset", kBank},
    {"FormEntrySetoranDendaPajakTransferv2", kPay},
    {"FormEntrySetoranDendaPajakv2", kPay},
    {"FormEntrySetoranKhususDendaBankBPDmanual", kBank},
    {"FormEntrySetoranLain", kCash},
    {"FormEntrySetoranPajakReklameTransferv2", kPay},
    {"FormEntrySetoranPajakReklamev2", kPay},
    {"FormEntrySetoranPajakTransferAdmin", kPay},
    {"FormEntrySetoranPajakTransferv2", kPay},
    {"FormEntrySetoranPajakv2", kPay},
    {"FormEntrySetoranTanpaKetetapan", kCash},
    {"FormSalinABT", kCopy},
    {"FormSalinSPT", kCopy},
    {"FormSimulasiEntryAngsuran", kTerm},
    {"FormSimulasiSetoranPajakv2", kPay},
    {"formindeks", kRef},
    {"formjalan", kRef},
    {"formkawasan", kRef},
    {"formkecamatankelurahan", "two linked reference tables: the districts and their sub-districts"},
    {"formlokasi", kRef},
    {"formoperator", "the operators and their menu rights"},
    {"formpejabat", kRef},
    {"formrekening", kRef},
    {"formtargetrekening", "the yearly targets per tax account, picked from the account list"},
    {"formubahstatuswp", "changes one taxpayer's status"},
    {"fpendaftaran", "taxpayer registration: writes the taxpayer, not a tax record"},
};

// Returns the first match in table order, or an empty string when the window stands on none; the
// test relies on that empty result.
QString skeletonOf(QWidget *window)
{
    for (const SkeletonKind &skeleton : kSkeletons)
        if (skeleton.standsOn(window))
            return QString::fromLatin1(skeleton.name);
    return {};
}

// The skeletons a window holds among its children (for the failure message).
QStringList heldBy(QWidget *window)
{
    QStringList held;
    for (const SkeletonKind &skeleton : kSkeletons)
        if (skeleton.holds(window))
            held << QString::fromLatin1(skeleton.name);
    return held;
}

} // namespace

class WindowCensus : public AllWindowsTest {};
INSTANTIATE_ON_ENGINES(WindowCensus);

TEST_P(WindowCensus, EveryWindowStandsOnASkeletonOrIsListedAlone)
{
    QStringList alone;
    QHash<QString, QStringList> held;
    // Windows are built but not shown, and each is destroyed at the end of its pass. What it holds
    // must therefore be noted here as text, for the messages written after the loop.
    for (const QString &name : window_factory::names()) {
        const std::unique_ptr<QWidget> window(window_factory::make(name));
        ASSERT_TRUE(window) << name.toStdString();
        if (skeletonOf(window.get()).isEmpty()) {
            alone << name;
            held.insert(name, heldBy(window.get()));
        }
    }
    QStringList listed;
    for (const StandAlone &entry : kStandAlone)
        listed << QString::fromLatin1(entry.window);
    // EXPECT rather than ASSERT, so one run reports every unlisted window. A window with a
    // SearchForm among its children adds " (it only holds SearchForm)" to its message.
    for (const QString &name : alone)
        EXPECT_TRUE(listed.contains(name))
            << name.toStdString() << " stands on no skeleton and is not listed alone"
            << (held[name].isEmpty() ? std::string()
                                     : " (it only holds " + held[name].join(QStringLiteral(", ")).toStdString() + ")");
    // The reverse check. A listed name is missing from alone either because its window matched a
    // skeleton or because the factory does not name it; has() tells the two apart in the message.
    for (const QString &name : listed)
        EXPECT_TRUE(alone.contains(name)) << name.toStdString() << " is listed alone but "
                                          << (window_factory::has(name) ? "stands on a skeleton" : "is not registered");
}
