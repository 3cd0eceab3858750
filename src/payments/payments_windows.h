#pragma once

// Registers the payment windows with the window factory.
void registerPaymentsWindows();
