/*
 * Looks the letter up in a small fixed table, comparing the whole text without regard to case: "t"
 * finds the "T" row, while "TU" finds none.
 */
#include "assessment/cara_words.h"

QString caraInWords(const QString &letter)
{
    static const struct {
        const char *letter;
        const char *words;
    } kWords[] = {
        {"U", "Udara / Official Assesment"},
        {"B", "Berjalan / Official Assesment"},
        {"I", "Insidentil / Official Assesment"},
        {"T", "Tetap / Official Assesment"},
    };
    for (const auto &entry : kWords)
        if (letter.compare(QLatin1String(entry.letter), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.words);
    return QString();
}
