#pragma once
#include <QStatusBar>

class QLabel;
class QProgressBar;

// The status bar `sb` of the main window: four panels, written by the login
// (connection and server date) and by ShowStatus (the message panel).
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum Panel { PanelKoneksi = 0, PanelPesan = 1, PanelLoad = 2, PanelWaktuServer = 3 };

    explicit MainStatusBar(QWidget *parent = nullptr);

    // The text panels (0, 1 and 3); nullptr for the progress panel.
    QLabel *panel(int index) const;
    QProgressBar *load() const { return load_; }

    QString text(int index) const;
    // Writes a text panel; an invalid colour keeps the panel's colour.
    void setText(int index, const QString &text, const QColor &color = QColor());

private:
    QLabel *addPanel(const char *name, int width, const QString &text, int stretch = 0);

    QLabel *koneksi_;
    QLabel *pesan_;
    QProgressBar *load_;
    QLabel *waktuServer_;
};
