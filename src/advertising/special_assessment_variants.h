#pragma once
#include "advertising/special_assessment_window.h"

// The special supplementary assessment windows: the special assessment
// window with the settings of each kind of advertising.

class TFormpenetapankhususreklame : public SpecialAssessmentWindow {
    Q_OBJECT
public:
    explicit TFormpenetapankhususreklame(QWidget *parent = nullptr);
};

// Permanent advertising: yearly records, letter "cetakskpdreklamekhusus".
const SpecialAssessmentSettings &permanentSpecialAssessmentSettings();
