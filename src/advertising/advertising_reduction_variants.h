#pragma once
#include "advertising/advertising_reduction_window.h"

// The reduction windows of advertising tax: the reduction window with the
// settings of each kind of advertising and tariff rule.

class TFormpendataankeringananreklame : public AdvertisingReductionWindow {
    Q_OBJECT
public:
    explicit TFormpendataankeringananreklame(QWidget *parent = nullptr);
};

class TFormpendataankeringananreklame2016 : public AdvertisingReductionWindow {
    Q_OBJECT
public:
    explicit TFormpendataankeringananreklame2016(QWidget *parent = nullptr);
};

class TFormpendataankeringananreklameInsidentil : public AdvertisingReductionWindow {
    Q_OBJECT
public:
    explicit TFormpendataankeringananreklameInsidentil(QWidget *parent = nullptr);
};

class TFormpendataankeringananreklameInsidentil2016 : public AdvertisingReductionWindow {
    Q_OBJECT
public:
    explicit TFormpendataankeringananreklameInsidentil2016(QWidget *parent = nullptr);
};

// Permanent advertising under the older rule: no contract-value floor, a
// "2016" record refused, a key without a record started new.
const AdvertisingReductionSettings &permanentReductionSettings();
// Permanent advertising under the 2016 rule: only "2016" records.
const AdvertisingReductionSettings &permanentReduction2016Settings();
// Incidental advertising under the older rule: placed by street, no
// contract value, any stamp; each daily record keeps its own history row.
const AdvertisingReductionSettings &incidentalReductionSettings();
// Incidental advertising under the 2016 rule: only "2016" records, no history.
const AdvertisingReductionSettings &incidentalReduction2016Settings();
