#pragma once

// Registers the advertising windows with the window factory.
void registerAdvertisingWindows();
