/*
 * Builds two groups of input and display boxes and ties them to the caller's dataset, returning
 * the pointers a window needs later. The boxes are made and laid out first, then the number boxes
 * are bound in one loop from a table of box and column. The letter box gets its link separately.
 */
#include "ui/reduction_panels.h"

#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

ReductionPanels buildReductionPanels(Dataset *history)
{
    ReductionPanels p;
    p.date = named(new DateBox, "dateHistkeringanan");
    p.registration = named(new NumberBox(NumberBox::Kind::Whole), "edbnoregkeringanan");
    p.registration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    p.letter = named(new QLineEdit, "edbnosuratkeringanan");
    NumberBox *formerInterest = shownMoneyBox("edbbungalama");
    auto *formerInterestLabel = new QLabel(QStringLiteral("Bunga SPT   Lama              RP  :"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tanggal Keringanan"), p.date);
    form->addRow(QStringLiteral("No Reg. Keringanan"), p.registration);
    form->addRow(QStringLiteral("No Surat Keringanan"), p.letter);
    // This row stays out of sight but is still bound below and listed in `numbers` like the
    // visible boxes. Label and box are hidden one by one because the form layout holds them as
    // separate widgets.
    form->addRow(formerInterestLabel, formerInterest);
    formerInterest->hide();
    formerInterestLabel->hide();
    p.entry = group("cxGroupBox2", QStringLiteral("Pendataan Keringanan Pajak"), form);

    NumberBox *without = shownMoneyBox("edbtanpakeringanan");
    NumberBox *reduction = shownMoneyBox("edbrpkeringanan");
    NumberBox *newInterest = shownMoneyBox("edbbungabaru");
    NumberBox *newTotal = shownMoneyBox("edbtotalbaru");
    auto *amounts = new QFormLayout;
    amounts->addRow(QStringLiteral("Tanpa Keringanan  RP  :"), without);
    amounts->addRow(QStringLiteral("Keringanan             RP  :"), reduction);
    amounts->addRow(QStringLiteral("Bunga SPT   Baru   RP  :"), newInterest);
    amounts->addRow(QStringLiteral("Total Setor Baru      RP  :"), newTotal);
    p.newAssessment = group("cxGroupBox3", QStringLiteral("Ketetapan Baru"), amounts);

    // One table decides both the binding and the order of `numbers`: registration first, new total
    // last. A box left out here would be neither bound nor listed.
    const QList<QPair<NumberBox *, const char *>> bound{
        {p.registration, "REFHISTKERINGANAN_NORING"}, {formerInterest, "REFHISTKERINGANAN_BULAMA"},
        {without, "REFHISTKERINGANAN_RPLAMA"},        {reduction, "REFHISTKERINGANAN_RPRING"},
        {newInterest, "REFHISTKERINGANAN_BUBARU"},    {newTotal, "REFHISTKERINGANAN_RPBARU"}};
    for (const auto &[box, field] : bound) {
        box->bind(history, QString::fromLatin1(field));
        p.numbers << box;
    }
    // The letter is a plain QLineEdit with no bind() of its own, so a FieldLink ties it to its
    // column.
    p.letterLink = new FieldLink(p.letter, history, QStringLiteral("REFHISTKERINGANAN_NOSURAT"));
    limitToColumnWidth(p.letter, QStringLiteral("refhistkeringanan"), QStringLiteral("REFHISTKERINGANAN_NOSURAT"));
    return p;
}
