/*
 * Tests the tick boxes with which an operator's rights are edited. The first tests work on the
 * plain data: the boxes of each group are held against the rights table and against the entries
 * that a stored row enables. The later ones drive a real editor widget, through clicks or through
 * setRights, and read the result back from the boxes or from rights(). GrupMenu supplies the group
 * order that the loops and the expected results follow.
 */
#include "shell/access_rights.h"
#include "shell/operator_rights_boxes.h"
#include "shell/operator_rights_editor.h"

#include <QCheckBox>
#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

// Turns rows into "group/index" texts in their given order, so {"pdp", 0} becomes "pdp/0" and a
// failed comparison prints something readable.
QStringList asText(const QList<HakAkses> &rows)
{
    QStringList text;
    for (const HakAkses &r : rows)
        text << QStringLiteral("%1/%2").arg(r.group).arg(r.index);
    return text;
}

// Keeps the order in which rightsBoxes gives the boxes; a group it doesn't know must yield an
// empty list.
QList<int> indicesOf(const QString &group)
{
    QList<int> indices;
    for (const RightsBox &b : rightsBoxes(group))
        indices << b.index;
    return indices;
}

} // namespace

TEST(OperatorRightsBoxes, EachBoxEnablesWhatItsRowEnablesAtLoginAndEveryRightHasABox)
{
    for (const QString &group : GrupMenu()) {
        for (const RightsBox &box : rightsBoxes(group)) {
            EXPECT_FALSE(box.entries.isEmpty()) << group.toStdString() << "/" << box.index;
            // A box is compared with the entries of a single row holding its own group and index,
            // so the editor can't promise an entry that the same row wouldn't enable at login.
            EXPECT_EQ(box.entries, entriesForRights({{group, box.index}})) << group.toStdString() << "/" << box.index;
        }
    }
    // The opposite direction: a right in the table without a box could not be granted in the
    // editor.
    for (const RightsEntry &r : rightsTable())
        EXPECT_TRUE(indicesOf(QLatin1String(r.group)).contains(r.index)) << r.group << "/" << r.index;
}

TEST(OperatorRightsBoxes, IndicesKeepTheirMeaningAndOneThatEnablesNothingHasNoBox)
{
    // Index 1 is absent and the later boxes still carry 2, 3 and 4. Stored rows hold these
    // numbers, so closing the gap would change what existing rows mean.
    EXPECT_EQ(indicesOf("aplikasi"), QList<int>({0, 2, 3, 4}));
    EXPECT_EQ(indicesOf("admin"), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(indicesOf("tgh").size(), 20);
    EXPECT_TRUE(indicesOf("tak-ada").isEmpty());
}

TEST(OperatorRightsBoxes, CaptionsNameTheEntriesTheBoxEnables)
{
    struct Case {
        const char *group;
        int index;
        const char *caption;
    };
    const Case cases[] = {
        {"aplikasi", 0, "Aplikasi"},
        {"aplikasi", 3, "Logout"},
        {"aplikasi", 4, "Buku Panduan"},
        {"ttp", 4, "Daftar WP/WR"},
        {"ttp", 6, "Cetak Daftar SPT"},
        {"ttp", 7, "Cetak Daftar SPT"},
        {"ttp", 8, "Check Data WP/WR pertahun"},
        {"admin", 4, "Query Data"},
        {"admin", 5, "Restore Database"},
        {"admin", 7,
         "Super Admin: Menu Edit Super Admin, Edit Setoran Tanpa Ketetapan, "
         "Pembatalan Pembayaran SKPDKB"},
        {"admin", 8,
         "Edit Nilai Penyetoran: Pajak Hotel Transfer, Pajak Restoran Transfer, "
         "Pajak Hiburan Transfer, Pajak Parkir Transfer, Pajak BPHTB"},
        {"tgh", 15, "Simulasi Perhitungan Denda"},
    };
    OperatorRightsEditor editor;
    for (const Case &c : cases) {
        QCheckBox *box = editor.box(c.group, c.index);
        ASSERT_TRUE(box) << c.group << "/" << c.index;
        // a caption naming several entries shows one on a line
        EXPECT_EQ(box->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), QString::fromUtf8(c.caption))
            << c.group << "/" << c.index;
    }
}

TEST(OperatorRightsEditor, GroupsStandInMenuOrderWithTheirCaptions)
{
    // Matched by position with GrupMenu, so a new or moved group needs the same change here. The
    // surrounding blanks belong to the titles.
    const char *const captions[] = {"  Aplikasi ",   "  Pendaftaran dan Pendataan", "  Penetapan",
                                    "  Penyetoran ", "  Pembukuan dan Pelaporan",   "  Penagihan",
                                    "  Admin  ",     "  Penyetoran Pajak (BPD)"};
    OperatorRightsEditor editor;
    for (int i = 0; i < GrupMenu().size(); ++i) {
        // Object names count from 1 while the list counts from 0: the group at position 0 is
        // "grop1" and its master box "grop1_0".
        const QString name = QStringLiteral("grop%1").arg(i + 1);
        auto *frame = editor.findChild<QGroupBox *>(name);
        ASSERT_TRUE(frame) << name.toStdString();
        EXPECT_EQ(frame->title(), QString::fromUtf8(captions[i]));
        QCheckBox *master = editor.box(GrupMenu().at(i), 0);
        ASSERT_TRUE(master);
        EXPECT_EQ(master->parent(), frame);
        EXPECT_EQ(master->objectName(), name + QStringLiteral("_0"));
    }
}

TEST(OperatorRightsEditor, MasterBoxRuleHoldsInEveryGroup)
{
    OperatorRightsEditor editor;
    for (const QString &group : GrupMenu()) {
        SCOPED_TRACE(group.toStdString());
        QCheckBox *master = editor.box(group, 0);
        QList<QCheckBox *> others;
        for (const RightsBox &b : rightsBoxes(group)) {
            if (b.index > 0)
                others << editor.box(group, b.index);
        }
        ASSERT_FALSE(others.isEmpty());

        // Without the master box, a ticked box is cleared at once.
        others.first()->click();
        EXPECT_FALSE(others.first()->isChecked());

        // The master box has to be ticked first, or each of the following clicks would be undone
        // as above.
        master->click();
        for (QCheckBox *box : others)
            box->click();
        for (QCheckBox *box : others)
            EXPECT_TRUE(box->isChecked());

        // Unticking the master box clears the whole group and nothing else.
        QCheckBox *elsewhere = editor.box(group == "pdp" ? "bk" : "pdp", 0);
        elsewhere->setChecked(true);
        master->click();
        for (QCheckBox *box : others)
            EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(elsewhere->isChecked());
        // The editor serves all rounds. A "pdp" master box left ticked here would make the first
        // check fail when the turn of "pdp" comes.
        editor.setRights({});
    }
}

TEST(OperatorRightsEditor, ShowsStoredRowsAndGivesTicksInMenuOrder)
{
    OperatorRightsEditor editor;
    editor.setRights({{"tgh", 0}, {"tgh", 9}});
    // Stored rows replace what was ticked; rows without a box are left out.
    editor.setRights(
        {{"bpd", 0}, {"aplikasi", 4}, {"xyz", 1}, {"aplikasi", 1}, {"pdp", 0}, {"pdp", 99}, {"Pdp", 1}, {"admin", 8}});
    // The rows come back in menu order, not in the order given. "aplikasi/4" and "admin/8" stay
    // although index 0 of their groups isn't stored, so loading rows doesn't apply the master box
    // rule that clicks follow.
    EXPECT_EQ(asText(editor.rights()), QStringList({"aplikasi/4", "pdp/0", "admin/8", "bpd/0"}));
}
