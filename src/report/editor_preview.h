#pragma once
#include "report/report_dataset.h"
#include "report/report_document.h"
#include "report/template_model.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class QLabel;
class QSpinBox;
class PreviewPage;

// The preview reads at most this many rows of each row set, so a large last
// print keeps the editor quick.
constexpr int kPreviewRows = 300;

// The report as it would print now over the given row sets (cut to
// kPreviewRows rows each).
ReportDocument previewDocument(const ReportTemplate &report, const ReportBindings &bindings, const QDateTime &now);

// The laid-out pages of the template being edited, one at a time, fitted
// to the width of the view.
class EditorPreview : public QWidget {
    Q_OBJECT
public:
    explicit EditorPreview(QWidget *parent = nullptr);

    void setDocument(std::shared_ptr<const ReportDocument> document);
    const ReportDocument *document() const { return document_.get(); }
    int currentPage() const; // from 0

private:
    std::shared_ptr<const ReportDocument> document_;
    QSpinBox *pageBox_;
    QLabel *pageTotal_;
    PreviewPage *page_;
};
