#pragma once
#include "assessment/candidate_search.h"
#include "assessment/issuing_run.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>

// The rows of the issuing grid, held as plain values: "Sts Print" (the tick),
// "NOMOR SKP", "Tanggal SKPD", then the candidate columns.
//
// Before the run the ticked rows are numbered by their rank among the ticked
// rows from the start number; a number the operator typed is kept, and an
// unticked row has no number. In the normal mode unticking a row asks the
// window to take it out of the run (`untickedInNormalMode`); in the manual
// mode the rows arrive unticked and the operator ticks the ones to issue.
// After the run the rows are the issued records with their stored numbers.
class IssuingGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Mode { Normal, Manual, Issued };
    static constexpr int kTick = 0;
    static constexpr int kNumber = 1;
    static constexpr int kDate = 2;
    static constexpr int kFirstField = 3;

    explicit IssuingGridModel(QObject *parent = nullptr);

    // Candidates of a run; typedNumbers keeps what the operator typed over a
    // reload, by record id.
    void setCandidates(const Candidates &candidates, Mode mode, int startNumber, const QDate &assessedOn,
                       const QHash<qint64, int> &typedNumbers = {});
    // The records a run issued, ticked, with their numbers.
    void setIssued(const Candidates &issued, const QDate &assessedOn);

    Mode mode() const { return mode_; }
    QHash<qint64, int> typedNumbers() const;
    // The ticked rows as the run takes them, in the grid's order.
    QList<RunRow> tickedRows() const;
    // The records of the ticked rows, in the grid's order, for the prints.
    QList<CandidateRow> tickedRecords() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void untickedInNormalMode(qint64 id);

private:
    struct Row {
        CandidateRow record;
        bool ticked = false;
        int number = 0;
        bool typed = false;
    };
    void renumber();

    Mode mode_ = Mode::Normal;
    int start_ = 0;
    QDate assessedOn_;
    QStringList columns_;
    QList<Row> rows_;
};
