#pragma once
// Small fixtures shared by the report tests: a data folder with templates,
// synthetic tax rows, and text taken back out of PDF files and pages.
#include "common/decimal.h"
#include "report/report_dataset.h"
#include "report/report_document.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "text_printing.h"

#include <memory>
#include <ostream>

namespace fixtures {

// The peak resident memory of this process since the last call, in MB
// (Linux keeps the peak; writing 5 to clear_refs starts it again).
inline double peakMemoryMbSinceLastCall()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    return peak;
}

// Whether a peak of resident memory is the program's own: the sanitizer
// build's allocator keeps freed blocks aside and guards every block, which
// multiplies what a process holds; that build checks the limits' messages
// but not the peaks.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentMemoryIsTheProgramsOwn = false;
#else
inline constexpr bool kResidentMemoryIsTheProgramsOwn = true;
#endif

// Writes a template into <folder>/template/<fileName>.
inline QString writeTemplate(const QString &dataFolder, const QString &fileName, const QByteArray &xml)
{
    QDir(dataFolder).mkpath(QStringLiteral("template"));
    const QString path = QDir(dataFolder).filePath(QStringLiteral("template/") + fileName);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(xml);
    return path;
}

// The amount of tax on row i, as a database would give a NUMERIC column.
inline QString taxOf(int i)
{
    return Decimal(1000 + (i * 37) % 900).toString() + QStringLiteral(".")
           + QString::number(i % 100).rightJustified(2, QLatin1Char('0'));
}

// The district of row i: three runs of rows, so groups change twice.
inline QString districtOf(int i, int rows)
{
    if (i < rows * 2 / 5)
        return QStringLiteral("KECAMATAN ARJA");
    if (i < rows * 3 / 4)
        return QStringLiteral("KECAMATAN BUMI");
    return QStringLiteral("KECAMATAN CITRA");
}

inline QString nameOf(int i)
{
    return QStringLiteral("Wajib Pajak %1").arg(i + 1, 4, 10, QLatin1Char('0'));
}

// Report rows with lower-case column names, as PostgreSQL gives them.
inline std::shared_ptr<MemoryDataSet> taxRows(int rows)
{
    auto set = std::make_shared<MemoryDataSet>(QStringList{"nopok", "bnama", "kec", "pajak"});
    for (int i = 0; i < rows; ++i)
        set->addRow({qlonglong(5000 + i), nameOf(i), districtOf(i, rows), taxOf(i)});
    return set;
}

inline std::shared_ptr<MemoryDataSet> headerRow()
{
    return std::make_shared<MemoryDataSet>(QStringList{"JUDUL", "TGLSPT", "petugas"},
                                           QList<QVariantList>{{"BUKU KENDALI PAJAK HOTEL", "5/01/24", "Sri O'Neil"}});
}

inline ReportBindings bindings(int rows)
{
    ReportBindings b;
    b.bind(reportnames::kRows, taxRows(rows));
    b.bind(reportnames::kHeader, headerRow());
    return b;
}

inline Decimal sumOfTax(int from, int to)
{
    Decimal sum;
    for (int i = from; i < to; ++i)
        sum += *Decimal::parse(taxOf(i));
    return sum;
}

// The text of a PDF by pdftotext in layout mode; pages separated by form feeds.
inline QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool havePdftotext()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The texts on one laid-out page, in drawing order.
inline QStringList pageTexts(const ReportDocument &doc, int page)
{
    QStringList texts;
    for (const PageItem &item : doc.pages[page].items) {
        if (item.kind == PageItem::Kind::Text)
            texts << item.text;
    }
    return texts;
}

inline QStringList allTexts(const ReportDocument &doc)
{
    QStringList texts;
    for (int p = 0; p < doc.pages.size(); ++p)
        texts << pageTexts(doc, p);
    return texts;
}

// One file out of a zip archive (an .xlsx), by the unzip tool.
inline QByteArray zipEntry(const QString &zip, const QString &entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput();
}

inline QByteArray firstSheet(const QString &xlsx)
{
    return zipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
}

// The cells of the first sheet: reference -> (is a number, value).
inline QMap<QString, QPair<bool, QString>> sheetCells(const QString &xlsx)
{
    QXmlStreamReader xml(firstSheet(xlsx));
    QMap<QString, QPair<bool, QString>> cells;
    QString ref;
    bool inlineText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"c") {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            inlineText = xml.attributes().value(QLatin1String("t")) == u"inlineStr";
        } else if (xml.name() == u"v" || xml.name() == u"t") {
            cells[ref] = {!inlineText, xml.readElementText()};
        }
    }
    return cells;
}

inline bool haveUnzip()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

} // namespace fixtures
