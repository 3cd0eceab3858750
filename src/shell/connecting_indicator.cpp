/*
 * Ties the wait cursor and the connection panel's text to the life of one object, so that leaving
 * the scope by any path, an exception included, puts both back.
 */
#include "shell/connecting_indicator.h"

#include "shell/formutama.h"
#include "shell/main_status_bar.h"

#include <QGuiApplication>

const char *const ConnectingIndicator::kText = "Menghubungkan ke server...";

ConnectingIndicator::ConnectingIndicator()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (Tformutama *main = formutama()) {
        before_ = main->statusText(Tformutama::PanelKoneksi);
        main->setStatusText(Tformutama::PanelKoneksi, QString::fromUtf8(kText));
        // the connection blocks the event loop: draw the text now
        main->sb()->repaint();
    }
}

ConnectingIndicator::~ConnectingIndicator()
{
    QGuiApplication::restoreOverrideCursor();
    if (Tformutama *main = formutama()) {
        // A text that other code has written meanwhile is kept.
        if (main->statusText(Tformutama::PanelKoneksi) == QString::fromUtf8(kText))
            main->setStatusText(Tformutama::PanelKoneksi, before_);
    }
}
