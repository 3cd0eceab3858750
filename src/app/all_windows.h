#pragma once

// Registers every working window of every subsystem with the window factory;
// called once at start (and by the tests that check all windows).
void registerAllWindows();
