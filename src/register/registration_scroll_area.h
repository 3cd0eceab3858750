#pragma once
#include <QScrollArea>

// The page of an entry window: a scroll area whose mouse wheel moves the page
// by 10 pixels a notch, as the office's entry windows do.
class RegistrationScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit RegistrationScrollArea(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
