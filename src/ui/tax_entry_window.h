#pragma once
#include "ui/entry_panels.h"

#include <QList>
#include <QWidget>

#include <functional>

class Dataset;
class FieldLink;
class NumberBox;

// How the save of a tax record ended.
enum class RecordSaveResult {
    Saved,
    Locked,    // assessed or paid meanwhile: the record stays unsaved
    Duplicate, // another workstation created the record of this key first
};

// The skeleton every tax-record entry window is made of. The operator names a
// taxpayer and a period and presses Processing; the window checks the
// taxpayer, loads the period's record or starts a new one, computes as the
// figures are typed, saves with the re-checks in the save's transaction and
// resets for the next record. A window composes its panels (frame, search,
// taxpayer, dates and its own), fills in the steps it differs in, and leaves
// the wiring, the button's editing state, the opening defaults and the reset
// to the skeleton, so every entry window behaves the same in these.
class TaxEntryWindow : public QWidget {
    Q_OBJECT
public:
    Dataset *Zqtabbdu() const { return zqtabbdu_; }

protected:
    TaxEntryWindow(const QString &windowName, const QString &caption, QWidget *parent);

    // Called by the window's constructor once its panels are built: Processing,
    // the save-or-new button and the close button run guarded, the save button
    // follows the state of `record` (the record being entered) and Enter moves
    // on to the next box.
    void wireSkeleton(Dataset *record);

    // ---- the steps a window fills in
    virtual void process() = 0;
    virtual void save() = 0;
    // A record is loaded or started: its key fields stay as Processing found them.
    virtual bool isArmed() const = 0;
    virtual void disarm() = 0;
    // The period the search fields show on opening (default: the server's month).
    virtual QDate openingPeriod(const QDate &today) const;
    // "&Baru": the window is reset and an empty record put in insert state.
    virtual void newRecord();
    // Opens the record dataset on no rows, so that a new row can be inserted;
    // false when the window starts its records from Processing only.
    virtual bool openEmptyRecord() { return false; }
    virtual void resetWindow();
    // The figures the window shows besides the record's own columns.
    virtual void clearFigures() {}
    // Shows the panels of a loaded record, or hides them until Processing has one.
    virtual void showGroups(bool shown) { Q_UNUSED(shown); }
    // What follows a successful save (default: the reset for the next record).
    virtual void afterSaved();
    virtual void stateChanged();

    // ---- what every window uses
    bool editing() const;
    // Shows the record's values again after a computation; a number box
    // holding what it cannot take keeps it, for the save to refuse by name.
    void refreshBoxes();
    // Refuses the first number box that does not hold a number, naming it by
    // `nameOf(field)`, and puts the cursor there.
    bool numbersValid(const std::function<QString(const QString &field)> &nameOf);
    // The search fields that make the record's key: number, year, month and,
    // unless `withDay` is false, the day.
    void setKeyFieldsEnabled(bool enabled, bool withDay = true);
    // Reports the end of a save: a saved record is followed by afterSaved()
    // and the saved notice; a record assessed or paid meanwhile is dropped; a
    // key taken meanwhile is reported and the record stays to be changed.
    void finishSave(RecordSaveResult result);
    // The search fields' period, the first of its month.
    QDate searchedPeriod() const;
    void emptyDateBoxes();

    Dataset *recordSet_ = nullptr;
    Dataset *zqdataview_;
    Dataset *zqtabbdu_;
    QList<FieldLink *> links_;
    QList<NumberBox *> numbers_;

    EntryFrame frame_;
    SearchPanel search_;
    TaxpayerPanel taxpayer_;
    DatesPanel dates_;

private:
    void processTyped();
    void saveOrNew();
    void setOpeningDefaults();
};
