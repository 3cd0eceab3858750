#pragma once

// Registers the groundwater windows with the window factory, and how the
// tax-data search fills them with a record.
void registerGroundwaterWindows();
