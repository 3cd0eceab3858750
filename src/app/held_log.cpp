/*
 * Diverts Qt warnings into a list for as long as the object lives, passes other messages to the
 * handler installed before, and searches the list for the server's own text.
 */
#include "app/held_log.h"

#include <QRegularExpression>

namespace {

// Qt takes a plain function as handler, so hold reaches the object through this pointer, which has
// room for one at a time.
HeldLog *current = nullptr;

} // namespace

HeldLog::HeldLog()
{
    current = this;
    previous_ = qInstallMessageHandler(&HeldLog::hold);
}

HeldLog::~HeldLog()
{
    qInstallMessageHandler(previous_);
    current = nullptr;
}

void HeldLog::hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && current) {
        current->held_ << text;
        return;
    }
    if (current && current->previous_)
        current->previous_(type, context, text);
}

QString HeldLog::serverWords() const
{
    // libpq puts the server's severity before its words: "FATAL:  database ..."
    static const QRegularExpression said(QStringLiteral("\\b(?:FATAL|ERROR):\\s+(.+)$"));
    for (auto line = held_.crbegin(); line != held_.crend(); ++line) {
        const auto match = said.match(line->simplified());
        if (match.hasMatch())
            return match.captured(1).trimmed();
    }
    return QString();
}
