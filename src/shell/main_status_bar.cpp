#include "shell/main_status_bar.h"

#include <QLabel>
#include <QProgressBar>

MainStatusBar::MainStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("sb"));
    koneksi_ = addPanel("sbKoneksi", 150, QStringLiteral("Belum Login"));
    pesan_ = addPanel("sbPesan", 300, QStringLiteral("Aplikasi Belunor 2017"), 1);
    pesan_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long message never widens the window
    QFont bold = pesan_->font();
    bold.setBold(true);
    pesan_->setFont(bold);
    setText(PanelPesan, pesan_->text(), QColor(0x1f, 0x3a, 0x68));

    load_ = new QProgressBar(this);
    load_->setObjectName(QStringLiteral("load"));
    load_->setRange(0, 0); // busy: the bar keeps moving
    load_->setTextVisible(false);
    load_->setFixedWidth(200);
    addWidget(load_);

    waktuServer_ = addPanel("sbWaktuServer", 200, QStringLiteral("Waktu Server : Belum terhubung"));
    waktuServer_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Panels keep their width as a minimum and grow with a longer text (a long
// server date must not be cut); the message panel takes the room left over.
QLabel *MainStatusBar::addPanel(const char *name, int width, const QString &text, int stretch)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(width);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    addWidget(label, stretch);
    return label;
}

QLabel *MainStatusBar::panel(int index) const
{
    switch (index) {
    case PanelKoneksi: return koneksi_;
    case PanelPesan: return pesan_;
    case PanelWaktuServer: return waktuServer_;
    default: return nullptr;
    }
}

QString MainStatusBar::text(int index) const
{
    const QLabel *label = panel(index);
    return label ? label->text() : QString();
}

void MainStatusBar::setText(int index, const QString &text, const QColor &color)
{
    QLabel *label = panel(index);
    if (!label)
        return;
    label->setText(text);
    if (color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}
