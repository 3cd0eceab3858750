/*
 * Passes the card window's name to the base constructor, which builds everything else.
 */
#include "register/fpendaftarangridkartudata.h"

#include "register/taxpayer_search_modes.h"

Tfpendaftarangridkartudata::Tfpendaftarangridkartudata(QWidget *parent)
    : Tfpendaftarangrid(kCardResultWindow, parent)
{
}
