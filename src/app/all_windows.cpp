/*
 * Gathers the registration calls of the subsystems in one place, so that the caller needs to know
 * none of them.
 */
#include "app/all_windows.h"

#include "advertising/advertising_windows.h"
#include "assessment/assessment_windows.h"
#include "corrections/corrections_windows.h"
#include "groundwater/groundwater_windows.h"
#include "guarantees/guarantee_windows.h"
#include "letters/letters_windows.h"
#include "payments/payments_windows.h"
#include "register/register_windows.h"
#include "reports/reports_windows.h"
#include "returns/returns_windows.h"
#include "shell/formoperator.h"

// A new subsystem needs both its include above and its call here. The operator window has a call
// of its own because it comes from the shell.
void registerAllWindows()
{
    registerRegisterWindows();
    registerReturnsWindows();
    registerPaymentsWindows();
    registerAssessmentWindows();
    registerGroundwaterWindows();
    registerAdvertisingWindows();
    registerLettersWindows();
    registerGuaranteeWindows();
    registerReportsWindows();
    registerCorrectionsWindows();
    registerOperatorWindow();
}
