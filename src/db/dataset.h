#pragma once
#include <QAbstractTableModel>
#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "db/page_rows.h"
#include "db/paged_select.h"
#include "db/placeholders.h"

class DatasetModel;
class PostgresCursor;
class PostgresStatement;
class QTimer;

// A query component of a window: SQL with named parameters (":nopok"), rows
// read lazily, a current row, fields by name (without regard to letter case,
// as PostgreSQL folds unquoted names), and editing of the current row with
// the states browse, edit and insert. Posted rows are written to the update
// table and addressed by its row id column `id`, never by a partial key.
// A table with `row_version` is updated or deleted from only while the row
// holds the version it was loaded with (see db/row_version.h): else
// SaveConflict is thrown, nothing is written and the edit or row stays.
// With cached updates the posts are kept and written together, in one
// transaction, by applyUpdates(). Database failures throw DbError.
// Rows are kept as value lists of the one shape of the result. No statement
// stays open between two actions of the operator: a dataset reads all its
// rows when it opens, or, when paged (setPagedSelect), a page at a time by
// key, each page's statement finished. A paged dataset keeps only the pages
// used last (and the keys where each page starts), reading a dropped page
// again when it is needed; its rows are read only.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit Dataset(const QString &name, const QString &connectionName, QObject *parent = nullptr);
    ~Dataset() override;

    QSqlDatabase database() const;
    QString connectionName() const { return connection_; }

    // Changing the statement closes the dataset and forgets parameter values.
    void setSql(const QString &sql);
    QString sql() const { return sql_; }
    // Changing the statement closes the dataset and forgets parameter values.
    void setPagedSelect(const PagedSelect &select);
    bool isPaged() const { return !paged_.isEmpty(); }
    // The paged statement as the last open read it (through a set of ids
    // where one held fewer than kFewIds rows, and few beside its table's).
    const PagedSelect &pagedSelectAsRead() const { return paged_; }
    // Each page read through a set of ids sorts all the rows they give, while
    // the order index walks past every row that does not match to fill a
    // page: over a city's register the walk costs more than the sort until
    // the matches are tens of thousands, or one row in kWalkedShare or more
    // (then the walk finds a page at once).
    static constexpr int kFewIds = 20000;
    static constexpr int kWalkedShare = 100;
    // Fewer ids than that, but one row in kIdsWalkedShare or more: the pages
    // walk the order index and test each entry's row id there, reading the
    // rows of the set only. A sort reads every row of the set before its
    // first page, each from another place in the file (a read from disk
    // each, where the file is not in the system's cache yet), while the walk
    // passes some hundred index entries for each row shown, read in a row
    // (tried first for a page, within a few milliseconds).
    static constexpr int kIdsWalkedShare = 400;
    // The entries of a text index's list read in the time of one row read
    // from elsewhere in the file.
    static constexpr int kIndexEntriesPerRowRead = 100;
    // On SQLite the first page of such a search is first looked for along
    // the order alone, as the engine's own client reads it, within this many
    // steps of its machine (some tens of milliseconds, a few tens of
    // thousands of rows walked), before the index is asked anything: where
    // the file is not in the system's cache yet, the walk reads its rows in
    // the order of the file, many at a time, while the index's lists lie
    // scattered, and even asking how many rows hold the text cost a common
    // name more than its page. The index is asked where the walk runs out
    // (soon where the rows found so far say it would), and for the count and
    // the pages after the first.
    static constexpr qint64 kFirstPageWalkSteps = 500000;
    void setParam(const QString &name, const QVariant &value);
    void setUpdateTable(const QString &table)
    {
        updateTable_ = table;
        updateColumns_.reset();
    }
    void setCachedUpdates(bool on) { cached_ = on; }
    bool cachedUpdates() const { return cached_; }

    void open();
    void close();
    // Runs the statement again and returns to the row with the same id.
    void refresh();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    // Rows read so far (a paged dataset reads further pages as asked).
    int loadedRows() const;
    int rowCount(); // reads every row
    // The number of rows the statement finds; a paged dataset asks the
    // database with a plain count (once per opening) instead of reading them.
    int countRows();
    bool isEmpty();
    int recNo() const { return current_; }
    bool setRecNo(int row);
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Moves to the first row whose field equals value (compared as text).
    bool locate(const QString &field, const QVariant &value);

    QStringList fieldNames() const;
    bool hasField(const QString &name) const;
    // The field's column in value(row, column), or -1; it holds until the
    // dataset's model is reset (opened again, or closed).
    int fieldIndex(const QString &name) const;
    // The current row's value, or the edit buffer's while editing.
    QVariant field(const QString &name) const;
    QString fieldText(const QString &name) const { return field(name).toString(); }
    // The value of a row that is loaded (for grids and reports).
    QVariant value(int row, const QString &name) const;
    QVariant value(int row, int column) const;
    void setField(const QString &name, const QVariant &value);
    // What the window calls the box a field is typed into, as it shows on
    // screen, so that a refusal of what was typed names that box; a box
    // registers it as it is bound (the latest binding counts). A field
    // without one, or whose box is gone, is named by its column.
    void setFieldCaption(const QString &name, std::function<QString()> caption);
    QString fieldCaption(const QString &name) const;

    void edit();
    void insert();
    void post();
    void cancel();
    void deleteRow();
    void applyUpdates();
    void cancelUpdates();
    bool hasPendingUpdates() const { return !pending_.isEmpty(); }

    // A grid's view of the rows; it reads further rows as the grid scrolls.
    QAbstractTableModel *model();

signals:
    void stateChanged(Dataset::State state);
    // The current row moved, or its values were replaced.
    void currentChanged();
    void opened();

private:
    friend class DatasetModel;
    struct Row {
        QVector<QVariant> values;
        int pendingKey = 0; // a cached insert not yet written
    };
    enum class OpKind { Update, Insert, Delete };
    struct PendingOp {
        OpKind kind;
        QVariant id;
        QSqlRecord values;
        QStringList columns;
        int pendingKey = 0;
    };

    // Reads the next step of a paged dataset, as many as it takes for a
    // row: false when none is left.
    bool fetchMore();
    // Reads one step of a paged dataset: the rows it added (none where its
    // time ran out before a row, or none is left).
    int fetchStep();
    void fetchAll();
    // What may end a scroll step's page statement before its last row: on
    // PostgreSQL giveWay (asked with the rows the server sent so far where
    // they are read as sent; nothing is read where it holds before the
    // server answers, unless keepsSent), on SQLite the step's time (the
    // reading stops after a row, or between two, once it is spent, and cut
    // tells so), or its steps of SQLite's machine (the page is then not read
    // at all, and walkStopped tells so).
    struct StepLimits {
        std::function<bool(int rowsSent)> giveWay;
        std::optional<QDeadlineTimer> ends;
        bool cut = false;
        // SQLite: where ends stopped a walk along the order between rows
        // past the last row read, the keys of the last row it passed
        std::optional<QVector<QVariant>> walkedTo;
        std::optional<qint64> walkSteps;
        bool walkStopped = false;
        // PostgreSQL: the page walks the order however far the server
        // expects the walk to go (a walk found rows soon)
        bool walksFar = false;
        // PostgreSQL: where above 0, the server ends the statement after
        // this long, and nothing is read (unless keepsSent)
        int serverMs = 0;
        // PostgreSQL: the rows the server sent before the statement was
        // ended (serverMs) or gave way are read, and ended says it was
        bool keepsSent = false;
        bool ended = false;
        // PostgreSQL, with keepsSent: the server's plan for the page is asked
        // in the same round trip, ahead of it, and is in plan once it comes
        bool asksPlan = false;
        QStringList plan;
    };
    // A scroll step's rows, the rows it asked for, whether its time ended it
    // before those, and where the next step starts where that is not after
    // its last row.
    struct Step {
        PageRows rows;
        int asked = 0;
        bool cut = false;
        // the reading a cut ended goes on where it stood (a cursor's rows
        // keep coming) rather than starting over: the next step needs no
        // more time
        bool goesOn = false;
        std::optional<QVector<QVariant>> walkedTo;
    };
    // Up to limit rows after the row with these keys (none: the first rows);
    // shape takes the result's fields without the keys.
    std::optional<PageRows> readPage(const QVector<QVariant> &after, int limit, QSqlRecord *shape = nullptr,
                                     StepLimits *limits = nullptr) const;
    // The same on SQLite: a statement for each key that may grow.
    PageRows sqliteReadPage(const QVector<QVariant> &after, int limit, StepLimits *limits) const;
    QSqlQuery &pageQuery(const QString &sql) const;
    // The page statement prepared through libpq; none where the connection
    // cannot take it now (the driver then reads the page).
    PostgresStatement *postgresPage(const QString &sql) const;
    // Whether a page statement on PostgreSQL would run in a transaction of
    // its own: none is open on the connection (the server may then end it
    // at its time without ending a write).
    bool postgresRunsAlone() const;
    // The dataset's values with the first boundKeys keys of after bound to
    // the page placeholders.
    QHash<QString, QVariant> pageValues(const QVector<QVariant> &after, int boundKeys) const;
    // The order keys of a row read by a page statement, which follow its
    // fields (shape's, else the dataset's).
    QVector<QVariant> keysOf(const PageRows &rows, int row, const QSqlRecord *shape) const;
    // The settings a page statement runs with on PostgreSQL, as limits ask.
    QByteArrayList pageSettings(const StepLimits *limits = nullptr) const;
    // Runs a page statement with its first boundKeys keys bound from after,
    // through the engine's own interface where it can, else Qt's driver.
    std::optional<PageRows> runPage(const QString &sql, int boundKeys, const QVector<QVariant> &after,
                                    QSqlRecord *shape = nullptr, StepLimits *limits = nullptr) const;
    std::optional<PageRows> sqliteRunPage(const QString &sql, const QHash<QString, QVariant> &values,
                                          StepLimits *limits) const;
    std::optional<PageRows> postgresRunPage(const QString &sql, const QHash<QString, QVariant> &values,
                                            QSqlRecord *record, StepLimits *limits) const;
    std::optional<PageRows> driverRunPage(const QString &sql, const QHash<QString, QVariant> &values,
                                          QSqlRecord *record, StepLimits *limits) const;
    // The next step's rows, noting where each page after them starts.
    PageRows nextPages(int pages, QSqlRecord *shape = nullptr);
    // Each engine's step of up to rows rows after these keys.
    Step sqliteStep(int rows, const QVector<QVariant> &after, QSqlRecord *shape);
    Step postgresStep(int rows, const QVector<QVariant> &after, QSqlRecord *shape);
    // The pages a scroll step reads: as many as were read so far, up to a
    // most.
    int pagesAtOnce() const;
    // Whether the rows come from a cursor: a scattered search on PostgreSQL,
    // and one whose pages join each row anew once the grid is scrolled far.
    bool readsThroughCursor() const;
    // Whether the rest of such a search is for its cursor to read: not where
    // the count leaves no more than a step at its largest (a page statement
    // reads it), nor, uncounted, where its page statements come quickly.
    bool cursorWanted() const;
    // Starts the cursor of a search read through one (readsThroughCursor)
    // after the rows read so far, where there is none yet; its server finds
    // its rows while page statements read and the rows read are shown. One
    // that only joins its rows anew is refused where the server would sort
    // the rest first. Later: made ready, its session opened once it is asked
    // for.
    void startCursor(bool later = false);
    // The step's rows of a scattered search from its cursor, at most those
    // it asked, lowered to the cursor's pace, and their fields to shape;
    // fewer (the step cut) where ends passed before the server sent the
    // rest. False where they are read by pages instead: there is no cursor,
    // or its rows are not there yet while pages find theirs soon.
    bool readFromCursor(const QVector<QVariant> &after, Step &step, QSqlRecord *shape = nullptr,
                        QDeadlineTimer ends = QDeadlineTimer(QDeadlineTimer::Forever));
    // How the server finds a scattered search's first page on PostgreSQL:
    // it sorts every row that matches (a text few rows hold, found by its
    // trigram index), or walks the order index past the rows that do not,
    // far where it expects few matches.
    // Unasked: the first page had all its rows, or a walk's first, without
    // asking; the next step asks.
    enum class PagePlan { Unknown, Unasked, SortsMatches, WalksNear, WalksFar };
    // Asks the server how it finds a page of limit rows.
    PagePlan firstPagePlan(int limit) const;
    // How the plan (EXPLAIN's lines) finds the page.
    static PagePlan pagePlanOf(const QStringList &plan);
    // The first page of limit rows run unasked, in one statement: all of it
    // where the server sends a row within kUnaskedMs or sorts the matches
    // for it (its plan, asked in the same round trip, says which), else none
    // (a walk that goes far), the rows the server sent before to sent and
    // how it planned the page to plan. Where the rows sent project the page
    // far past the first rows' time, it gives way to the cursor once that
    // has its rows (sent then has those rows too). None either where it
    // cannot run through libpq.
    std::optional<PageRows> firstPageUnasked(int limit, PageRows &sent, PagePlan &plan, QSqlRecord *shape);
    PagedSelect throughFewIds() const;
    // Reads on through a set of ids where one holds few rows, once the
    // first page was found along the order without them (or for it, where
    // that walk ran out).
    void chooseIdSets();
    // The first ids (at most most) a statement of one id column gives.
    QStringList idsUpTo(const QString &select, const QHash<QString, QVariant> &values, int most) const;
    struct Estimate {
        qint64 holding = 0;
        qint64 tableRows = 0;
    };
    Estimate estimated(const QString &estimate, const QHash<QString, QVariant> &values) const;
    // What the text index says of a set of ids (PagedSelect::idSets), asked
    // once while the dataset is open: the dataset's values with the index's
    // query bound to the parts worth asking for, the rows estimated to hold
    // the text (none where the set has no estimate).
    struct IndexAnswer {
        QHash<QString, QVariant> values;
        std::optional<Estimate> matches;
    };
    const IndexAnswer &indexAnswer(int set) const;
    // The number a counting statement gives, with the dataset's values bound.
    int countOf(const QString &countSql) const;
    // Whether many rows hold a text, by the index's estimate of them and its
    // table's rows.
    static bool manyHold(const Estimate &matches);
    int countUpTo(const QString &select, int most) const;
    // The values of a row, read again when its page was dropped.
    QVector<QVariant> rowValues(int row) const;
    // The rows of the page that holds a row, read again when it was dropped.
    PageRows pageOf(int row) const;
    void keepPage(int page) const;
    static QSqlRecord recordOf(const QSqlRecord &shape, const QVector<QVariant> &values);
    void setState(State s);
    void requireOpen() const;
    void requireWritable() const;
    QStringList writableColumns(const QSqlRecord &values, bool onlyChanged) const;
    // The update table's columns, read from the database once while the
    // dataset is open (on PostgreSQL each reading is a statement).
    struct UpdateColumns {
        QSet<QString> names; // case-folded
        bool versioned = false;
    };
    const UpdateColumns &updateColumns() const;
    QVariant runOp(const PendingOp &op);
    PendingOp *pendingUpdateOf(const QVariant &id);
    void moveTo(int row);
    void setShape(const QSqlRecord &shape);

    QString name_;
    QString connection_;
    QString sql_;
    QStringList headings_; // the fields' names as SQLite gives them, on either engine
    // the headings last found, and the names and statement they were found for
    QStringList spelledNames_;
    QString spelledSql_;
    QStringList spelledHeadings_;
    QHash<QString, QVariant> params_;
    QHash<QString, std::function<QString()>> captions_; // by the field's name in lower case
    QString updateTable_;
    bool cached_ = false;

    PagedSelect pagedAsSet_;   // as setPagedSelect gave it
    PagedSelect paged_;        // as read: through an id set where one holds few rows
    bool idSetsChosen_ = true; // false while only the first page was read, along the order
    // by the set's place, while the dataset is open
    mutable std::map<int, IndexAnswer> indexAnswers_;
    bool exhausted_ = true;
    QSqlRecord shape_;
    QHash<QString, int> fieldIndexes_; // the first field of each case-folded name
    mutable std::optional<UpdateColumns> updateColumns_;
    QVector<Row> rows_; // all rows of a dataset that is not paged
    // paging: the rows read, the keys of the row before each page, and the
    // pages in memory (each row's keys follow its fields; the page used last
    // at the end of cachedPages_)
    int pagedRows_ = 0;
    QVector<QVector<QVariant>> pageAfter_;
    // where the next step starts: after the last row read, or where a step
    // cut between rows stood (its last page may then hold fewer rows)
    QVector<QVariant> stepAfter_;
    int stepCutMs_ = 0; // the next step's time
    mutable QHash<int, PageRows> pages_;
    mutable QList<int> cachedPages_;
    // The page statements prepared while the dataset is open, by their text:
    // each next page runs one again instead of preparing (on PostgreSQL a
    // round trip and a plan) and freeing it. Between pages none is running.
    mutable std::map<QString, std::unique_ptr<QSqlQuery>> pageQueries_;
    // The same on PostgreSQL, where they are read through libpq: Qt's driver
    // read a page one result per row, slower than the server found it.
    mutable std::map<QString, std::unique_ptr<PostgresStatement>> postgresPages_;
    // the rest of a scattered search on PostgreSQL, and whether it could not
    // be declared since the dataset was opened
    std::unique_ptr<PostgresCursor> cursor_;
    bool cursorRefused_ = false;
    // the first page's, asked for when it was read
    PagePlan firstPlan_ = PagePlan::Unknown;
    qint64 pageMs_ = 0;  // how long the last page statement took
    int cursorAt_ = 0;   // the row it gives next; the pages may have read past it meanwhile
    int cursorPace_ = 0; // rows a step reads from it (kStepMs), set by close()
    int pagePace_ = 0;   // rows a step reads by a page statement, the same way
    // a cursor left unread this long goes, and its read transaction with it;
    // scrolling on declares another from the rows reached
    QTimer *cursorIdle_ = nullptr;
    int count_ = -1;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    State state_ = State::Inactive;
    QSqlRecord buffer_;
    QVector<PendingOp> pending_;
    int nextPendingKey_ = 1;
    DatasetModel *model_ = nullptr;
};

// Table model over a dataset's rows, one column per field headed by its name.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

private:
    friend class Dataset;
    Dataset *dataset_;
};
