#pragma once

// Registers the report windows of the books and what they add to the
// signatory editor (the families' print names).
void registerReportsWindows();
