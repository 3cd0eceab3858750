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
