// The controls of the letter windows' frame, under the names the menu and the
// tests address; the letter's own fields come from its form.
#include "letters/letter_window.h"

#include "ui/window_build.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

void LetterWindow::build()
{
    QWidget *letter = form_->build();
    tableMarker_ = named(new QLabel, settings_.tableMarker);
    tableMarker_->hide();
    search_ = buildSearchPanel({.processCaption = settings_.processCaption,
                                .dailyCaption = QStringLiteral("Tanggal"),
                                .showsDay = settings_.showsDay});
    search_.pickAccount->setVisible(false); // the account is the record's
    location_ = named(new QLineEdit, settings_.locationName);
    if (settings_.locationRequired.isEmpty())
        location_->setText(QStringLiteral("0"));
    location_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), location_));
    if (auto *form = qobject_cast<QFormLayout *>(search_.group->layout())) {
        form->insertRow(1, settings_.locationCaption, location_);
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(search_.month)))
            label->setText(settings_.monthCaption);
        if (settings_.monthTick) {
            // the month row gets its tick box
            monthTick_ = named(new QCheckBox, "cxCheckbulan");
            monthTick_->setChecked(true);
            int row = 0;
            form->getWidgetPosition(search_.month, &row, nullptr);
            QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            form->takeRow(row);
            form->insertRow(row, label ? label->widget() : nullptr, line({search_.month, monthTick_}));
        }
        int monthRow = 0;
        form->getWidgetPosition(search_.month, &monthRow, nullptr);
        for (const auto &[caption, field] : form_->headerRows())
            form->insertRow(monthRow++, caption, field);
        // the menu shows or hides the month and the day with their captions
        if (QWidget *label = form->labelForField(search_.month))
            label->setObjectName(QStringLiteral("Labelbulan"));
        // the day shares its row with the tick box
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            if (field && field->layout() && field->layout()->indexOf(search_.day) >= 0 && label && label->widget())
                label->widget()->setObjectName(QStringLiteral("Labeltanggal"));
        }
    }
    search_.day->installEventFilter(this);
    taxpayer_ = buildTaxpayerPanel({});

    frame_ = buildEntryFrame(this, {tableMarker_, search_.group, taxpayer_.group, letter}, {});
    int at = 1; // after the stretch
    for (QPushButton *button : form_->buttons())
        frame_.buttons->insertWidget(at++, button);
}
