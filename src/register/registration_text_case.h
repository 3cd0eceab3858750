#pragma once

class QLineEdit;

// Letter case that a field forces on what is typed into it, as the register's
// fields do (numbers and reasons in upper case, the owner's postcode in
// lower case).
enum class TextCase { Upper, Lower };

void forceCase(QLineEdit *edit, TextCase textCase);
