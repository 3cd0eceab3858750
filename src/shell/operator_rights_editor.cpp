/*
 * Shows an operator's rights as check boxes and turns them back into rows. The constructor builds
 * the groups through makeGroup(), which also fills boxes_; loading, reading and the master rule
 * all work from that list. The master rule hangs on the clicked signal, which setChecked() does
 * not emit, so setRights() and the rule's own unticking never start it.
 */
#include "shell/operator_rights_editor.h"

#include "shell/operator_rights_boxes.h"
#include "ui/guarded.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The group word is the key by which boxes and stored rows are matched. The order of the table
// below is the order of the groups on screen and in the result of rights().
struct CheckGroup {
    const char *objectName;
    const char *caption;
    const char *group;
};

// clang-format off
constexpr CheckGroup kGroups[] = {
    {"grop1", "  Aplikasi ",                  "aplikasi"},
    {"grop2", "  Pendaftaran dan Pendataan",  "pdp"},
    {"grop3", "  Penetapan",                  "ttp"},
    {"grop4", "  Penyetoran ",                "str"},
    {"grop5", "  Pembukuan dan Pelaporan",    "bk"},
    {"grop6", "  Penagihan",                  "tgh"},
    {"grop7", "  Admin  ",                    "admin"},
    {"grop8", "  Penyetoran Pajak (BPD)",     "bpd"},
};
// clang-format on

constexpr int kColumns = 2; // boxes per line inside a group

// A box that enables several entries names one on a line, so the column
// stays narrow enough to show whole beside the operators list.
QString shownCaption(const RightsBox &box)
{
    QString text = box.caption;
    // "Data: A, B" becomes three lines: "Data:", "A," and "B". The caption of a single entry is
    // left alone, even if it contains a comma.
    if (box.entries.size() > 1)
        text.replace(QLatin1String(": "), QLatin1String(":\n")).replace(QLatin1String(", "), QLatin1String(",\n"));
    return text;
}

} // namespace

OperatorRightsEditor::OperatorRightsEditor(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBoxHakAkses"));
    setWidgetResizable(true);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    for (const CheckGroup &g : kGroups)
        layout->addWidget(makeGroup(g.objectName, g.caption, QLatin1String(g.group)));
    layout->addStretch();
    setWidget(column);
}

QGroupBox *OperatorRightsEditor::makeGroup(const char *objectName, const char *caption, const QString &group)
{
    auto *frame = new QGroupBox(QString::fromUtf8(caption));
    frame->setObjectName(QLatin1String(objectName));
    auto *grid = new QGridLayout(frame);
    int position = 0;
    for (const RightsBox &b : rightsBoxes(group)) {
        auto *check = new QCheckBox(shownCaption(b), frame);
        check->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(objectName)).arg(b.index));
        // The place counts the boxes made so far, not their indices, so a skipped index leaves no
        // gap: position 3 lands in row 1, column 1.
        grid->addWidget(check, position / kColumns, position % kColumns);
        ++position;
        // The list only refers to the check box; its frame owns it.
        boxes_.append(Box{group, b.index, check});
        // Only the operator's own clicks: loading stored rights shows them as stored.
        connect(check, &QCheckBox::clicked, this, guarded::slot(this, [this, group] { applyMasterRule(group); }));
    }
    return frame;
}

// Runs after the click has changed the box. With the master unticked, a box just ticked is cleared
// again at once, and unticking the master clears its whole group; ticking the master changes no
// other box.
void OperatorRightsEditor::applyMasterRule(const QString &group)
{
    const QCheckBox *master = box(group, 0);
    if (master && master->isChecked())
        return;
    for (const Box &b : boxes_) {
        if (b.group == group)
            b.check->setChecked(false);
    }
}

void OperatorRightsEditor::setRights(const QList<HakAkses> &rows)
{
    // Clearing first keeps the ticks of the operator shown before from mixing with the new ones.
    for (const Box &b : boxes_)
        b.check->setChecked(false);
    for (const HakAkses &row : rows) {
        // A repeated row only ticks its box again, so rights() still returns it once.
        if (QCheckBox *check = box(row.group, row.index))
            check->setChecked(true);
    }
}

QList<HakAkses> OperatorRightsEditor::rights() const
{
    // boxes_ is already in group order and, within a group, in index order.
    QList<HakAkses> rows;
    for (const Box &b : boxes_) {
        if (b.check->isChecked())
            rows.append(HakAkses{b.group, b.index});
    }
    return rows;
}

QCheckBox *OperatorRightsEditor::box(const QString &group, int index) const
{
    for (const Box &b : boxes_) {
        if (b.index == index && b.group == group)
            return b.check;
    }
    return nullptr;
}

QSize OperatorRightsEditor::minimumSizeHint() const
{
    // The scroll bar's width is counted even while it is hidden, so its appearing does not cut the
    // captions. With a column of 300, a bar of 16 and a frame of 1 the width is 300 + 16 + 2 =
    // 318.
    const int width = widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return {width, QScrollArea::minimumSizeHint().height()};
}
