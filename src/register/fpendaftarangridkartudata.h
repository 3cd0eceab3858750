#pragma once
#include "register/fpendaftarangrid.h"

// The search result of the card prints (mode "1"): the same window as
// fpendaftarangrid under its own name, showing the tick list.
class Tfpendaftarangridkartudata : public Tfpendaftarangrid {
    Q_OBJECT
public:
    explicit Tfpendaftarangridkartudata(QWidget *parent = nullptr);
};
