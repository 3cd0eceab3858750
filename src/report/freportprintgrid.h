#pragma once
#include "report/report_window_host.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

class GridColumnSizer;
class QAbstractItemModel;
class QIdentityProxyModel;
class QPushButton;
class QTableView;
class ReportPreview;

// The report's row sets as models, under the names templates bind: the one
// under "frxDBDataset1" is the grid's.
using ReportModels = QList<QPair<QString, QAbstractItemModel *>>;

// The preview grid of the report rows ("Data Pendaftaran WP/WR"): one
// column per field, headed by its name as the statement writes it and as
// wide as its heading and values; prints the current template over
// the rows, exports them to a spreadsheet, and closes. It deletes itself
// when closed.
class Tfreportprintgrid : public QWidget {
    Q_OBJECT
public:
    explicit Tfreportprintgrid(ReportWindowHost host = {}, QWidget *parent = nullptr);

    // Shows the rows of the row set named "frxDBDataset1"; the grid's
    // columns are rebuilt from its fields, so a reused window never shows a
    // field twice. The other row sets are bound when printing.
    void setReportData(const ReportModels &models);
    void setTemplateName(const QString &name) { templateName_ = name; }
    QString templateName() const { return templateName_; }
    void setPrintCepatVisible(bool visible);

    QTableView *gridView() const { return grid_; }

public slots:
    // "&Cetak Laporan": prints the current template over the bound rows
    // through the preview window; null when it could not be prepared.
    ReportPreview *btcetakClick();
    // "Export Excel": writes the grid to Export_reporttemplate.xlsx in the
    // Outfile folder; returns the path, empty on failure.
    QString cxButton5Click();
    // "&Keluar": brings the data-card window ("Formcetakkartudata" or
    // "Formcetakkartupenetapan") to the front when it is open, then closes
    // this window.
    void cxButton4Click();

signals:
    void exported(const QString &path);
    void statusMessage(const QString &text);

private:
    QAbstractItemModel *rowsModel() const;
    void status(const QString &text);

    ReportWindowHost host_;
    QList<QPair<QString, QPointer<QAbstractItemModel>>> models_;
    QString templateName_;
    QTableView *grid_ = nullptr;
    QIdentityProxyModel *rowsView_ = nullptr; // the row set shown, however often it changes
    GridColumnSizer *sizer_ = nullptr;
    QPushButton *printCepat_ = nullptr;
};
