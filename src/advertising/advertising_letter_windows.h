#pragma once

// Registers the permit reprint and the permit-expiry notice list with the
// window factory.
void registerAdvertisingLetterWindows();
