#include "shell/formutama.h"

#include <QMdiArea>

const char *const Tformutama::kCaption =
    "SIM BELUNOR KOTA PRANAVESTA  16:07 11.56 Penerapan Perda Baru dan Surat Teguran Air Tanah";

Tformutama::Tformutama(QWidget *parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("formutama"));
    setWindowTitle(QString::fromUtf8(kCaption));
    setCentralWidget(mdi_);
}
