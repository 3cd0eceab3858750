#pragma once

class QWidget;

// Opens the taxpayer registration for a new taxpayer of the land and building
// acquisition duty; other subsystems reach the register window only so.
void openRegistrationForNewAcquisitionDutyTaxpayer(QWidget *opener);
