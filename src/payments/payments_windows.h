#pragma once

// Registers the windows of the payments with the window factory.
void registerPaymentsWindows();
