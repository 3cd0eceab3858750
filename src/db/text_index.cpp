#include "db/text_index.h"

namespace {

const QString kIndexedTable = QStringLiteral("wpr");
const QString kIndex = QStringLiteral("wpr_teks");
const QStringList kIndexedColumns{QStringLiteral("PNAMA"), QStringLiteral("BNAMA"), QStringLiteral("PAL"),
                                  QStringLiteral("BAL")};
// a trigram index finds a text of three letters or more
constexpr int kShortestText = 3;

} // namespace

IndexedText indexedText(const QStringList &columns, const QString &placeholder, const QString &text)
{
    if (text.size() < kShortestText)
        return {};
    QStringList names;
    for (const QString &column : columns) {
        const QString name = column.section(QLatin1Char('.'), 1);
        if (column.section(QLatin1Char('.'), 0, 0) != kIndexedTable || !kIndexedColumns.contains(name))
            return {};
        names << name;
    }
    // a phrase is the text's trigrams one after the other: the text itself,
    // letter case told apart; inside it only the quote has a meaning
    QString phrase = text;
    phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return {QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH :%2").arg(kIndex, placeholder),
            QStringLiteral("{%1} : \"%2\"").arg(names.join(QLatin1Char(' ')), phrase)};
}

QString rowIdColumnOf(const QString &column)
{
    return column.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".id");
}
