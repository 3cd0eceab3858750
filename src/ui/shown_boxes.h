#pragma once

class DateBox;
class QLineEdit;

// Boxes that only show what a window reads or computes, named for the tests
// and the layout: read-only (they take the focus, their text can be copied),
// or read-only and passed over by Tab and Enter. Money: shownMoneyBox.
enum class ShownBox { ReadOnly, Skipped };
QLineEdit *shownText(const char *name, ShownBox how = ShownBox::ReadOnly);
DateBox *shownDate(const char *name, ShownBox how = ShownBox::ReadOnly);
