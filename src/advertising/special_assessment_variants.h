#pragma once
#include "advertising/special_assessment_window.h"

// The special supplementary assessment windows: the special assessment
// window with the settings of each kind of advertising.

class TFormpenetapankhususreklame : public SpecialAssessmentWindow {
    Q_OBJECT
public:
    explicit TFormpenetapankhususreklame(QWidget *parent = nullptr);
};

class TFormpenetapankhususreklameInsidentil : public SpecialAssessmentWindow {
    Q_OBJECT
public:
    explicit TFormpenetapankhususreklameInsidentil(QWidget *parent = nullptr);
};

// Permanent advertising: yearly records, letter "cetakskpdreklamekhusus".
const SpecialAssessmentSettings &permanentSpecialAssessmentSettings();
// Incidental advertising: daily records, letter "cetakskpdreklameinsidentilkhusus".
const SpecialAssessmentSettings &incidentalSpecialAssessmentSettings();
