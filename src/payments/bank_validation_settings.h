#pragma once
#include "payments/slip_validation.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// A station of another ledger than the tax receipts (the guarantee slips):
// it finds, validates and prints its own slips through the same window.
struct OwnSlipStation {
    std::function<SlipLookup(const QSqlDatabase &db, const SlipSearch &search)> lookUp;
    // Stamps and books the slip in one transaction; nothing when another
    // workstation validated it first.
    std::function<std::optional<SlipBooking>(const QSqlDatabase &db, qint64 slipId, const QString &operatorName,
                                             const QDateTime &serverTime)>
        validate;
    // Fills the report rows and header of the receipt of a validated slip.
    std::function<void(qint64 slipId, const Decimal &received, const QString &accountName, const QDate &serverDay)>
        prepareReceipt;
    QString receiptTemplate;
};

// What makes one bank teller's station differ from another. The station for
// today's slips is the first configuration; the older station and the
// station for penalty-only slips are the same window with other settings.
struct BankValidationSettings {
    QString windowName;
    QString caption;
    SlipSearchRules search;
    // The kind is typed as a letter ("edtnmsu": empty, T, K, A) or chosen
    // from the list "cxComboBox1".
    // None: the station's slips are of one kind, named by `kindWord`.
    enum class KindEntry { Letter, List, None } kindEntry = KindEntry::Letter;
    QString kindWord;
    QStringList kindChoices = {QStringLiteral("SPTPD"), QStringLiteral("SKPD"), QStringLiteral("STPD"),
                               QStringLiteral("SKPDKB"), QStringLiteral("SKPD-A ")};
    // The teller types the account; otherwise the slip's own account is shown.
    bool accountTyped = true;
    // The typed account names its PAD, PJK, item and sub-item ("4-1-4-23-0");
    // otherwise PAD and PJK are 1 and only the item and sub-item are typed.
    bool accountInFourParts = false;
    int subKindDigits = 3; // JEN in the account field
    QString yearCaption = QStringLiteral("Masa Pajak");
    QString notFound;          // no slip for what was typed
    bool receiptButton = true; // "&Cetak Kartu", for operators who may reprint
    QString alreadyBooked;     // the slip was validated before (default: the ledger's wording)
    QString severalFound;      // several slips fit what was typed: the teller narrows the search
    QString nothingToBook;     // the slip carries no amount
    // The save asks before it validates; otherwise "Validasi  (Y/T)" decides:
    // empty cancels, "Y" validates.
    bool asksBeforeSaving = true;
    // The captions of the slip's amounts; an empty one hides its row.
    QString interestCaption = QStringLiteral("Bunga");
    QString penaltyCaption = QStringLiteral("Denda");
    QString taxCaption = QStringLiteral("Setoran Pajak");
    std::optional<OwnSlipStation> ownSlips;
};

// A new station window of these settings, for subsystems that configure one
// without its widget class. The settings must outlive the window.
QWidget *newBankValidationWindow(const BankValidationSettings &settings);

const BankValidationSettings &bankValidationSettings();        // FormEntrySetoranBankBPDmanual
const BankValidationSettings &olderBankValidationSettings();   // FormEntrySetoranBankBPDlama
const BankValidationSettings &penaltyOnlyValidationSettings(); // FormEntrySetoranKhususDendaBankBPDmanual
