/*
 * Gives each pairing of advertising kind and tariff rule a window class of its own. The classes
 * add no state or behaviour: each constructor hands its fixed settings to AdvertisingEntryWindow,
 * which does all the work.
 */
#pragma once
#include "advertising/advertising_window.h"

// The advertising entry windows: the advertising window with the settings of
// each kind of advertising and tariff rule.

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

class TFormpendataanreklameInsidentil : public AdvertisingEntryWindow {
    Q_OBJECT
public:
    explicit TFormpendataanreklameInsidentil(QWidget *parent = nullptr);
};

// Differs from the class above in its rate table, its excluded account types and the kinds
// proposed by the account.
class TFormpendataanreklameInsidentil2016 : public AdvertisingEntryWindow {
    Q_OBJECT
public:
    explicit TFormpendataanreklameInsidentil2016(QWidget *parent = nullptr);
};

class TFormpendataanreklameLainlain : public AdvertisingEntryWindow {
    Q_OBJECT
public:
    explicit TFormpendataanreklameLainlain(QWidget *parent = nullptr);
};

// Reads the newer rate table and stamps its records, but offers no tariff or position kind.
class TFormpendataanreklameLainlain2016 : public AdvertisingEntryWindow {
    Q_OBJECT
public:
    explicit TFormpendataanreklameLainlain2016(QWidget *parent = nullptr);
};

class TFormpendataanreklamesemipermanen2016 : public AdvertisingEntryWindow {
    Q_OBJECT
public:
    explicit TFormpendataanreklamesemipermanen2016(QWidget *parent = nullptr);
};
