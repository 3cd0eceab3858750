#pragma once

class QApplication;

// Masked boxes (account, taxpayer and object numbers) take what is typed
// digit by digit from the left: a digit goes into the next free place of the
// mask, never onto a fixed character of it that happens to be the same digit.
// From an empty mask typing starts at its first place. Installed once on the
// application, for every text box with an input mask.
void installMaskTyping(QApplication &app);
