/*
 * Measures a report by how far the process's heap has grown since `doc.heapBefore`, so other
 * allocations made meanwhile count too.
 */
#include "report/report_memory.h"

#include "report/report_document.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

qint64 heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Large blocks mapped on their own are counted in hblkhd, not in uordblks, so both are added.
    return qint64(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

QString memoryStoppedText(qint64 maxBytes, int page)
{
    const QString where = page > 0 ? QStringLiteral(" (halaman %1)").arg(page) : QString();
    return QStringLiteral("Laporan dihentikan: laporan memakai lebih dari %1 MB memori%2. Persempit pilihan data "
                          "atau periksa template.")
        .arg(maxBytes / (1024 * 1024))
        .arg(where);
}

QString reportMemoryCheck(const ReportDocument &doc, qint64 upcoming)
{
    // A limit of zero or less turns the check off.
    if (doc.maxBytes <= 0)
        return {};
    const qint64 now = heapInUse();
    // Without both readings the growth is unknown, so only the upcoming bytes are held against the
    // limit.
    if (now < 0 || doc.heapBefore < 0)
        return upcoming > doc.maxBytes ? memoryStoppedText(doc.maxBytes) : QString();
    // From 50 MB at the start to 500 now, with 70 upcoming, makes 520, past a limit of 512.
    if (now - doc.heapBefore + upcoming > doc.maxBytes)
        return memoryStoppedText(doc.maxBytes);
    return {};
}

PageTextSize pageTextSize(const ReportPage &page)
{
    PageTextSize size;
    for (const PageItem &item : page.items) {
        size.total += item.text.size() + item.richText().size();
        size.longest = std::max<qint64>(size.longest, item.text.size() + item.richText().size());
    }
    return size;
}
