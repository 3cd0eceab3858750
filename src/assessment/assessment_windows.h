#pragma once

// Registers the windows of assessment issuance with the window factory.
void registerAssessmentWindows();
