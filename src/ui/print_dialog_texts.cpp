/*
 * Supplies Indonesian wording for Qt's own print and page setup dialogs through a translator
 * backed by a fixed table instead of a loaded translation file. Once installed, the translator is
 * asked by Qt whenever a text is looked up, with the context and the English source text. A pair
 * found in the table gives its Indonesian text; any other pair gives a null string, so Qt goes on
 * to the other installed translators and at last to the English source. The table is constant and
 * the translator keeps no state of its own, so a lookup depends on its arguments alone.
 */
#include "ui/print_dialog_texts.h"

#include <QApplication>
#include <QTranslator>

namespace {

// One table row: context and english together form the key, and indonesian is the result. Markers
// in the key must survive in the translation: %1 is filled in by Qt after the lookup, so a row
// that dropped it would lose the file name, and & marks the shortcut letter of a button or label.
struct PrintText {
    // The context is the name of the Qt class that asks, so the same English word can be worded
    // differently per class. It also sets the reach of a row: the QTabBar rows apply to tab bars
    // anywhere in the program, not just to those in the print dialogs.
    const char *context; // as Qt asks
    // Compared byte for byte, so case, punctuation, line breaks and & all count: "Copies" and
    // "Copies:" need separate rows, as do "Print" and "&Print". A row whose text differs from Qt's
    // source string never matches, and the dialog shows English there without any error.
    const char *english;
    const char *indonesian;
};

// clang-format off
const PrintText kTexts[] = {
    {"QPrintDialog", "Print", "Cetak"},
    {"QPrintDialog", "&Print", "&Cetak"},
    {"QPrintDialog", "&Options >>", "&Pilihan >>"},
    {"QPrintDialog", "&Options <<", "&Pilihan <<"},
    {"QPrintDialog", "All Pages", "Semua Halaman"},
    {"QPrintDialog", "Odd Pages", "Halaman Ganjil"},
    {"QPrintDialog", "Even Pages", "Halaman Genap"},
    {"QPrintDialog", "Print to File (PDF)", "Cetak ke File (PDF)"},
    {"QPrintDialog", "Local file", "File di komputer ini"},
    {"QPrintDialog", "Write PDF file", "Tulis file PDF"},
    {"QPrintDialog", "Print To File ...", "Cetak ke File ..."},
    {"QPrintDialog", "File exists", "File sudah ada"},
    {"QPrintDialog", "<qt>Do you want to overwrite it?</qt>", "<qt>Timpa file itu?</qt>"},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "File %1 sudah ada.\nTimpa file itu?"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "%1 adalah folder.\nPilih nama file lain."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "File %1 tidak dapat ditulis.\nPilih nama file lain."},
    {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.",
     "Halaman awal tidak boleh lebih besar dari halaman akhir."},
    {"QPrintDialog", "Left to Right, Top to Bottom", "Kiri ke Kanan, Atas ke Bawah"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "Kiri ke Kanan, Bawah ke Atas"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "Kanan ke Kiri, Bawah ke Atas"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "Kanan ke Kiri, Atas ke Bawah"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "Bawah ke Atas, Kiri ke Kanan"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "Bawah ke Atas, Kanan ke Kiri"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "Atas ke Bawah, Kiri ke Kanan"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "Atas ke Bawah, Kanan ke Kiri"},
    {"QPrintWidget", "Printer", "Printer"},
    {"QPrintWidget", "&Name:", "&Nama:"},
    {"QPrintWidget", "P&roperties", "P&roperti"},
    {"QPrintWidget", "Location:", "Lokasi:"},
    {"QPrintWidget", "Preview", "Pratinjau"},
    {"QPrintWidget", "Type:", "Jenis:"},
    {"QPrintWidget", "Output &file:", "&File hasil:"},
    {"QPrintSettingsOutput", "Print range", "Halaman yang dicetak"},
    {"QPrintSettingsOutput", "Print all", "Semua"},
    {"QPrintSettingsOutput", "Pages from", "Halaman dari"},
    {"QPrintSettingsOutput", "to", "sampai"},
    {"QPrintSettingsOutput", "Pages", "Halaman"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Tulis halaman atau rentang halaman, dipisah koma; rentang ditulis dua angka dipisah tanda minus. "
     "Misalnya 3,5-7,9 mencetak halaman 3, 5, 6, 7 dan 9."},
    {"QPrintSettingsOutput", "Current Page", "Halaman Ini"},
    {"QPrintSettingsOutput", "Selection", "Yang Dipilih"},
    {"QPrintSettingsOutput", "Page Set:", "Kelompok halaman:"},
    {"QPrintSettingsOutput", "Output Settings", "Pengaturan Hasil"},
    {"QPrintSettingsOutput", "Copies:", "Rangkap:"},
    {"QPrintSettingsOutput", "Collate", "Susun per rangkap"},
    {"QPrintSettingsOutput", "Reverse", "Urutan terbalik"},
    {"QPrintSettingsOutput", "Copies", "Rangkap"},
    {"QPrintSettingsOutput", "Color Mode", "Warna"},
    {"QPrintSettingsOutput", "Color", "Berwarna"},
    {"QPrintSettingsOutput", "Grayscale", "Hitam putih"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Cetak Bolak-balik"},
    {"QPrintSettingsOutput", "Off", "Tidak"},
    {"QPrintSettingsOutput", "Long side binding", "Jilid di sisi panjang"},
    {"QPrintSettingsOutput", "Short side binding", "Jilid di sisi pendek"},
    {"QPrintSettingsOutput", "Options", "Pilihan"},
    {"QPrintPropertiesDialog", "Printer Properties", "Properti Printer"},
    {"QPrintPropertiesDialog", "Job Options", "Pilihan Pencetakan"},
    {"QPrintPropertiesWidget", "Page", "Halaman"},
    {"QPrintPropertiesWidget", "Advanced", "Lanjutan"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Beberapa pilihan saling bertentangan. Perbaiki dulu."},
    {"QPageSetupWidget", "Paper", "Kertas"},
    {"QPageSetupWidget", "Page size:", "Ukuran kertas:"},
    {"QPageSetupWidget", "Width:", "Lebar:"},
    {"QPageSetupWidget", "Height:", "Tinggi:"},
    {"QPageSetupWidget", "Paper source:", "Sumber kertas:"},
    {"QPageSetupWidget", "Orientation", "Arah Kertas"},
    {"QPageSetupWidget", "Portrait", "Tegak"},
    {"QPageSetupWidget", "Landscape", "Mendatar"},
    {"QPageSetupWidget", "Reverse landscape", "Mendatar terbalik"},
    {"QPageSetupWidget", "Reverse portrait", "Tegak terbalik"},
    {"QPageSetupWidget", "Margins", "Margin"},
    {"QPageSetupWidget", "top margin", "margin atas"},
    {"QPageSetupWidget", "left margin", "margin kiri"},
    {"QPageSetupWidget", "right margin", "margin kanan"},
    {"QPageSetupWidget", "bottom margin", "margin bawah"},
    {"QPageSetupWidget", "Page Layout", "Tata Letak Halaman"},
    {"QPageSetupWidget", "Page order:", "Urutan halaman:"},
    {"QPageSetupWidget", "Pages per sheet:", "Halaman per lembar:"},
    {"QPageSetupWidget", "Millimeters (mm)", "Milimeter (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Inci (in)"},
    {"QPageSetupWidget", "Points (pt)", "Poin (pt)"},
    {"QPageSetupWidget", "Custom", "Ukuran lain"},
    {"QTabBar", "Scroll Left", "Geser ke kiri"},
    {"QTabBar", "Scroll Right", "Geser ke kanan"},
};
// clang-format on

class PrintDialogTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    // QTranslator counts as empty until a translation file is loaded, and none is loaded here. For
    // an empty translator installTranslator() returns false and sends no LanguageChange event, so
    // this override is what makes it count as a filled one.
    bool isEmpty() const override { return false; }
    // The disambiguation and the plural count are left unnamed because no row depends on them: a
    // context and source text give the same wording whatever the other two arguments are.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Either pointer may be null in a lookup; no row has a null key, so such a call cannot
        // match.
        if (!context || !sourceText)
            return QString();
        // A linear scan in which the first matching row wins, so a second row with the same
        // context and English text would have no effect. ("QPrintWidget", "Printer") is found,
        // while ("QPrintDialog", "Printer") runs through the whole table and finds nothing.
        for (const PrintText &t : kTexts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(sourceText, t.english) == 0)
                return QString::fromUtf8(t.indonesian);
        // A null string means "no translation here"; an empty but non-null one would count as a
        // translation and blank the text.
        return QString();
    }
};

} // namespace

void installPrintDialogTexts(QApplication &app)
{
    // Qt does not take ownership of an installed translator, so the application as parent keeps it
    // alive for as long as lookups can reach it and deletes it at the end. Translators are asked
    // from the latest installed to the earliest, so one installed after this can override its
    // rows.
    QCoreApplication::installTranslator(new PrintDialogTranslator(&app));
}
