#pragma once
#include <QMessageBox>
#include <QString>

class QApplication;

// The texts of the standard dialog buttons in Indonesian ("Ya", "Tidak",
// "OK", "Batal", ...), for the program's message boxes and for Qt's own
// dialogs (file, print, colour).
QString buttonText(QMessageBox::StandardButton button);
// Gives the standard buttons of every dialog made afterwards these texts.
void installButtonTexts(QApplication &app);
