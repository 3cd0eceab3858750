/*
 * Builds a window that holds only a bold heading, kept at the top by the stretch below it.
 */
#include "shell/dispatch_kekurangan_setoran.h"

#include <QLabel>
#include <QVBoxLayout>

TFormEntryKekuranganSetoranBKP::TFormEntryKekuranganSetoranBKP(QWidget *parent)
    : QWidget(parent)
{
    // The same name under which installDispatch registers the window; the two have to stay equal.
    setObjectName(QStringLiteral("FormEntryKekuranganSetoranBKP"));
    setWindowTitle(QStringLiteral("Form Entry Kekurangan Setoran BKP"));
    auto *heading = new QLabel(QStringLiteral("Entry Kekurangan Setoran BKP"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(14);
    heading->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addStretch();
}
