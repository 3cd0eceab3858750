#pragma once
#include <QString>

class Dataset;
class QWidget;

// What the window calls a box: the label of its form row, else a label whose
// buddy it is, else its accessible name, else its object name. Messages
// about a box name it so.
QString fieldCaption(const QWidget *box);

// A data-aware box names its field by its caption in the dataset's refusals
// of what was typed, while it lives; a box without a caption leaves them the
// column's name.
void captionField(Dataset *dataset, const QString &field, const QWidget *box);
