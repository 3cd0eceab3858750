#pragma once
#include "advertising/advertising_window.h"

// The permanent advertising windows: the advertising window with the
// settings of each tariff rule.

class TFormpendataanreklame : public AdvertisingEntryWindow {
    Q_OBJECT
public:
    explicit TFormpendataanreklame(QWidget *parent = nullptr);
};

class TFormpendataanreklame2016 : public AdvertisingEntryWindow {
    Q_OBJECT
public:
    explicit TFormpendataanreklame2016(QWidget *parent = nullptr);
};
