#pragma once
#include "advertising/advertising_window.h"

#include <QList>

#include <functional>

// The windows that change an advertising record after it was entered (the
// reductions and the special assessments): the advertising entry window
// whose Processing opens an unpaid record (an assessed one too) for change
// with its object fields read-only, or shows a paid record and refuses it.
// After a refusal nothing can be saved until the next Processing. Each
// window prepares and writes its own history row.
class AdvertisingChangeWindow : public AdvertisingEntryWindow {
    Q_OBJECT
protected:
    AdvertisingChangeWindow(const AdvertisingWindowSettings &settings, QWidget *parent);

    // ---- what each window adds
    // The unpaid record Processing found is in edit: prepare its history row
    // and show it.
    virtual void openForChange() = 0;
    // A paid record has been shown and refused.
    virtual void paidRefused() {}
    // Gives up the history row being prepared and empties its boxes.
    virtual void dropHistory() = 0;
    // Not empty: a key without a record is refused with this message instead
    // of starting a new record.
    virtual QString newRecordRefusal() const { return {}; }
    // The inputs that stay open on a record opened for change.
    virtual QList<QWidget *> changeInputs() const = 0;

    void refuse(const QString &message);
    // A save found the record paid or its history taken meanwhile: the
    // record is read again and refused.
    void refuseMeanwhile(const QString &message);
    // A record is open for change (the refusal is shown when not).
    bool readyToSave();
    // Runs the save's transaction; when the database fails its message is
    // shown, both rows stay in editing with what was typed, and false is
    // returned.
    bool writes(const std::function<void()> &transaction);
    // Shows the history row's amounts.
    virtual void showHistory() = 0;

    void process() override;
    void askToChange() override;
    bool inputsAccepted() override;
    void disarm() override;
    void stateChanged() override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool refused_ = false;
    // An existing record has been opened here: from then on the object
    // fields stay read-only, also for a record started new.
    bool objectsLocked_ = false;
};
