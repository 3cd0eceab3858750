#pragma once

class Tformutama;

// Connects "Setting Report" to the report layout editor: it opens modally on
// the current template (the last one printed) or on an empty A4 portrait
// page, also before any login, and the menu waits until it is closed.
void installReportDesigner(Tformutama &main);
