/*
 * Builds the hotel return window by passing hotelReturnSettings() to ReturnEntryWindow.
 */
#include "returns/formpendataanhotel.h"

TFormPendataanHotel::TFormPendataanHotel(QWidget *parent)
    : ReturnEntryWindow(hotelReturnSettings(), parent)
{
}
