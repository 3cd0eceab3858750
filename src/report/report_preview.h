#pragma once
#include "report/report_document.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class PageCanvas;

// The preview of a laid-out report: one page at a time at a chosen zoom,
// page navigation, printing and saving as PDF, Excel or RTF. Only the page on screen is
// drawn; the pages themselves were laid out once, before the window opened.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<const ReportDocument> document, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument &document() const { return *document_; }
    int pageCount() const { return static_cast<int>(document_->pages.size()); }
    int currentPage() const { return page_; } // from 0
    void setCurrentPage(int page);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);

signals:
    void statusMessage(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Fit { None, Width, Page };
    void zoomChosen(int index);
    void applyFit();
    void updateView();
    void print();
    // A file the pages can be saved as, and the output that writes it.
    struct ExportFormat {
        const char *caption;
        const char *extension;
        const char *filter;
        bool (*write)(const ReportDocument &, const QString &, QString *);
    };
    static const ExportFormat kPdf, kXlsx, kRtf;
    void saveAs(const ExportFormat &format);

    std::shared_ptr<const ReportDocument> document_;
    int page_ = 0;
    double zoom_ = 1.0;
    Fit fit_ = Fit::None;
    QScrollArea *scroll_ = nullptr;
    PageCanvas *canvas_ = nullptr;
    QSpinBox *pageBox_ = nullptr;
    QLabel *pageTotal_ = nullptr;
    QComboBox *zoomBox_ = nullptr;
};
