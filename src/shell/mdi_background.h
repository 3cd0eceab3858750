#pragma once
#include <QMdiArea>

// The working-window area of the main window, with a quiet drawn background
// in place of a picture.
class BackgroundMdiArea : public QMdiArea {
    Q_OBJECT
public:
    explicit BackgroundMdiArea(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
