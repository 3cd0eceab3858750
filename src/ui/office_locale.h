#pragma once

// The program speaks Indonesian everywhere: calendars, day and month names and
// number grouping follow this default, set once before any window is made.
void useOfficeLocale();
