#pragma once
#include "guarantees/counter_settings.h"
#include "ui/tax_entry_window.h"

#include <QList>
#include <QSqlRecord>

#include <optional>

class DateBox;
class NumberBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The counter takes what a record owes ("Validasi Jabong", "Validasi Sewa
// Aset"): "  &Proses  >>" loads the record and its slip, a record without a
// slip gets a new one, "&Simpan" writes it when "Validasi  (Y/T)" holds "Y"
// and prints the validation. The menu shows the month and day pickers for
// incidental objects, whose records are addressed by their day.
class CounterWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit CounterWindow(const CounterSettings &settings, QWidget *parent = nullptr);

private:
    void build();
    bool byDay() const;
    void process() override;
    void showSlip(const QSqlRecord &slip);
    void prepareSlip();
    void save() override;
    void printValidation();
    void reprint();

    void newRecord() override;
    void clearFigures() override;
    void showGroups(bool shown) override;
    bool isArmed() const override { return record_.has_value(); }
    void disarm() override;

    const CounterSettings &settings_;
    std::optional<QSqlRecord> record_;
    Dataset *slip_ = nullptr; // ZQJABBPD: in insert while a new slip is prepared
    QLineEdit *location_ = nullptr;
    QWidget *slipGroup_ = nullptr;
    DateBox *paidOn_ = nullptr;
    DateBox *enteredOn_ = nullptr;
    QList<NumberBox *> amounts_; // in the order of the settings' amounts
    QLineEdit *number_ = nullptr;
    QComboBox *validated_ = nullptr;
    QPushButton *print_ = nullptr;
};
