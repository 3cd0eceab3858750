/*
 * Keeps one table of Indonesian button texts and serves it two ways: buttonText() searches by
 * button, the installed translator by Qt's English source text.
 */
#include "ui/button_texts.h"

#include <QApplication>
#include <QHash>
#include <QTranslator>

namespace {

struct ButtonText {
    QMessageBox::StandardButton button;
    // Compared byte for byte, ampersand included: "&Yes" finds "&Ya", while "Yes" finds nothing.
    const char *english; // as Qt names the button
    const char *indonesian;
};

const ButtonText kTexts[] = {
    {QMessageBox::Ok, "OK", "OK"},
    {QMessageBox::Save, "Save", "Simpan"},
    {QMessageBox::SaveAll, "Save All", "Simpan Semua"},
    {QMessageBox::Open, "Open", "Buka"},
    {QMessageBox::Yes, "&Yes", "&Ya"},
    {QMessageBox::YesToAll, "Yes to &All", "Ya untuk &Semua"},
    {QMessageBox::No, "&No", "&Tidak"},
    {QMessageBox::NoToAll, "N&o to All", "T&idak untuk Semua"},
    {QMessageBox::Abort, "Abort", "Hentikan"},
    {QMessageBox::Retry, "Retry", "Ulangi"},
    {QMessageBox::Ignore, "Ignore", "Abaikan"},
    {QMessageBox::Close, "Close", "Tutup"},
    {QMessageBox::Cancel, "Cancel", "Batal"},
    {QMessageBox::Discard, "Discard", "Buang"},
    {QMessageBox::Help, "Help", "Bantuan"},
    {QMessageBox::Apply, "Apply", "Terapkan"},
    {QMessageBox::Reset, "Reset", "Atur Ulang"},
    {QMessageBox::RestoreDefaults, "Restore Defaults", "Kembalikan Bawaan"},
};

// Qt asks its translators for the standard buttons' texts in this context.
class ButtonTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    // No translation file is loaded, so the base class would answer true and installTranslator()
    // would report failure.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string makes Qt ask the next translator and finally fall back to the source text,
        // so other contexts keep their wording.
        if (qstrcmp(context, "QPlatformTheme") != 0 && qstrcmp(context, "QDialogButtonBox") != 0)
            return QString();
        for (const ButtonText &t : kTexts)
            if (qstrcmp(sourceText, t.english) == 0)
                return QString::fromUtf8(t.indonesian);
        return QString();
    }
};

} // namespace

QString buttonText(QMessageBox::StandardButton button)
{
    for (const ButtonText &t : kTexts)
        if (t.button == button)
            return QString::fromUtf8(t.indonesian);
    // A button outside the table, such as NoButton, gives a null string.
    return QString();
}

void installButtonTexts(QApplication &app)
{
    // Installing does not transfer ownership; the parent `app` deletes the translator.
    QCoreApplication::installTranslator(new ButtonTranslator(&app));
}
