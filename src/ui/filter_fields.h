#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class BoundConditions;
class Dataset;
class QComboBox;
class QLineEdit;
class QWidget;

// The search fields of the list windows.

// A text box that takes only what matches the pattern ("[0-9,]*").
QLineEdit *typedOnly(const char *name, const QString &pattern);

// The numbers typed in a number-list box ("12, 15"); none, with the reason
// shown over `parent` and the cursor put back in the box, when an item is not
// a number.
std::optional<QList<qint64>> typedNumbers(QLineEdit *box, QWidget *parent);

// Fills a drop-down over the rows of an open list: nothing chosen first, then
// one item per row, captioned by one column and keyed by others (the first
// key under Qt::UserRole, the next under Qt::UserRole + 1, ...).
void fillChoices(QComboBox *box, Dataset *list, const QString &caption, const QStringList &keys);

// The key a drop-down's chosen item carries; nothing for the empty first item.
QVariant chosen(const QComboBox *box, int key = 0);

// Fills the business-type, district and sub-district drop-downs of a search
// from tabbdu, tabkec and tabkel: the business type keyed by KDBU, the
// district by KEC, the sub-district by KEC and KEL. Throws DbError.
void fillPlaceChoices(QComboBox *businessType, QComboBox *district, QComboBox *subDistrict);

// The taxpayer's keys a register or tax-data search takes as typed: the
// number list (wpr.NOPOK), the letter (wpr.PR) and the class (wpr.GOL).
// Gives why they cannot be read, else an empty text.
QString addTaxpayerKeys(BoundConditions &c, const QString &numbers, const QString &letter, const QString &group);
