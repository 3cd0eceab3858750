#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QAbstractItemModel;

// A row set that a report reads: named fields, a number of rows and a value
// per cell. Field names are matched without regard to letter case, since
// PostgreSQL gives lower-case column names and templates write "NOPOK".
class ReportDataSet {
public:
    virtual ~ReportDataSet() = default;

    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int field) const = 0;

    // The index of a field, or -1 when the row set has no such field.
    int fieldIndex(const QString &name) const;
    QVariant value(int row, const QString &field) const;

private:
    mutable QHash<QString, int> lookup_; // lower-case name -> index, built on first use
};

// Rows held in memory: header rows, test fixtures, small computed lists.
class MemoryDataSet : public ReportDataSet {
public:
    explicit MemoryDataSet(QStringList fields = {}, QList<QVariantList> rows = {});

    void addRow(QVariantList row);

    using ReportDataSet::value;
    QStringList fieldNames() const override { return fields_; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QVariant value(int row, int field) const override;

private:
    QStringList fields_;
    QList<QVariantList> rows_;
};

// Reads any item model: one field per column, named by its horizontal header
// (QSqlQueryModel gives the column names there). All rows are fetched once,
// when the adapter is made, so a lazily filled model is complete.
class ModelDataSet : public ReportDataSet {
public:
    explicit ModelDataSet(QAbstractItemModel *model);

    using ReportDataSet::value;
    QStringList fieldNames() const override { return fields_; }
    int rowCount() const override { return rows_; }
    QVariant value(int row, int field) const override;

private:
    QPointer<QAbstractItemModel> model_;
    QStringList fields_;
    int rows_ = 0;
};

// Fetches every row of a model that fills itself in portions.
void fetchAllRows(QAbstractItemModel *model);

// The row sets of one print, under the names that templates bind.
class ReportBindings {
public:
    // The names the printing windows bind their row sets under.
    static const QStringList &knownNames();

    void bind(const QString &name, std::shared_ptr<const ReportDataSet> rows);
    void bindModel(const QString &name, QAbstractItemModel *model);

    // The row set bound under a name (any letter case), or null.
    std::shared_ptr<const ReportDataSet> find(const QString &name) const;
    QStringList names() const;
    bool isEmpty() const { return sets_.isEmpty(); }

    // The key that ties a detail row set to its master: a detail band then
    // prints, for each master row, only the detail rows whose fields equal
    // the master row's. Pairs are (detail field, master field). It takes
    // precedence over a link in the template.
    struct DetailKey {
        QString detail;
        QString master;
        QList<QPair<QString, QString>> fields;
    };
    void linkDetail(const QString &detail, const QString &master, QList<QPair<QString, QString>> fields);
    const QList<DetailKey> &detailKeys() const { return keys_; }

private:
    QList<QPair<QString, std::shared_ptr<const ReportDataSet>>> sets_;
    QList<DetailKey> keys_;
};

// Dataset names used throughout the printing windows.
namespace reportnames {
inline const QString kRows = QStringLiteral("frxDBDataset1");
inline const QString kHeader = QStringLiteral("frxDBvDataset");
inline const QString kWords = QStringLiteral("frxDBvDataset2");
inline const QString kRows2 = QStringLiteral("frxDBDataset4");
inline const QString kRows3 = QStringLiteral("frxDBDataset5");
inline const QString kDetail = QStringLiteral("frxDBDatasetDetail");
} // namespace reportnames
