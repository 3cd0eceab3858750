/*
 * Holds one process-wide sink that messages go to; while it is empty, show() and the calls built
 * on it do nothing.
 */
#include "ui/status_line.h"

namespace status_line {

namespace {

Sink &sink()
{
    static Sink s;
    return s;
}

} // namespace

void show(const QString &text)
{
    if (sink())
        sink()(text);
}

void clear()
{
    show(QString());
}

void showSaved()
{
    show(QStringLiteral("Data berhasil disimpan"));
}

void setSink(Sink s)
{
    sink() = std::move(s);
}

} // namespace status_line
