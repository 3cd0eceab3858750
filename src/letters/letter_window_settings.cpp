#include "letters/letter_window_settings.h"

const LetterWindowSettings &underpaymentLetterSettings()
{
    static const LetterWindowSettings settings{
        .windowName = QStringLiteral("FormEntrySKPDKBPajak"),
        .caption = QStringLiteral("Form Entry SKPDKB Pajak"),
        .kind = LetterKind::Underpayment,
        .groupTitle = QStringLiteral("Pemeriksaan Pajak"),
    };
    return settings;
}
