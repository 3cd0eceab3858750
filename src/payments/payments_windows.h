#pragma once

// Registers the windows of the payments subsystem with the window factory.
void registerPaymentsWindows();
