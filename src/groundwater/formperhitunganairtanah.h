#pragma once
#include "groundwater/groundwater_window.h"

// The groundwater entry by volume bands "Perhitungan Pajak".
class Tformperhitunganairtanah : public GroundwaterEntryWindow {
    Q_OBJECT
public:
    explicit Tformperhitunganairtanah(QWidget *parent = nullptr)
        : GroundwaterEntryWindow(groundwaterEntrySettings(), parent)
    {
    }
};

// The groundwater entry by a typed acquisition value "Pajak Air Tanah 2017".
class Tformperhitunganairtanah2017 : public GroundwaterEntryWindow {
    Q_OBJECT
public:
    explicit Tformperhitunganairtanah2017(QWidget *parent = nullptr)
        : GroundwaterEntryWindow(groundwaterAcquisitionValueSettings(), parent)
    {
    }
};

// The reduction of a groundwater record "Perhitungan Keringanan Pajak Air Tanah".
class TformperhitunganairtanahKeringanan : public GroundwaterEntryWindow {
    Q_OBJECT
public:
    explicit TformperhitunganairtanahKeringanan(QWidget *parent = nullptr)
        : GroundwaterEntryWindow(groundwaterReductionSettings(), parent)
    {
    }
};

// The groundwater reminder placeholders "Pendataan Teguran Air Tanah".
class Tformpendataanteguranairtanah : public GroundwaterEntryWindow {
    Q_OBJECT
public:
    explicit Tformpendataanteguranairtanah(QWidget *parent = nullptr)
        : GroundwaterEntryWindow(groundwaterReminderSettings(), parent)
    {
    }
};
