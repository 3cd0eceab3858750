// The faces a template's fonts print in: the same on every workstation that
// has them, and said in the log where a workstation has none.
#include "report/report_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

// Kept at namespace scope because qInstallMessageHandler takes a plain function pointer, so
// keepWarnings has no object or capture to write into.
QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Messages of other types are dropped while this handler is installed; none are passed on to
    // the handler it replaced.
    if (type == QtWarningMsg)
        warnings << message;
}

TEST(ReportFonts, TemplateFacesPrintInAFaceOfTheirWidthsWhereOneIsInstalled)
{
    const struct {
        const char *named, *sameWidths;
    } cases[] = {{"Arial", "Liberation Sans"},
                 {"arial", "Liberation Sans"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto &c : cases) {
        const QString named = QString::fromLatin1(c.named), face = QString::fromLatin1(c.sameWidths);
        const QString printed = printedFamily(named);
        // The outcome depends on the machine. With Arial installed, "Arial" comes back unchanged;
        // with just Liberation Sans it becomes that; with neither, the name is returned as it was
        // given.
        if (QFontDatabase::hasFamily(named))
            EXPECT_EQ(printed, named) << "the face itself where it is installed";
        else if (QFontDatabase::hasFamily(face))
            EXPECT_EQ(printed, face) << c.named;
        else
            EXPECT_EQ(printed, named) << "left to the system's substitute";
        // With no installed family to resolve to, QFontInfo would report whatever the system
        // substituted, and the comparison below would mean nothing.
        if (!QFontDatabase::hasFamily(printed))
            continue;
        FontSpec spec;
        spec.family = named;
        spec.bold = true;
        EXPECT_EQ(QFontInfo(makeFont(spec, 10)).family(), printed) << "the engine's fonts are of that face";
    }
}

TEST(ReportFonts, AFaceWithoutOneOfItsWidthsIsLoggedOnce)
{
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepWarnings);
    const QString unknown = QStringLiteral("Huruf Kantor Tanpa Kembaran");
    const QString first = printedFamily(unknown), second = printedFamily(unknown);
    // The handler is process-wide, so it goes back before any check: the ASSERT below leaves the
    // test early when it fails.
    qInstallMessageHandler(before);
    EXPECT_EQ(first, unknown);
    EXPECT_EQ(second, unknown);
    // Filtering by the face name keeps unrelated Qt warnings out of the count.
    ASSERT_EQ(warnings.filter(unknown).size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.filter(unknown).first().contains(QStringLiteral("tidak terpasang")));
}

} // namespace
