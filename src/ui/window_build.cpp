/*
 * Builds the controls and icons that entry windows are put together from. The widget and layout
 * builders return objects without a parent, so the caller must place each one where Qt takes
 * ownership of it. The names passed in become object names, by which the controls can be found
 * again.
 */
#include "ui/window_build.h"

#include "common/decimal.h"
#include "ui/year_picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

QDateEdit *periodPicker(const char *name, const QString &format)
{
    // a year is typed as the records keep it or whole, and kept as typed
    auto *picker = named(format == QLatin1String("yyyy") ? new YearPicker : new QDateEdit, name);
    // Set on the picker itself, so the month names do not depend on the machine's locale.
    picker->setLocale(Decimal::indonesian()); // month names as the office reads them
    picker->setDisplayFormat(format);
    // YearPicker reads two digits as 2000 plus the number and checks the result against this
    // range, so "25" becomes 2025 and "1999" is refused.
    picker->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    return picker;
}

QComboBox *marks(const char *name, const QStringList &items)
{
    auto *box = named(new QComboBox, name);
    // Added first, it takes index 0 and is what a new box shows; the marks start at index 1.
    box->addItem(QString()); // nothing chosen
    box->addItems(items);
    return box;
}

QIcon ellipsisIcon()
{
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pixmap);
}

QIcon programIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x5f, 0x3f));
    painter.drawRoundedRect(pixmap.rect().adjusted(2, 2, -2, -2), 12, 12);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(40);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("B"));
    return QIcon(pixmap);
}

QGroupBox *group(const char *name, const QString &title, QLayout *layout)
{
    auto *box = named(new QGroupBox(title), name);
    // The group box takes ownership of the layout, and the widgets in it become its children.
    box->setLayout(layout);
    return box;
}

QHBoxLayout *line(const QList<QWidget *> &parts)
{
    auto *row = new QHBoxLayout;
    for (QWidget *part : parts)
        row->addWidget(part);
    row->addStretch();
    return row;
}
