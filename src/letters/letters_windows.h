#pragma once

// Registers the letter windows under their window names.
void registerLettersWindows();
