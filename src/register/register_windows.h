#pragma once

// Registers the windows of the reference data and the taxpayer register with
// the window factory.
void registerRegisterWindows();
