#pragma once

class QApplication;

// Masked boxes (account, taxpayer and object numbers) take what is typed
// digit by digit from the left: a digit goes into the next free place of the
// mask, never onto a fixed character of it that happens to be the same digit.
// From an empty mask typing starts at its first place. A box entered by Tab
// or Enter is typed from its first blank place, and so is one entered by a
// click on the blank part of the mask; a click on a typed character stays
// there to mend it. Installed once on the application, for every text box
// with an input mask.
void installMaskTyping(QApplication &app);
