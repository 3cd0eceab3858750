#pragma once
#include "report/band_plan.h"
#include "report/expression.h"
#include "report/report_dataset.h"
#include "report/template_model.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

// A template bound to its row sets, with every memo text split into plain
// text and compiled expressions, ready to be laid out any number of times.

struct MemoSegment {
    QString literal;
    std::shared_ptr<const ExprNode> expression; // null for plain text and for refused expressions
};

struct CompiledObject {
    const TemplateObject *object = nullptr;
    QList<MemoSegment> segments;
    bool dynamic = false; // holds expressions, so its text changes per print
    QString fixedText;    // the text when not dynamic
    // A memo that is one expression and nothing else: its value goes with
    // the text, so a spreadsheet gets numbers as numbers.
    bool singleValue = false;
    int font = -1;
    int image = -1;
    // Cross-tabs: the bound row set and its row, column and cell fields.
    int crossSlot = -1;
    int crossFields[3] = {-1, -1, -1};
};

struct CompiledBand {
    const TemplateBand *band = nullptr;
    std::vector<CompiledObject> objects;
    bool stretches = false;
    bool hasAggregates = false;
    std::shared_ptr<const ExprNode> condition; // group headers
    std::shared_ptr<const ExprNode> filter;    // data bands: null prints every row
    int dataSlot = -1;                         // data bands: the bound row set
    // Detail bands tied to their master: the master's row set and the pairs
    // of (detail column, master column) that must be equal.
    int masterSlot = -1;
    std::vector<std::pair<int, int>> linkFields;
};

struct AggregateSlot {
    AggregateKind kind = AggregateKind::Sum;
    std::shared_ptr<const ExprNode> argument; // null for COUNT
    const TemplateBand *dataBand = nullptr;   // rows counted: those this band prints
    const TemplateBand *owner = nullptr;      // the band showing it; reset after it prints
    bool running = false;                     // never reset
};

class CompiledReport {
public:
    CompiledReport(const ReportTemplate &report, const ReportBindings &bindings);

    const ReportTemplate &report() const { return report_; }
    const std::vector<PagePlan> &plans() const { return plans_; }
    const CompiledBand *band(const TemplateBand *b) const;
    const std::vector<std::shared_ptr<const ReportDataSet>> &dataSlots() const { return slots_; }
    const std::vector<AggregateSlot> &aggregates() const { return aggregates_; }
    const QList<FontSpec> &fonts() const { return fonts_; }
    const QList<QImage> &images() const { return images_; }
    const QStringList &log() const { return log_; }
    // TotalPages# inside arithmetic needs the page count before the pages are drawn.
    bool needsPageCount() const { return needsPageCount_; }

private:
    int slotFor(const QString &name);
    int fontIndex(const FontSpec &font);
    void compileBand(const TemplateBand &band, const PagePlan &plan);
    void linkToMaster(CompiledBand &detail, const TemplateBand &master);
    std::unique_ptr<ExprNode> variable(const QString &name);
    CompiledObject compileObject(const TemplateObject &object);
    void compileCrossTab(CompiledObject &c, const QString &where);
    std::shared_ptr<const ExprNode> compile(const QString &text, const QString &where);
    void note(const QString &text);

    const ReportTemplate &report_;
    const ReportBindings &bindings_;
    std::vector<PagePlan> plans_;
    std::unordered_map<const TemplateBand *, CompiledBand> bands_;
    std::vector<std::shared_ptr<const ReportDataSet>> slots_;
    std::vector<AggregateSlot> aggregates_;
    QList<FontSpec> fonts_;
    QList<QImage> images_;
    QStringList log_;
    bool needsPageCount_ = false;

    // While compiling one band: where aggregates belong and why a name failed.
    const TemplateBand *currentBand_ = nullptr;
    const PagePlan *currentPlan_ = nullptr;
    QString failure_;
    ExpressionScope scope_;
    QStringList variablesInUse_; // cuts variables that refer to themselves
};

// Splits a memo text into plain text and the expressions between the
// delimiters; nested delimiters and quoted text inside an expression are
// kept whole. An opening delimiter without its close stays plain text.
struct TextPart {
    bool expression = false;
    QString text;
};
QList<TextPart> splitMemoText(const QString &text, const QString &open, const QString &close);
