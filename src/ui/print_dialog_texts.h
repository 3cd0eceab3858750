#pragma once

class QApplication;

// Qt's print dialog, its printer properties and page set-up, in Indonesian
// ("Cetak", "Halaman dari", ...); its standard buttons come from
// button_texts.h. Gives the dialogs made afterwards these texts.
void installPrintDialogTexts(QApplication &app);
