#pragma once
#include "guarantees/guarantee_amounts.h"
#include "guarantees/guarantee_entry_settings.h"
#include "guarantees/guarantee_records.h"
#include "ui/tax_entry_window.h"

#include <QList>
#include <QSqlRecord>

#include <optional>

class NumberBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The dismantling guarantee of a billboard, entered on its advertising
// record: the operator names the record, "  &Proses  >>" loads it and starts
// a new guarantee or offers to change or remove the recorded one, "&Hitung"
// shows the amounts and "&Simpan" writes them, computed again from what the
// window shows at that moment, with the audit row in one transaction.
class GuaranteeEntryWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit GuaranteeEntryWindow(const GuaranteeEntrySettings &settings, QWidget *parent = nullptr);

private:
    // One kind of removal work of refjabongreklame.
    struct RemovalWork {
        QString description;
        Decimal difficulty;
        Decimal unitPrice;
    };

    // building the controls (guarantee_entry_window_build.cpp)
    void build();
    QGroupBox *buildInput();
    void loadRemovalWork();

    bool byDay() const;
    std::optional<AdvertisingObjectKey> typedKey();
    void process() override;
    void openRecord(qint64 id);
    void startNew();
    void offerChange();
    void removeRecorded();
    void showRecord();
    void removalWorkChosen();

    // The amounts of what the window shows now.
    GuaranteeAmounts computed() const;
    void compute();
    void save() override;
    void printReceipt();

    void newRecord() override;
    void clearFigures() override;
    void showGroups(bool shown) override;
    bool isArmed() const override { return record_.has_value(); }
    void disarm() override;
    QString auditText(const QString &what) const;
    Decimal recordValue(const char *column) const;

    GuaranteeEntrySettings settings_;
    std::optional<QSqlRecord> record_;
    QList<RemovalWork> removalWork_;

    Dataset *jabong_ = nullptr; // ZQjabong: the record while its guarantee is entered
    QLineEdit *location_ = nullptr;
    QGroupBox *input_ = nullptr;
    QLineEdit *number_ = nullptr;
    QComboBox *work_ = nullptr;
    QLabel *difficultyShown_ = nullptr;
    QLabel *indexShown_ = nullptr;
    NumberBox *unitPrice_ = nullptr;
    QLineEdit *area_ = nullptr;
    QLineEdit *units_ = nullptr;
    NumberBox *removal_ = nullptr;
    QCheckBox *cutPower_ = nullptr;
    NumberBox *cutOffRate_ = nullptr;
    NumberBox *cutOff_ = nullptr;
    NumberBox *total_ = nullptr;
    QPushButton *compute_ = nullptr;
    QPushButton *print_ = nullptr;
};
