#pragma once
#include "guarantees/guarantee_records.h"
#include "guarantees/rental_entry_settings.h"
#include "guarantees/rental_records.h"
#include "ui/tax_entry_window.h"

#include <QSqlRecord>

#include <optional>

class DateBox;
class NumberBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The rental of a municipal site, made from the advertising record of the
// same key: "  &Proses  >>" loads the record and starts a new rental or
// offers to change the stored one, "Hitung" shows the rent and "&Simpan"
// stores the figures on screen with the rent they give, with the audit row
// in one transaction. Once the counter took the rent, it no longer changes.
class RentalEntryWindow : public TaxEntryWindow {
    Q_OBJECT
public:
    explicit RentalEntryWindow(const RentalEntrySettings &settings, QWidget *parent = nullptr);

private:
    // building the controls (rental_entry_window_build.cpp)
    void build();
    QGroupBox *buildInput();

    bool byDay() const;
    void process() override;
    void startNew(const QSqlRecord &advertising);
    void offerChange(const QSqlRecord &rental);
    void showFigures(const QSqlRecord &record, const Decimal &basePrice);

    // The figures on screen; none after a message naming the wrong one
    // (without it when `quiet`).
    std::optional<RentalFigures> shownFigures(bool quiet = false);
    void compute();
    // The rent shown follows every committed change of a figure.
    void refreshRent();
    void save() override;
    void printAssessment();

    void clearFigures() override;
    void showGroups(bool shown) override;
    bool isArmed() const override { return source_.has_value(); }
    void disarm() override;

    RentalEntrySettings settings_;
    // The row the rent is computed on: the stored rental, or the advertising
    // record a new rental is made from.
    std::optional<QSqlRecord> source_;
    bool isNew_ = false;

    Dataset *rental_ = nullptr; // ZQsewaaset: in insert or edit while the rental is entered
    QLineEdit *location_ = nullptr;
    QGroupBox *input_ = nullptr;
    DateBox *rentDate_ = nullptr;
    NumberBox *basePrice_ = nullptr;
    QLineEdit *length_ = nullptr;
    QLineEdit *width_ = nullptr;
    QLineEdit *units_ = nullptr;
    QLineEdit *days_ = nullptr;
    QComboBox *indexS_ = nullptr;
    QComboBox *indexK_ = nullptr;
    QLineEdit *reduction_ = nullptr;
    NumberBox *rent_ = nullptr;
    QPushButton *compute_ = nullptr;
    QPushButton *print_ = nullptr;
};
