/*
 * Derives the settings of the two special assessment windows from those of the ordinary
 * advertising windows and changes only what differs. Each settings object is built once, on the
 * first call, and lives until the program ends, so the references handed to the windows stay
 * valid.
 */
#include "advertising/special_assessment_variants.h"

#include "advertising/advertising_variants.h"

const SpecialAssessmentSettings &permanentSpecialAssessmentSettings()
{
    static const SpecialAssessmentSettings settings = [] {
        SpecialAssessmentSettings s;
        // The changes below are made on a copy, so the ordinary window keeps its own name, caption
        // and rule.
        s.window = permanentAdvertisingSettings();
        s.window.windowName = QStringLiteral("Formpenetapankhususreklame");
        s.window.caption = QStringLiteral("Form Pendataan Keringanan Reklame");
        // Switched off for permanent advertising only; the incidental settings keep the value they
        // start from.
        s.window.rule.contractFloor = false;
        s.letterTemplate = QStringLiteral("cetakskpdreklamekhusus.fr3");
        return s;
    }();
    return settings;
}

const SpecialAssessmentSettings &incidentalSpecialAssessmentSettings()
{
    static const SpecialAssessmentSettings settings = [] {
        SpecialAssessmentSettings s;
        s.window = incidentalAdvertisingSettings();
        s.window.windowName = QStringLiteral("FormpenetapankhususreklameInsidentil");
        // The flag goes into the tax computation and also keeps the letter button off for a paid
        // record.
        s.incidental = true;
        s.letterTemplate = QStringLiteral("cetakskpdreklameinsidentilkhusus.fr3");
        return s;
    }();
    return settings;
}

TFormpenetapankhususreklame::TFormpenetapankhususreklame(QWidget *parent)
    : SpecialAssessmentWindow(permanentSpecialAssessmentSettings(), parent)
{
}

TFormpenetapankhususreklameInsidentil::TFormpenetapankhususreklameInsidentil(QWidget *parent)
    : SpecialAssessmentWindow(incidentalSpecialAssessmentSettings(), parent)
{
}
