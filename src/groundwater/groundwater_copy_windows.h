#pragma once

// Registers the groundwater copy window with the window factory.
void registerGroundwaterCopyWindows();
