#pragma once
#include <QString>

// The assessment mode or advertising kind letter of a search in the words the
// assessment prints show as CARA: "U" gives "Udara / Official Assesment", "B"
// "Berjalan / ...", "I" "Insidentil / ...", "T" "Tetap / ...", in either case;
// any other text gives an empty text.
QString caraInWords(const QString &letter);
