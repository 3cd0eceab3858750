#pragma once

// Registers the correction searches and the correction grid.
void registerCorrectionsWindows();
