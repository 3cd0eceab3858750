/*
 * Builds the criteria panel and stores its boxes in the window's fields, which the print and the
 * kind change read later. It runs once, from the constructor, after the lookup lists exist,
 * because their boxes are placed in the grid. The boxes are created for every member, and those a
 * member does not offer are hidden, so code such as the first-show step can set them without
 * testing for null.
 */
#include "reports/control_book_window.h"

#include "reports/lookup_lists.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/tax_criteria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QLineEdit *edit(const char *name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // A length of 0 means free text: no typing limit and no fixed width. Limited boxes are made as
    // wide as four digits plus 12 pixels, so two digits fit easily.
    if (maxLength > 0) {
        limitTyping(e, maxLength); // a longer paste the period's reader refuses
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    }
    return e;
}

QDateEdit *picker(const char *name, const QString &format, QWidget *parent)
{
    auto *p = new QDateEdit(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setDisplayFormat(format);
    // print() subtracts 2000 from the picked year, so this minimum also keeps the result from
    // going below 0.
    p->setMinimumDate(QDate(2000, 1, 1)); // the records keep years from 2000
    return p;
}

} // namespace

QWidget *ControlBookWindow::buildBoxes()
{
    const bool full = book_.fullChoices;
    auto *boxes = new QWidget;
    year_ = edit(tax_criteria::kPeriodYearBox, 2, boxes);
    month_ = edit(tax_criteria::kPeriodMonthBox, 2, boxes);
    method_ = edit(tax_criteria::kMethodBox, 0, boxes);
    taxpayer_ = edit("edtnopok", 0, boxes);

    // Made without a parent: the outer layout adopts it at the end, and the lookup boxes placed in
    // it become children of the panel at that moment.
    auto *grid = new QGridLayout;
    auto *period = new QHBoxLayout;
    period->addWidget(year_);
    period->addWidget(month_);
    period->addWidget(label(full ? QStringLiteral("THN:99       BLN:07") : QStringLiteral("THN:99 "), boxes));
    period->addStretch();
    grid->addWidget(label(QStringLiteral("MASA PAJAK"), boxes), 0, 0);
    grid->addLayout(period, 0, 1);
    grid->addWidget(lookups_->kinds()->box(), 1, 1);
    grid->addWidget(lookups_->accounts()->box(), 2, 1);
    grid->addWidget(label(QStringLiteral("Kecamatan"), boxes), 3, 0);
    grid->addWidget(lookups_->districts()->box(), 3, 1);
    grid->addWidget(label(QStringLiteral("Kd Jalan"), boxes), 4, 0);
    grid->addWidget(lookups_->streets()->box(), 4, 1);
    auto *method = new QHBoxLayout;
    method->addWidget(method_);
    method->addWidget(label(QStringLiteral("S / O"), boxes));
    method->addStretch();
    grid->addWidget(label(QStringLiteral("Cara  Penetapan"), boxes), 5, 0);
    grid->addLayout(method, 5, 1);
    QLabel *taxpayerLabel = label(QStringLiteral("NPWPD"), boxes);
    grid->addWidget(taxpayerLabel, 6, 0);
    grid->addWidget(taxpayer_, 6, 1);
    grid->setColumnStretch(1, 1);
    if (!full) {
        // The element type is spelled out because the entries are of different widget classes,
        // from which the loop could not deduce a common one.
        for (QWidget *w : std::initializer_list<QWidget *>{month_, taxpayer_, taxpayerLabel})
            w->hide();
    }

    skpd_ = new QGroupBox(QStringLiteral(" Pencarian Berdasar SKPD "), boxes);
    skpd_->setObjectName(QStringLiteral("GroupBox1"));
    skpdYear_ = new QCheckBox(QStringLiteral("Tahun SKPD "), skpd_);
    skpdYear_->setObjectName(QStringLiteral("cxCheckTahun"));
    skpdMonths_ = new QCheckBox(QStringLiteral("Bulan SKPD "), skpd_);
    skpdMonths_->setObjectName(QStringLiteral("cxCheckBulan"));
    skpdYearPicker_ = picker("DateTimePicker3", QStringLiteral("yyyy"), skpd_);
    skpdMonthFrom_ = picker("DateTimePicker1", QStringLiteral("MMMM"), skpd_);
    skpdMonthTo_ = picker("DateTimePicker2", QStringLiteral("MMMM"), skpd_);
    cutOff_ = new DateBox(skpd_);
    cutOff_->setObjectName(QStringLiteral("cxDateEdit1"));
    // An empty box is what print() reads as no cut-off, so the box must not start on a date.
    cutOff_->setEmpty();
    auto *skpdGrid = new QGridLayout(skpd_);
    skpdGrid->addWidget(skpdYear_, 0, 0);
    skpdGrid->addWidget(skpdYearPicker_, 0, 1);
    skpdGrid->addWidget(skpdMonths_, 1, 0);
    skpdGrid->addWidget(skpdMonthFrom_, 1, 1);
    skpdGrid->addWidget(label(QStringLiteral("S/D"), skpd_), 1, 2);
    skpdGrid->addWidget(skpdMonthTo_, 1, 3);
    skpdGrid->addWidget(label(QStringLiteral("Tanggal Cut Off"), skpd_), 2, 0);
    skpdGrid->addWidget(cutOff_, 2, 1);
    skpdGrid->setColumnStretch(4, 1);
    // The constructor sizes the window to kHeight, the height without this group. Both must start
    // in step, because kindChosen() changes the height only when the visibility changes.
    skpd_->hide(); // shown while advertising is chosen
    // ticking the months ticks the year they belong to
    connect(skpdMonths_, &QCheckBox::toggled, this, [this](bool on) {
        // This works one way: unticking the months leaves the year ticked, and a print then
        // narrows by the year alone.
        if (on)
            skpdYear_->setChecked(true);
    });

    // The marker and the date belong to the window itself and sit in no layout. The marker's text
    // is empty until something sets it, and templateName() reads it at each print.
    marker_ = new QLabel(this);
    marker_->setObjectName(QStringLiteral("lblpenanda"));
    marker_->hide();
    today_ = new QDateEdit(this);
    today_->setObjectName(QStringLiteral("dateentryspt"));
    today_->hide();

    auto *layout = new QVBoxLayout(boxes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(skpd_);
    return boxes;
}
