#include "returns/returns_windows.h"

#include "ui/window_factory.h"

void registerReturnsWindows()
{
}
