#pragma once
#include <QWidget>

// "Form Entry Kekurangan Setoran BKP": the menu entry "Entry Kekurangan
// Setoran BKP" opens it; it shows its layout and does nothing else.
class TFormEntryKekuranganSetoranBKP : public QWidget {
    Q_OBJECT
public:
    explicit TFormEntryKekuranganSetoranBKP(QWidget *parent = nullptr);
};
