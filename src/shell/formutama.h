#pragma once
#include <QMainWindow>

class QMdiArea;

// The frame of the whole application: working windows open in its MDI area.
class Tformutama : public QMainWindow {
    Q_OBJECT
public:
    static const char *const kCaption;
    explicit Tformutama(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return mdi_; }

private:
    QMdiArea *mdi_;
};
