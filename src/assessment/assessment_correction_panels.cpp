/*
 * Builds two panels that work on a row of the issued grid: one to type a correction, one to show
 * what a cancellation concerns. Each load copies the row from IssuedGridModel into the boxes, and
 * typed() collects the entries into an AssessmentEdit without judging them, which is left to the
 * store. Nothing here reads or writes the database. The close buttons hide their panel themselves,
 * while the process buttons are only handed out through processButton() for the owner to connect.
 */
#include "assessment/assessment_correction_panels.h"

#include "assessment/issued_grid_model.h"
#include "common/date_triple.h"
#include "common/decimal.h"
#include "ui/date_box.h"
#include "ui/number_box.h"
#include "ui/shown_boxes.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTutup = QStringLiteral("&Tutup Form>>");

// A stored date triple of the row, by the names of its parts.
QDate rowDate(const IssuedGridModel &model, int row, const char *year2, const char *month, const char *day)
{
    return GabungTanggal(model.value(row, year2), model.value(row, month), model.value(row, day));
}

// The panel's buttons: the process button, then the one that hides the panel.
QPushButton *addButtons(QGroupBox *panel, QFormLayout *form, const char *processName, const QString &caption,
                        const char *closeName)
{
    auto *process = named(new QPushButton(caption), processName);
    auto *close = named(new QPushButton(kTutup), closeName);
    QObject::connect(close, &QPushButton::clicked, panel, &QWidget::hide);
    form->addRow(line({process, close}));
    return process;
}

// The period as the office reads it: the year, the month only when above 0,
// the day only when above 0 ("5 Maret 2025", "Maret 2025", "2025").
QString periodText(const QVariant &year2, const QVariant &month, const QVariant &day)
{
    // The stored year has two digits, so 25 becomes 2025. A NULL part converts to 0 and counts as
    // not given.
    const int y = 2000 + year2.toInt();
    const int m = month.toInt();
    const int d = day.toInt();
    const QLocale locale = Decimal::indonesian();
    // Without a usable month the day is dropped too: year 25, month 0, day 5 gives "2025".
    if (m <= 0 || m > 12)
        return QString::number(y);
    const QString monthYear = locale.monthName(m) + QLatin1Char(' ') + QString::number(y);
    return d > 0 ? QString::number(d) + QLatin1Char(' ') + monthYear : monthYear;
}

} // namespace

AssessmentEditPanel::AssessmentEditPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Edit Data SKPD"), parent)
{
    setObjectName(QStringLiteral("pnledit"));
    auto *form = new QFormLayout(this);
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "noskpd");
    form->addRow(QStringLiteral("NO SKPD"), number_);
    assessedOn_ = named(new DateBox, "DateTimePicker1");
    form->addRow(QStringLiteral("Tanggal SKPD"), assessedOn_);
    dueOn_ = named(new DateBox, "DateTimePicker2");
    form->addRow(QStringLiteral("Tanggal Batas SKPD"), dueOn_);

    changeDisplay_ = named(new QCheckBox(QStringLiteral("Ubah tanggal Reklame")), "cxCheckreklame");
    shownFrom_ = named(new DateBox, "Dateawal");
    shownTo_ = named(new DateBox, "Dateakhir");
    auto *displayForm = new QFormLayout;
    displayForm->addRow(changeDisplay_);
    displayForm->addRow(QStringLiteral("Tanggal  Pasang"),
                        line({shownFrom_, new QLabel(QStringLiteral("s/d")), shownTo_}));
    display_ = group("grpreklame", QStringLiteral("Ubah Tanggal Pasang Reklame"), displayForm);
    form->addRow(display_);
    // Both dates start disabled and follow the tick, in step with typed(), which ignores them
    // while the box is not ticked.
    for (DateBox *date : {shownFrom_, shownTo_}) {
        date->setEnabled(false);
        connect(changeDisplay_, &QCheckBox::toggled, date, &QWidget::setEnabled);
    }
    process_ = addButtons(this, form, "btprosesubah", QStringLiteral("&Proses Ubah Data>>"), "bttutupubah");
}

// Replaces the contents of all boxes, so nothing typed for an earlier row is carried over, and
// remembers for typed() whether the row is an advertisement.
void AssessmentEditPanel::load(const IssuedGridModel &model, int row, bool advertising)
{
    assessedOn_->setValue(rowDate(model, row, "THSKP", "BLSKP", "HRSKP"));
    dueOn_->setValue(rowDate(model, row, "THBSKP", "BLBSKP", "HRBSKP"));
    number_->setText(model.value(row, "NOUSKP").toString());
    advertising_ = advertising;
    display_->setVisible(advertising);
    // A tick left from the previous row would let typed() send a display period for this one.
    // Clearing it also disables the two dates through the toggled signal.
    changeDisplay_->setChecked(false);
    // Other tables have no such columns, so they are not read and the boxes get a null date
    // instead.
    shownFrom_->setValue(advertising ? rowDate(model, row, "thmre", "blmre", "hrmre") : QDate());
    shownTo_->setValue(advertising ? rowDate(model, row, "thare", "blare", "hrare") : QDate());
}

AssessmentEdit AssessmentEditPanel::typed() const
{
    AssessmentEdit edit;
    // Empty or unreadable text converts to 0, which editIssuedAssessment refuses with its message
    // that a number is required.
    edit.number = number_->text().trimmed().toInt();
    edit.assessedOn = assessedOn_->value();
    edit.dueOn = dueOn_->value();
    // the display period is written only when the operator asked to change it
    if (advertising_ && changeDisplay_->isChecked()) {
        // The optional is set even when the box holds no valid date. The store then tests the date
        // and can refuse it, where an unset optional would mean that the period stays unchanged.
        edit.shownFrom = shownFrom_->value();
        edit.shownTo = shownTo_->value();
    }
    return edit;
}

AssessmentCancelPanel::AssessmentCancelPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Pembatalan SKPD"), parent)
{
    setObjectName(QStringLiteral("pnlbatal"));
    auto *form = new QFormLayout(this);
    // One entry per box ties the member to its object name and caption, and the order of the
    // entries is the order of the form rows. The loop creates the boxes through the member
    // pointers, so a new field needs a member and an entry here before load may use it.
    const struct {
        QLineEdit *AssessmentCancelPanel::*box;
        const char *name;
        const char *caption;
    } fields[] = {{&AssessmentCancelPanel::assessedOn_, "edtglskpd", "Tanggal  SKPD"},
                  {&AssessmentCancelPanel::period_, "edmasapajak", "Masa Pajak"},
                  {&AssessmentCancelPanel::number_, "ednoskpd", "NO SKPD"},
                  {&AssessmentCancelPanel::name_, "ednamawp", "Nama WP"},
                  {&AssessmentCancelPanel::location_, "edlokasi", "Lokasi"},
                  {&AssessmentCancelPanel::remark_, "edketerangan", "Keterangan"},
                  {&AssessmentCancelPanel::amount_, "edpajak", "Pajak [RP]"}};
    for (const auto &f : fields) {
        this->*f.box = shownText(f.name);
        form->addRow(QString::fromLatin1(f.caption), this->*f.box);
    }
    process_ = addButtons(this, form, "btprosesbatal", QStringLiteral("&Pembatalan SKPD >>"), "bttutupbatal");
}

void AssessmentCancelPanel::load(const IssuedGridModel &model, int row, const IssuedLayout &layout)
{
    const QDate assessedOn = rowDate(model, row, "THSKP", "BLSKP", "HRSKP");
    // An invalid date shows as empty text.
    assessedOn_->setText(assessedOn.isValid() ? assessedOn.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    period_->setText(periodText(model.value(row, "THP"), model.value(row, "BLP"), model.value(row, "HRP")));
    // the grid's number cell is empty in the manual mode; an advertisement
    // shows the stored number in any mode
    number_->setText(layout.advertising ? model.value(row, "NOUSKP").toString() : model.numberText(row));
    // The name and remark columns come from the layout, so the caller must pass the layout that
    // belongs to the model's table.
    name_->setText(model.value(row, layout.nameColumn).toString());
    // The box captioned Lokasi shows KE as a whole number; a NULL appears as 0.
    location_->setText(QString::number(model.value(row, "KE").toInt()));
    remark_->setText(QLatin1String(layout.remarkPrefix) + model.value(row, layout.remarkColumn).toString());
    // An amount that cannot be read as a Decimal leaves the box empty, so it is not mistaken for a
    // tax of 0.
    const auto amount = Decimal::fromVariant(model.value(row, "PAJAK"));
    amount_->setText(amount ? amount->format(Decimal::indonesian(), 0) : QString());
}
