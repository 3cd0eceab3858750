#pragma once

// Registers the billboard guarantee windows with the window factory.
void registerGuaranteeWindows();
