/*
 * Compiles a report template against its bound row sets in one pass, run by the constructor. Each
 * page is planned first, then its bands are compiled object by object, with texts split and their
 * expressions parsed through the callbacks in scope_. Those callbacks resolve names to numbered
 * slots in shared lists of row sets and aggregates, and depend on the band and plan being compiled
 * at that moment. Whatever cannot be resolved is written to the log and left null or -1, so
 * compiling goes on.
 */
#include "report/compiled_report.h"

namespace {

bool isDataBand(const TemplateBand *b)
{
    // Null is accepted, since a lookup by band name may find nothing.
    return b
           && (b->kind == BandKind::MasterData || b->kind == BandKind::DetailData
               || b->kind == BandKind::SubdetailData);
}

// The first data band of a plan, for aggregates that name none.
const TemplateBand *firstDataBand(const PagePlan &plan)
{
    return plan.runs.empty() ? nullptr : plan.runs.front().data;
}

// Skips a quoted text starting at i; returns the index after it.
qsizetype skipQuoted(const QString &text, qsizetype i)
{
    // A quote without its partner runs to the end of the text, so the expression around it counts
    // as unclosed. A doubled quote, as in 'it''s', is skipped as two quoted texts in a row.
    const QChar quote = text[i];
    const qsizetype end = text.indexOf(quote, i + 1);
    return end < 0 ? text.size() : end + 1;
}

} // namespace

// Scans once from left to right, gathering plain characters in literal until an opening delimiter
// starts an expression. With [ and ], "No. [n]" gives the plain part "No. " and the expression
// "n".
QList<TextPart> splitMemoText(const QString &text, const QString &open, const QString &close)
{
    QList<TextPart> parts;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        // Quotes have no meaning out here, so an apostrophe in plain text cannot hide a later
        // expression.
        if (!QStringView(text).mid(i).startsWith(open)) {
            literal += text[i++];
            continue;
        }
        // Find the matching close, counting nested opens.
        qsizetype j = i + open.size();
        int depth = 1;
        while (j < text.size() && depth > 0) {
            // Quoted text is skipped before delimiters are looked for, so the bracket in [a + ']']
            // does not end the expression.
            if (text[j] == QLatin1Char('\'')) {
                j = skipQuoted(text, j);
            } else if (QStringView(text).mid(j).startsWith(close)) {
                --depth;
                j += close.size();
            } else if (QStringView(text).mid(j).startsWith(open)) {
                ++depth;
                j += open.size();
            } else {
                ++j;
            }
        }
        if (depth > 0) { // no close: the rest is plain text
            literal += text.mid(i);
            break;
        }
        // Adjacent expressions such as "[a][b]" get no empty part between them, which keeps the
        // part count right for singleValue.
        if (!literal.isEmpty())
            parts.append({false, literal});
        literal.clear();
        const qsizetype start = i + open.size();
        // j already stands after the close. For "A[x]", i is 1, start 2 and j 4, so the length is
        // 4 - 1 - 2 = 1 and the part is "x".
        parts.append({true, text.mid(start, j - close.size() - start)});
        i = j;
    }
    if (!literal.isEmpty())
        parts.append({false, literal});
    return parts;
}

// Keeps references to both arguments, and the compiled bands point into the template, so report
// and bindings must outlive this object.
CompiledReport::CompiledReport(const ReportTemplate &report, const ReportBindings &bindings)
    : report_(report)
    , bindings_(bindings)
{
    scope_.field = [this](const QString &dataSet, const QString &field) -> std::optional<ExpressionScope::FieldRef> {
        const int slot = slotFor(dataSet);
        if (slot < 0) {
            // The reason is parked in failure_; compile() logs it if the expression comes to
            // nothing.
            failure_ = QStringLiteral("dataset %1 tidak terikat").arg(dataSet);
            return std::nullopt;
        }
        const int index = slots_[slot]->fieldIndex(field);
        if (index < 0) {
            failure_ = QStringLiteral("field %1 tidak ada di %2").arg(field, dataSet);
            return std::nullopt;
        }
        return ExpressionScope::FieldRef{slot, index};
    };
    // Registers an aggregate met during parsing and returns its index in aggregates_. It relies on
    // currentBand_ and currentPlan_, which compileBand sets.
    scope_.aggregate = [this](AggregateCall call) {
        AggregateSlot slot;
        slot.kind = call.kind;
        slot.argument = std::move(call.argument);
        slot.owner = currentBand_;
        // Only the bit worth 2 is read here: flags 2 and 3 make the aggregate running, 0 and 1 do
        // not.
        slot.running = call.flags & 2;
        if (!call.bandName.isEmpty()) {
            const TemplateBand *named = currentPlan_->bandsByName.value(call.bandName.toLower());
            if (isDataBand(named))
                slot.dataBand = named;
            else
                note(QStringLiteral("Band data %1 tidak ada; agregat memakai band data terdekat").arg(call.bandName));
        }
        // Reached without a band name or with an unusable one: takes the data band the plan
        // assigns to the current band, else the plan's first, which is null if the plan has no
        // runs.
        if (!slot.dataBand)
            slot.dataBand = currentPlan_->dataBandOf.value(currentBand_, firstDataBand(*currentPlan_));
        aggregates_.push_back(std::move(slot));
        return static_cast<int>(aggregates_.size() - 1);
    };

    scope_.variable = [this](const QString &name) { return variable(name); };

    for (const TemplatePage &page : report_.pages)
        plans_.push_back(planPage(page));
    for (size_t p = 0; p < plans_.size(); ++p) {
        for (const QString &w : plans_[p].warnings)
            note(w);
        for (const TemplateBand &band : report_.pages[p].bands)
            compileBand(band, plans_[p]);
        // The objects placed directly on the page are compiled as one more band, after the page's
        // real ones.
        compileBand(report_.pages[p].pageObjects, plans_[p]);
    }
}

const CompiledBand *CompiledReport::band(const TemplateBand *b) const
{
    const auto it = bands_.find(b);
    return it == bands_.end() ? nullptr : &it->second;
}

// Compiles a template variable afresh at each use and returns its tree for the calling expression.
// An unlisted name gives null without setting failure_.
std::unique_ptr<ExprNode> CompiledReport::variable(const QString &name)
{
    for (const auto &[listed, value] : report_.variables) {
        if (listed.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // variablesInUse_ is the chain of variables now being compiled. If A is [B] and B is [A],
        // the second request for A finds it listed and stops the recursion. A chain of 16 is cut
        // too, with the same message.
        if (variablesInUse_.contains(listed, Qt::CaseInsensitive) || variablesInUse_.size() >= 16) {
            failure_ = QStringLiteral("variabel %1 merujuk dirinya sendiri").arg(listed);
            return nullptr;
        }
        QString text = value.trimmed();
        if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
            text = text.mid(1, text.size() - 2);
        variablesInUse_ << listed;
        CompiledExpression compiled = compileExpression(text, scope_);
        // Taken off again at once, so that one expression may use the same variable twice.
        variablesInUse_.removeLast();
        // Other failures were already noted in failure_ by the callbacks, and that inner reason is
        // kept for the log.
        if (compiled.tooDeep)
            failure_ = compiled.error;
        needsPageCount_ = needsPageCount_ || compiled.usesTotalPagesInside;
        return std::move(compiled.root);
    }
    return nullptr;
}

void CompiledReport::note(const QString &text)
{
    // The same problem often recurs across objects, so each text is logged once.
    if (!log_.contains(text))
        log_ << text;
}

// Finds or creates the slot of a row set; -1 means nothing is bound under the name. Either side of
// a Datasets pair matches, the component's binding is tried before the listed name's, and the name
// itself comes last.
int CompiledReport::slotFor(const QString &name)
{
    std::shared_ptr<const ReportDataSet> rows;
    // The template's Datasets list maps the name used in expressions to the
    // component that the program binds.
    for (const auto &[listed, component] : report_.datasets) {
        if (listed.compare(name, Qt::CaseInsensitive) == 0 || component.compare(name, Qt::CaseInsensitive) == 0) {
            rows = bindings_.find(component);
            if (!rows)
                rows = bindings_.find(listed);
            if (rows)
                break;
        }
    }
    if (!rows)
        rows = bindings_.find(name);
    if (!rows)
        return -1;
    // Compared by pointer, so two names for one row set share a slot. linkToMaster depends on this
    // when it compares slots.
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == rows)
            return static_cast<int>(i);
    }
    slots_.push_back(rows);
    return static_cast<int>(slots_.size() - 1);
}

int CompiledReport::fontIndex(const FontSpec &font)
{
    // Equal fonts share one entry, so objects refer to them by a small index.
    const qsizetype at = fonts_.indexOf(font);
    if (at >= 0)
        return static_cast<int>(at);
    fonts_ << font;
    return static_cast<int>(fonts_.size() - 1);
}

std::shared_ptr<const ExprNode> CompiledReport::compile(const QString &text, const QString &where)
{
    // Cleared first, or the reason left by an earlier expression could be logged for this one.
    failure_.clear();
    CompiledExpression compiled = compileExpression(text, scope_);
    if (!compiled.root) {
        // A damaged template may hold an expression of many kilobytes.
        const QString shown = text.size() > 80 ? text.left(77) + QStringLiteral("...") : text;
        // The depth error comes first, then the reason left by a callback, then a general "not
        // supported".
        const QString why = compiled.tooDeep      ? compiled.error
                            : !failure_.isEmpty() ? failure_
                                                  : QStringLiteral("tidak didukung");
        note(QStringLiteral("Ekspresi [%1] di %2 dicetak kosong (%3)").arg(shown, where, why));
        return nullptr;
    }
    needsPageCount_ = needsPageCount_ || compiled.usesTotalPagesInside;
    return std::shared_ptr<const ExprNode>(std::move(compiled.root));
}

// The printing window's key wins over the template's own link.
void CompiledReport::linkToMaster(CompiledBand &detail, const TemplateBand &master)
{
    // The caller must pass a detail with a bound dataSlot, as it is used as an index below. A
    // master without a bound row set leaves the detail unlinked.
    const int masterSlot = master.dataSet.isEmpty() ? -1 : slotFor(master.dataSet);
    if (masterSlot < 0)
        return;
    // The bound keys stand before the template's links and the loop below stops at the first
    // match, which gives them precedence.
    QList<ReportBindings::DetailKey> keys = bindings_.detailKeys();
    for (const ReportTemplate::DetailLink &link : report_.detailLinks)
        keys.append({link.detail, link.master, link.fields});
    for (const ReportBindings::DetailKey &key : keys) {
        // Names are compared through their slots, so aliases match. An unbound name gives -1,
        // which equals neither slot.
        if (slotFor(key.detail) != detail.dataSlot || slotFor(key.master) != masterSlot)
            continue;
        const ReportDataSet &rows = *slots_[size_t(detail.dataSlot)];
        const ReportDataSet &masterRows = *slots_[size_t(masterSlot)];
        std::vector<std::pair<int, int>> fields;
        for (const auto &[detailField, masterField] : key.fields) {
            // Files write the pair either way round.
            std::pair<int, int> pair{rows.fieldIndex(detailField), masterRows.fieldIndex(masterField)};
            // If either field is missing, the pair is read the other way: for ID=NO, with NO in
            // the detail and ID in the master, it becomes (NO, ID).
            if (pair.first < 0 || pair.second < 0)
                pair = {rows.fieldIndex(masterField), masterRows.fieldIndex(detailField)};
            if (pair.first < 0 || pair.second < 0) {
                note(QStringLiteral("Band %1 (baris %2): kunci %3=%4 tidak ada di dataset, semua baris rincian dicetak")
                         .arg(detail.band->name)
                         .arg(detail.band->line)
                         .arg(detailField, masterField));
                // One unresolved pair drops the whole key, leaving no partial link.
                fields.clear();
                break;
            }
            fields.push_back(pair);
        }
        if (!fields.empty()) {
            detail.masterSlot = masterSlot;
            detail.linkFields = std::move(fields);
        }
        // The first matching key is final even if it yielded no fields; later ones are not tried
        // as a fallback.
        return;
    }
}

void CompiledReport::compileCrossTab(CompiledObject &c, const QString &where)
{
    const TemplateObject &o = *c.object;
    const int slot = o.dataSet.isEmpty() ? -1 : slotFor(o.dataSet);
    if (slot < 0) {
        note(QStringLiteral("Tabel silang %1: dataset %2 tidak terikat, digambar sebagai bingkai")
                 .arg(where, o.dataSet));
        return;
    }
    const QString names[3] = {o.rowField, o.columnField, o.cellField};
    for (int i = 0; i < 3; ++i) {
        c.crossFields[i] = slots_[size_t(slot)]->fieldIndex(names[i]);
        if (c.crossFields[i] < 0) {
            note(QStringLiteral("Tabel silang %1: field \"%2\" tidak ada di %3, digambar sebagai bingkai")
                     .arg(where, names[i], o.dataSet));
            return;
        }
    }
    // Set only once all three fields are found, so a crossSlot of -1 marks the table as unusable
    // even if some crossFields are filled.
    c.crossSlot = slot;
}

// Resolves one object's font, picture and text. The order of the cases matters: a cross-tab leaves
// early, a bare expression wins over the text, and only then is the text split.
CompiledObject CompiledReport::compileObject(const TemplateObject &object)
{
    CompiledObject c;
    c.object = &object;
    c.font = fontIndex(object.font);
    if (object.kind == TemplateObject::Kind::Picture && !object.picture.isNull()) {
        images_ << object.picture;
        c.image = static_cast<int>(images_.size() - 1);
    }
    using K = TemplateObject::Kind;
    const QString where = QStringLiteral("%1 (baris %2)")
                              .arg(object.name.isEmpty() ? QStringLiteral("memo") : object.name)
                              .arg(object.line);
    if (object.kind == K::CrossTab) {
        compileCrossTab(c, where);
        return c;
    }
    if (object.kind != K::Memo && object.kind != K::CheckBox && object.kind != K::Barcode)
        return c;
    // Check boxes and barcodes may name a bare expression instead of a text.
    if (object.kind != K::Memo && !object.expression.isEmpty()) {
        c.segments.append({QString(), compile(object.expression, where)});
        c.dynamic = true;
        return c;
    }
    // The fixed state counts only when the box has neither an expression nor a text.
    if (object.kind == K::CheckBox && object.text.isEmpty()) {
        c.fixedText = object.checked ? QStringLiteral("1") : QStringLiteral("0");
        return c;
    }
    // The text is printed as it stands, delimiters included.
    if (!object.allowExpressions) {
        c.fixedText = object.text;
        return c;
    }
    const QList<TextPart> parts = splitMemoText(object.text, object.openDelimiter, object.closeDelimiter);
    // "[x]" qualifies, but "[x] " does not, because the trailing space is a second part.
    c.singleValue = parts.size() == 1 && parts[0].expression;
    for (const TextPart &part : parts) {
        MemoSegment segment;
        if (part.expression) {
            // A refused expression leaves a null here, yet the segment is still added and the
            // object still counts as dynamic.
            segment.expression = compile(part.text.trimmed(), where);
            c.dynamic = true;
        } else {
            segment.literal = part.text;
            // In a memo with expressions this gathers just the plain parts: "No. [n]/A" leaves
            // "No. /A".
            c.fixedText += part.text;
        }
        c.segments.append(std::move(segment));
    }
    return c;
}

void CompiledReport::compileBand(const TemplateBand &band, const PagePlan &plan)
{
    // Must be set before anything is compiled, since the aggregate callback reads both; they are
    // cleared again at the end.
    currentBand_ = &band;
    currentPlan_ = &plan;
    const size_t aggregatesBefore = aggregates_.size();
    CompiledBand c;
    c.band = &band;
    for (const TemplateObject &object : band.objects) {
        c.objects.push_back(compileObject(object));
        // The band stretches only if it allows it and at least one of its objects does.
        c.stretches = c.stretches || (band.stretched && object.stretches);
    }
    if (band.kind == BandKind::GroupHeader) {
        QString condition = band.condition.trimmed();
        if (condition.startsWith(QLatin1Char('[')) && condition.endsWith(QLatin1Char(']')))
            condition = condition.mid(1, condition.size() - 2);
        if (condition.isEmpty())
            note(QStringLiteral("Band %1 (baris %2) tanpa kondisi kelompok").arg(band.name).arg(band.line));
        else
            c.condition = compile(condition, QStringLiteral("%1 (baris %2)").arg(band.name).arg(band.line));
    }
    if (isDataBand(&band)) {
        c.dataSlot = band.dataSet.isEmpty() ? -1 : slotFor(band.dataSet);
        // A band with a fixed rowCount can do without a row set, so a missing one is not reported
        // for it.
        if (c.dataSlot < 0 && band.rowCount == 0)
            note(QStringLiteral("Band %1 (baris %2): dataset %3 tidak terikat, band tidak dicetak")
                     .arg(band.name)
                     .arg(band.line)
                     .arg(band.dataSet.isEmpty() ? QStringLiteral("(kosong)") : band.dataSet));
        // linkToMaster indexes slots_ with the detail's dataSlot, hence the check for a bound one.
        if (const TemplateBand *master = plan.masterOf.value(&band); master && c.dataSlot >= 0)
            linkToMaster(c, *master);
        if (!band.filter.isEmpty()) {
            QString filter = band.filter;
            if (filter.startsWith(QLatin1Char('[')) && filter.endsWith(QLatin1Char(']')))
                filter = filter.mid(1, filter.size() - 2);
            c.filter = compile(filter, QStringLiteral("Filter band %1 (baris %2)").arg(band.name).arg(band.line));
            // compile() has already logged why the filter failed; this second note tells the
            // effect on the rows.
            if (!c.filter)
                note(QStringLiteral("Band %1 (baris %2): filternya tidak dapat dihitung, semua baris dicetak")
                         .arg(band.name)
                         .arg(band.line));
        }
    }
    // Any growth of aggregates_ since the start came from this band, be it from its objects,
    // condition or filter, or from variables they use.
    c.hasAggregates = aggregates_.size() > aggregatesBefore;
    // Keyed by the band's address in the template, so band() must be asked with that same object,
    // not a copy.
    bands_.emplace(&band, std::move(c));
    currentBand_ = nullptr;
    currentPlan_ = nullptr;
}
