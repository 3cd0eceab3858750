#pragma once
#include "warning_letter_fixture.h"

#include "common/decimal.h"

#include <QAbstractItemView>
#include <QLabel>

// Underpayment assessments, their instalment plans and ledger rows, for the
// windows of the receivables: the instalment warning letters, the book, the
// report and the card.
class ReceivablesTest : public WarningLetterTest {
protected:
    // The tax kind (AYT) of a tax table.
    static int kindOf(const QString &table)
    {
        static const QHash<QString, int> kinds{{"sptht", 1},  {"sptrm", 2}, {"spthi", 3},  {"sptre", 4},   {"sptpk", 7},
                                               {"sptibt", 8}, {"sptbr", 9}, {"spttb", 11}, {"sptaset", 23}};
        return kinds.value(table);
    }
    // An underpayment assessment decided for instalments, under a number of
    // its own, on the account 4.1.1.<kind>.1; its id.
    static qint64 assessment(const QString &table, int nopok, int thp, int blp, const NamedValues &more = {})
    {
        static int number = 0;
        NamedValues row{{"NOPOK", nopok},   {"THP", thp},    {"BLP", blp},   {"KE", QVariant()}, {"NOKB", ++number},
                        {"RPKB", 600000},   {"BUKB", 20000}, {"THKB", thp},  {"BLKB", blp + 1},  {"HRKB", 10},
                        {"PAJAKP", 500000}, {"NOANG", 3},    {"THANG", thp}, {"BLANG", blp + 2}, {"HRANG", 1},
                        {"GOL", 2},         {"PEND", 4},     {"PAD", 1},     {"PJK", 1},         {"AYT", kindOf(table)},
                        {"JEN", 1}};
        overrideValues(row, more);
        return addRecord(table, row);
    }
    // The SKPDKB of a record (month and location as given) paid at the
    // counter: its slip, and once the bank validated it, its ledger tax row.
    static void paidUnderpayment(const QString &table, int nopok, int thp, int blp, bool validated,
                                 const NamedValues &more = {})
    {
        NamedValues row{{"NOPOK", nopok},     {"THP", thp},     {"BLP", blp},
                        {"HRP", 0},           {"KEP", 0},       {"PEND", 4},
                        {"PAD", 1},           {"PJK", 1},       {"AYT", kindOf(table)},
                        {"JEN", 1},           {"AYSU", "K"},    {"NMSU", "SKPDKB"},
                        {"NOSSP", "SSPD-KB"}, {"RPSET", 500000}};
        overrideValues(row, more);
        NamedValues slip = row;
        overrideValues(slip, {{"BPD", validated ? QVariant("Y") : QVariant()}});
        insertRow("setbpd", slip);
        if (validated)
            insertRow("seto", row);
    }
    // One term of the plan of a period of a table.
    static void term(const QString &table, int nopok, int thp, int blp, int ke, int principal,
                     const NamedValues &more = {})
    {
        NamedValues row{{"TABEL", table}, {"NOPOK", nopok},     {"THP", thp},   {"BLP", blp},   {"HRP", QVariant()},
                        {"KE", ke},       {"RPANG", principal}, {"RPBUNGA", 0}, {"RPDENDA", 0}, {"RPSKP", 600000},
                        {"THBSKP", thp},  {"BLBSKP", ke},       {"HRBSKP", 15}, {"GOL", 2}};
        overrideValues(row, more);
        insertRow("angsur", row);
    }
    static void signatory(const QString &print, int kind, const QString &name, const QString &nip)
    {
        insertRow(QStringLiteral("pejabat"), {{"refpejabat_nama", name}, {"refpejabat_nip", nip}});
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM pejabat"));
        q.next();
        insertRow(QStringLiteral("penandatangan"), {{"LAPORAN", print}, {"AYT", kind}, {"PEJABAT_ID", q.value(0)}});
    }

    ListPrintWindow *window() const { return qobject_cast<ListPrintWindow *>(driven()); }
    // The row ids the grid shows, in order.
    QList<qint64> shownIds() const
    {
        QList<qint64> ids;
        for (int r = 0; r < list->gridRows(); ++r)
            ids << window()->listModel()->rowId(r).toLongLong();
        return ids;
    }
    // A value as plain text: numbers as whole or decimal figures, whatever
    // type the engine gave them.
    static QString plain(const QVariant &value)
    {
        const std::optional<Decimal> number = Decimal::fromVariant(value);
        return number && !value.isNull() ? number->toString() : value.toString();
    }
    // A field of every grid row, as the search read it.
    QStringList shown(const QString &field) const
    {
        QStringList values;
        for (int r = 0; r < list->gridRows(); ++r)
            values << plain(window()->rows()->value(r, field));
        return values;
    }
    // A field of every row the last print printed.
    QStringList printedValues(const QString &field) const
    {
        const ListRows rows = list->printedRows();
        QStringList values;
        for (int r = 0; r < rows.rowCount(); ++r)
            values << plain(rows.value(r, field));
        return values;
    }
    // The plan grid under the list: one field of each row, and its sums.
    QStringList planRows(const QString &field) const
    {
        auto *plan = child<QAbstractItemView>("cxGrid2");
        QStringList values;
        auto *model = plan->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString() != field)
                continue;
            for (int r = 0; r < model->rowCount(); ++r)
                values << model->index(r, c).data(Qt::EditRole).toString();
        }
        return values;
    }
    QString planSums() const { return child<QLabel>("cxGrid2Footer")->text(); }
    void focusRow(int row) { window()->grid()->setCurrentIndex(window()->grid()->model()->index(row, 1)); }
};
