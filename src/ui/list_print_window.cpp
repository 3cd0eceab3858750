/*
 * Builds a list window from a ListPrintSettings value and runs its searches and prints. A search
 * opens rows_, which reach the grid through model_ and a sorting proxy, so a grid row must be
 * mapped before it is used on rows_. lastSearch_ and lastQuery_ hold the search on view, and a
 * print is made from them, not from what the criteria boxes say by then. Without a search grid,
 * each print reads the criteria itself through searchNow. A button goes through runAction, which
 * checks access, lets jobFor gather the job and then prints.
 */
#include "ui/list_print_window.h"

#include "common/decimal.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "ui/access_guard.h"
#include "ui/dataset_grid_view.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/file_dialogs.h"
#include "ui/filter_fields.h"
#include "ui/first_show.h"
#include "ui/grid_column_sizer.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"
#include "ui/ticked_list_model.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kNothingTicked = QStringLiteral("Belum ada data yang dicentang");
const QString kSpreadsheetName = QStringLiteral("Export_reporttemplate.xlsx");

// Sorting a paged grid reads the rest of its rows first, so the order
// covers every row found, not only those read so far.
class WholeListSort : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void sort(int column, Qt::SortOrder order) override
    {
        QAbstractItemModel *source = sourceModel();
        // Column -1 means the statement's own order, which needs no further rows, so going back to
        // it does not read the whole list.
        while (column >= 0 && source && source->canFetchMore({}))
            source->fetchMore({});
        QSortFilterProxyModel::sort(column, order);
    }
};

QWidget *letterBox(const LetterField &f)
{
    switch (f.kind) {
    case LetterField::Kind::Date: return named(new DateBox, f.name);
    case LetterField::Kind::Memo: {
        auto *memo = named(new QPlainTextEdit(f.preset), f.name);
        // Tab moves on to the next box instead of being typed into the text.
        memo->setTabChangesFocus(true);
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
        return memo;
    }
    case LetterField::Kind::Digits:
    case LetterField::Kind::Text: break;
    }
    QLineEdit *box = f.kind == LetterField::Kind::Digits ? typedOnly(f.name, QStringLiteral("[0-9,]*"))
                                                         : named(new QLineEdit, f.name);
    // The limit is set before the preset, so it holds for both: with the usual 50, a preset of 60
    // characters is cut to its first 50.
    box->setMaxLength(f.maxLength);
    box->setText(f.preset);
    return box;
}

} // namespace

ListPrintWindow::ListPrintWindow(ListPrintSettings settings, QWidget *parent)
    : QWidget(parent)
    , settings_(std::move(settings))
    , criteria_(new CriteriaPanel(settings_.criteria))
    , rows_(new Dataset(QStringLiteral("ZQsalinspt"), kConnRecord, this))
    , model_(new TickedListModel(rows_, settings_.table, settings_.columns, settings_.rowIdField, settings_.keyField,
                                 this))
    , grid_(named(new QTableView, "grid"))
    , tickAll_(named(new QCheckBox(QStringLiteral("Centang Semua")), "cek1"))
{
    setObjectName(QString::fromLatin1(settings_.objectName));
    setWindowTitle(settings_.title);
    setAttribute(Qt::WA_DeleteOnClose);

    // The order of these calls matters. buildTop makes the panel's button column, which
    // buildButtonBar fills, and it stays null without letter fields. setUpGrid gives the grid its
    // model and with it the selection model that arrange connects to for the focused row's grid.
    QVBoxLayout *panelButtons = nullptr;
    QHBoxLayout *top = buildTop(panelButtons);
    setUpGrid();
    QHBoxLayout *bottom = buildButtonBar(panelButtons);
    arrange(top, bottom);

    EnterNavigation::install(this);
    // The panel starts hidden only where a button can bring it back.
    if (settings_.letterPanel.showButton && letterPanel())
        letterPanel()->hide();
    if (settings_.link)
        settings_.link(*this);
    onFirstShow(this, [this] {
        // a window the menu offers before the login reads nothing until then
        if (access_guard::loggedIn())
            criteria_->load(WaktuServer().date());
        else
            status_line::show(office_texts::loginNeeded());
    });
}

// The criteria group and, where the window prints letters, the letter panel
// beside it (panelButtons: the panel's button column, or nullptr).
QHBoxLayout *ListPrintWindow::buildTop(QVBoxLayout *&panelButtons)
{
    auto *criteriaBox = criteriaBox_ = new QVBoxLayout;
    criteriaBox->addWidget(criteria_);
    auto *top = new QHBoxLayout;
    criteriaGroup_ = group("cxGroupBox1", settings_.panelTitle, criteriaBox);
    // A print window without criteria has nothing to show in this group; addToCriteria shows it
    // again when it puts boxes there.
    criteriaGroup_->setVisible(!settings_.criteria.isEmpty() || settings_.searchGrid);
    top->addWidget(criteriaGroup_);
    if (!settings_.letterFields.isEmpty()) {
        auto *letter = new QFormLayout;
        for (const LetterField &f : std::as_const(settings_.letterFields))
            letter->addRow(f.caption, letterBox(f));
        auto *panel = new QVBoxLayout;
        panel->addLayout(letter);
        panelButtons = new QVBoxLayout;
        panel->addLayout(panelButtons);
        const LetterPanel &p = settings_.letterPanel;
        top->addWidget(group(p.name, p.title, panel));
        if (p.hideButton) {
            auto *hide = named(new QPushButton(p.hideCaption), p.hideButton);
            panelButtons->addWidget(hide);
            connect(hide, &QPushButton::clicked, this, [this] { letterPanel()->hide(); });
        }
    }
    top->addStretch();
    return top;
}

void ListPrintWindow::setUpGrid()
{
    auto *sorted = new WholeListSort(this);
    sorted->setSourceModel(model_);
    sorted->setSortRole(TickedListModel::kSortRole);
    grid_->setModel(sorted);
    // Turning sorting on sorts at once by the header's current section, so the order is set back
    // to the statement's afterwards.
    grid_->setSortingEnabled(true);
    grid_->sortByColumn(-1, Qt::AscendingOrder); // the statement's order until a header is clicked
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers); // ticking is a click on the box
    // The tick column comes first, so column 0 of the settings is column 1 of the grid. Without
    // ticks that column is hidden, not removed, and the shift stays the same.
    for (int c = 0; c < settings_.columns.size(); ++c)
        grid_->setColumnHidden(c + 1, settings_.columns[c].hidden);
    auto *sizer = new GridColumnSizer(grid_);
    connect(rows_, &Dataset::opened, sizer, &GridColumnSizer::fit);
    if (!settings_.ticks)
        grid_->setColumnHidden(TickedListModel::kTickColumn, true);
}

// "Centang Semua", the actions (those of the letter panel in its column) and
// "&Keluar".
QHBoxLayout *ListPrintWindow::buildButtonBar(QVBoxLayout *panelButtons)
{
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tickAll_);
    tickAll_->setVisible(settings_.tickAll && settings_.ticks);
    connect(tickAll_, &QCheckBox::toggled, this, guarded::slot(this, [this](bool on) { model_->tickAll(on); }));
    if (settings_.letterPanel.showButton) {
        auto *show = named(new QPushButton(settings_.letterPanel.showCaption), settings_.letterPanel.showButton);
        bottom->addWidget(show);
        connect(show, &QPushButton::clicked, this, [this] { letterPanel()->show(); });
    }
    for (const ListAction &action : std::as_const(settings_.actions)) {
        auto *button = named(new QPushButton(action.caption), action.button);
        // Where the panel has a button that hides it, that button stays last: with it alone the
        // count is 1 and the first action goes in at 0, the next at 1. An action meant for a panel
        // that was not built goes to the bottom bar.
        if (action.inLetterPanel && panelButtons)
            panelButtons->insertWidget(panelButtons->count() - (settings_.letterPanel.hideButton ? 1 : 0), button);
        else
            bottom->addWidget(button);
        button->setEnabled(action.enabled);
        // The lambda keeps its own copy of the action, as the loop's reference is gone by the time
        // of a click.
        if (action.enabled)
            connect(button, &QPushButton::clicked, this, guarded::slot(this, [this, action] { runAction(action); }));
    }
    bottom->addStretch();
    if (settings_.closeButton) {
        auto *keluar = named(new QPushButton(QStringLiteral("&Keluar")), settings_.closeButton);
        bottom->addWidget(keluar);
        connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    }
    return bottom;
}

// A search window: the criteria with "Cari", the grid (and the focused row's
// grid), the buttons. A print window: the criteria and the buttons only.
void ListPrintWindow::arrange(QHBoxLayout *top, QHBoxLayout *bottom)
{
    auto *layout = layout_ = new QVBoxLayout(this);
    layout->addLayout(top);
    if (settings_.searchGrid) {
        auto *cari = named(new QPushButton(QStringLiteral("Cari")), "cxButton2");
        cari->setEnabled(settings_.searchable);
        criteriaBox_->addWidget(cari, 0, Qt::AlignLeft);
        connect(cari, &QPushButton::clicked, this, guarded::slot(this, [this] { search(); }));
        layout->addWidget(grid_, 1);
        if (settings_.focusedRowGrid)
            layout->addWidget(focusedRowGrid(), 1);
    } else {
        // The grid stands in no layout here, so the window is made its parent to own it, and it is
        // hidden so that it does not show over the boxes.
        grid_->setParent(this);
        grid_->hide();
        tickAll_->hide();
    }
    layout->addLayout(bottom);
    if (!settings_.searchGrid)
        layout->addStretch();
}

void ListPrintWindow::addToCriteria(QWidget *boxes)
{
    // The boxes go right after the criteria panel and so above "Cari", which arrange appended to
    // the same layout.
    criteriaBox_->insertWidget(criteriaBox_->indexOf(criteria_) + 1, boxes);
    criteria_->setVisible(!settings_.criteria.isEmpty());
    criteriaGroup_->show();
}

void ListPrintWindow::addBelowCriteria(QWidget *boxes)
{
    // Item 0 is the top row, so the boxes stand directly under it. Of two calls, the later one's
    // boxes end up above the earlier one's.
    layout_->insertWidget(1, boxes);
}

QWidget *ListPrintWindow::letterPanel()
{
    // Null when the settings have no letter fields, since buildTop makes the group for those
    // alone.
    return findChild<QGroupBox *>(QString::fromLatin1(settings_.letterPanel.name));
}

// A null value stands for an empty box of each kind, and also for a name no box has; lettersFilled
// relies on this. A line of text is trimmed, while a memo keeps its text whole, blanks and line
// breaks included, unless it holds nothing but blanks.
QVariant ListPrintWindow::letterValue(const QWidget *window, const char *name)
{
    const QWidget *box = window->findChild<QWidget *>(QString::fromLatin1(name));
    if (const auto *date = qobject_cast<const DateBox *>(box))
        return date->isEmpty() ? QVariant() : QVariant(date->value());
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(box)) {
        const QString text = memo->toPlainText();
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    }
    if (const auto *line = qobject_cast<const QLineEdit *>(box)) {
        const QString text = line->text().trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    return {};
}

ListPrintWindow::~ListPrintWindow() = default;

QWidget *ListPrintWindow::focusedRowGrid()
{
    const FocusedRowGrid &f = *settings_.focusedRowGrid;
    focusRows_ = new Dataset(QString::fromLatin1(f.dataset), kConnRecord, this);
    auto *view = named(new DatasetGridView, f.name);
    view->setGridModel(new DatasetGridModel(focusRows_, f.table, f.columns, view));
    // The label under the grid is named after it, with "Footer" added.
    focusSums_ = named(new QLabel, QByteArray(f.name).append("Footer").constData());
    focusSums_->setAlignment(Qt::AlignRight);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded::slot(this, [this](const QModelIndex &current) { showFocusedRows(current.row()); }));
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 1);
    layout->addWidget(focusSums_);
    return box;
}

void ListPrintWindow::showFocusedRows(int gridRow)
{
    // nothing of another row stays on view, whatever happens below
    focusRows_->close();
    focusSums_->clear();
    auto *sorted = static_cast<QSortFilterProxyModel *>(grid_->model());
    // After a click on a header the grid's order differs from that of rows_: grid row 0 may be row
    // 7 there. No current row comes in as -1 and stays -1.
    const int row = gridRow < 0 ? -1 : sorted->mapToSource(sorted->index(gridRow, 0)).row();
    // While showRows or clearRows changes the rows, lastSearch_ is empty, so a change of the
    // current row ends here and reads nothing from rows about to go.
    if (!lastSearch_ || row < 0 || !rows_->isOpen())
        return;
    const FocusedRowGrid &f = *settings_.focusedRowGrid;
    const ListQuery query = f.query(*lastSearch_,
                                    [this, row](const QString &field) { return rows_->value(row, field); });
    // An empty filter: the focused row's statement is run with its own conditions and parameters,
    // and the search's criteria count only as far as `query` used them.
    const ListFilter none;
    focusRows_->setPagedSelect(none.select(query));
    const QHash<QString, QVariant> params = none.params(query);
    for (auto it = params.begin(); it != params.end(); ++it)
        focusRows_->setParam(it.key(), it.value());
    focusRows_->open();
    QStringList sums;
    const int count = focusRows_->rowCount();
    for (const QString &field : f.sums) {
        Decimal sum;
        // A field that is empty or no number adds zero: 1000, an empty field and 250.5 sum to
        // 1250.5.
        for (int r = 0; r < count; ++r)
            sum += Decimal::fromVariant(focusRows_->value(r, field)).value_or(Decimal());
        sums << QStringLiteral("%1: %2").arg(field, sum.format(Decimal::indonesian()));
    }
    focusSums_->setText(sums.join(QStringLiteral("    ")));
}

bool ListPrintWindow::search()
{
    if (!access_guard::allowsReading(this))
        return false;
    const std::optional<Criteria> criteria = criteria_->read();
    // False when the criteria could not be read, and also when showRows found nothing.
    return criteria && showRows(*criteria);
}

bool ListPrintWindow::showRows(const Criteria &criteria)
{
    // Asked for before anything is touched: when the criteria select no table, the rows of the
    // last search stay on view and can still be printed.
    const std::optional<ListQuery> query = statementFor(criteria);
    if (!query)
        return false;
    // Dropped first and set again once rows are there. If opening the statement throws, no search
    // counts as shown, found() gives 0 and jobFor refuses to print.
    lastSearch_.reset();
    lastQuery_ = *query;
    if (focusRows_) {
        grid_->setCurrentIndex({});
        focusRows_->close();
        focusSums_->clear();
    }
    // A header clicked for the last search does not order the rows of this one.
    grid_->sortByColumn(-1, Qt::AscendingOrder);
    rows_->close();
    rows_->setPagedSelect(criteria.filter.select(lastQuery_));
    const QHash<QString, QVariant> params = criteria.filter.params(lastQuery_);
    for (auto it = params.begin(); it != params.end(); ++it)
        rows_->setParam(it.key(), it.value());
    rows_->open();
    // new rows start unticked, whatever the box showed
    model_->clearTicks();
    // Unticking the box would otherwise signal a change and run tickAll on the rows just opened.
    const QSignalBlocker quiet(tickAll_);
    tickAll_->setChecked(false);
    // The first page is enough to tell that nothing was found, without the cost of a count.
    if (rows_->loadedRows() == 0) {
        rows_->close();
        messages::info(settings_.notFound, this);
        return false;
    }
    lastSearch_ = criteria;
    // Making the first row current calls showFocusedRows, which needs lastSearch_, so this comes
    // after it is set. Column 1 is used because column 0 holds the ticks.
    if (focusRows_)
        grid_->setCurrentIndex(grid_->model()->index(0, 1));
    // the count is a statement of its own: the first rows show before it
    QTimer::singleShot(0, this, guarded::slot(this, [this] { showCount(); }));
    return true;
}

void ListPrintWindow::clearRows()
{
    // Emptied before the current row is taken away, so that showFocusedRows does not fill the
    // second grid again.
    lastSearch_.reset();
    if (focusRows_) {
        grid_->setCurrentIndex({});
        focusRows_->close();
        focusSums_->clear();
    }
    rows_->close();
    model_->clearTicks();
}

int ListPrintWindow::found()
{
    // With no search on view the answer is 0 and no statement is run.
    return lastSearch_ && rows_->isOpen() ? rows_->countRows() : 0;
}

void ListPrintWindow::showCount()
{
    // The call comes through a timer, and the rows may have been cleared or closed since it was
    // started.
    if (lastSearch_ && rows_->isOpen())
        status_line::show(QStringLiteral("%1 data ditampilkan ").arg(found()));
}

bool ListPrintWindow::lettersFilled(const ListAction &action)
{
    // A date still being typed is taken over first, so that the checks below and the header read
    // what the operator sees.
    if (!DateBox::acceptTypedIn(letterPanel()))
        return false;
    for (const QString &name : action.required) {
        const QByteArray box = name.toLatin1();
        // Boxes are checked in the order of `required`, and the first empty one ends the check, so
        // one message is shown for one box.
        if (!letterValue(this, box.constData()).isNull())
            continue;
        for (const LetterField &f : std::as_const(settings_.letterFields)) {
            if (name == QLatin1String(f.name))
                messages::warning(f.emptyMessage, this);
        }
        // A box in a hidden panel cannot take the focus.
        if (QWidget *w = findChild<QWidget *>(name); w && w->isVisible())
            w->setFocus();
        return false;
    }
    return true;
}

std::optional<ListQuery> ListPrintWindow::statementFor(const Criteria &criteria)
{
    // With queryFor set, the result may be nothing, and the operator has then been told why.
    return settings_.queryFor ? settings_.queryFor(criteria, this) : std::optional<ListQuery>(settings_.query);
}

bool ListPrintWindow::searchNow()
{
    std::optional<Criteria> criteria = criteria_->read();
    if (!criteria)
        return false;
    const std::optional<ListQuery> query = statementFor(*criteria);
    if (!query)
        return false;
    // Both are replaced together, after the criteria and the statement have proved usable; a
    // failed attempt leaves the earlier pair as it was.
    lastSearch_ = std::move(criteria);
    lastQuery_ = *query;
    return true;
}

// Gathers all that a print needs, or gives nothing once the operator has been told what is lacking
// or has cancelled. After a job is returned lastSearch_ is set, either by searchNow or by the
// search whose rows were found, and runAction depends on that.
std::optional<ReportJob> ListPrintWindow::jobFor(const ListAction &action)
{
    if (!lettersFilled(action))
        return std::nullopt;
    if (!settings_.searchGrid) {
        if (!searchNow())
            return std::nullopt;
    } else if (found() == 0) {
        messages::warning(office_texts::noRowsShown(), this);
        return std::nullopt;
    }
    ReportJob job;
    job.output = action.output;
    job.templateName = action.templateFor ? action.templateFor(*lastSearch_) : action.templateName;
    job.words = action.words;
    job.emptyMessage = action.emptyMessage;
    job.showPrintCepat = action.showPrintCepat;
    job.counts = action.counts;
    // a print of its own selects the rows of the search by their ids alone
    const bool ownRows = static_cast<bool>(action.rowsFor);
    // Three sources in order: the action's own statement for this search, the fixed statement it
    // reads instead of the window's, and the statement last searched with.
    job.rows = ownRows ? action.rowsFor(*lastSearch_) : action.printRows.value_or(lastQuery_);
    if (!ownRows) {
        // The filter is copied, so conditions left out or moved to another column for this print
        // still hold for the next one.
        job.filter = lastSearch_->filter;
        for (const QString &column : action.leavesOut)
            job.filter = job.filter.without(column);
        for (const auto &[column, other] : action.comparesInstead)
            job.filter = job.filter.comparing(column, other);
    }
    if (action.keepsWindow)
        job.keepWindow = objectName();
    // A window without tick boxes prints all its rows, whatever the action asks for.
    const bool ticked = action.rows == ListAction::Rows::Ticked && settings_.ticks;
    if (ticked && !model_->anyTicked()) {
        messages::warning(kNothingTicked, this);
        return std::nullopt;
    }
    // the rows of a print of its own, as ids or as the keys they stand for
    QList<QVariant> chosen;
    if (ownRows || action.detail)
        chosen = action.byKey ? model_->rowKeys(ticked) : model_->rowIds(ticked);
    if (ownRows) {
        job.filter.oneOf(action.idColumn, chosen);
    } else if (ticked) {
        const QString id = job.rows.rowId;
        // What these ids mean depends on allTicked: the rows unticked since "Centang Semua", or
        // else the rows ticked one by one. With 5000 rows found, all ticked and 2 unticked again,
        // the filter excludes 2 ids instead of listing 4998, and it also covers rows the grid has
        // not read yet.
        const QList<QVariant> differing = model_->differingIds();
        if (model_->allTicked())
            job.filter.excluding(id, differing);
        else
            job.filter.oneOf(id, differing);
    }
    if (action.detail) {
        ReportJob::Detail detail{action.detail->dataset, action.detail->rowsFor(*lastSearch_), {}, action.detail->link};
        // The detail rows are bound by the same ids or keys as the print's rows, so terms of a
        // record that was not chosen are not read.
        detail.filter.oneOf(action.detail->idColumn, chosen);
        job.detail = detail;
    }
    // The action's own header wins over the window's; with neither, the job's header stays empty.
    if (const ListHeader &header = action.header ? action.header : settings_.header)
        job.header = header(*lastSearch_, this);
    if (job.output == ReportJob::Output::Spreadsheet) {
        // The file is asked for after all the checks, so the operator does not choose a name for a
        // print that is then refused.
        job.filePath = exportPath();
        if (job.filePath.isEmpty())
            return std::nullopt;
        for (const GridColumn &c : std::as_const(settings_.columns)) {
            // The sheet gets the columns the grid shows, and one without a caption is headed by
            // its field name.
            if (!c.hidden)
                job.columns.append({c.field, c.caption.isEmpty() ? c.field : c.caption});
        }
    }
    return job;
}

QString ListPrintWindow::exportPath()
{
    // chooseSaveFile, when set, takes the place of the dialog. The dialog does not ask about
    // overwriting, because the name may still change below: "rekap" becomes "rekap.xlsx", and the
    // question has to be about that file.
    QString path = chooseSaveFile
                       ? chooseSaveFile(kSpreadsheetName)
                       : file_dialogs::saveFileUnconfirmed(this, QStringLiteral("Simpan ke Excel"), kSpreadsheetName,
                                                           QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return {};
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    if (QFileInfo::exists(path)
        && !messages::ask(QStringLiteral("File %1 sudah ada. Timpa file itu?").arg(QDir::toNativeSeparators(path)),
                          this))
        return {};
    return path;
}

bool ListPrintWindow::runAction(const ListAction &action)
{
    if (!access_guard::allowsReading(this))
        return false;
    const std::optional<ReportJob> job = jobFor(action);
    if (!job)
        return false;
    // An action with its own `print` gets the same job the report side would. Either one returning
    // false ends here, with no message of success and the window left open.
    if (!(action.print ? action.print(*job, *lastSearch_, this) : report_jobs::run(*job, this)))
        return false;
    // The number is that of the rows the search found, not of those ticked. A window without a
    // grid has no such rows to report.
    if (!action.done.isEmpty() && settings_.searchGrid)
        status_line::show(action.done.arg(found()));
    if (!action.doneMessage.isEmpty())
        messages::info(action.doneMessage, this);
    // Closing comes last, since the window deletes itself when closed and the message box before
    // it still needs it as parent.
    if (action.closesWindow)
        close();
    return true;
}
