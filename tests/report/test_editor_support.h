/*
 * Supplies template bytes to editor tests and flattens both a saved file and a parsed template
 * into text that can be compared with a plain equality check. The two views complement each other:
 * xmlOutline works on the raw XML and so shows parts the reader skips, while describe works on the
 * ReportTemplate and shows the values the reader made of them. A round trip therefore needs both,
 * the outline to show that nothing was lost and the description to show that the meaning stayed.
 * The helpers keep no state and can be called in any order.
 */
#pragma once
// Shared by the layout editor tests: the shipped templates, a template full
// of parts the engine does not interpret, and plain-text views of a template
// file and of a read template, to compare them line by line.
#include "report_fixtures.h"
#include "shipped_templates.h"

#include "report/template_model.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace editorfixtures {

inline QDir shippedFolder()
{
    return shippedTemplatesFolder();
}

// Returns bare file names sorted by name, so runs go through the templates in the same order;
// callers have to add the folder. A missing folder gives an empty list, not an error.
inline QStringList shippedTemplates()
{
    return shippedFolder().entryList({"*.fr3"}, QDir::Files, QDir::Name);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers notice a
// wrong path only through what they do with the content.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A template as an office's tools leave it: a script, variables, styles, an
// embedded query, a dialog page, a comment, attributes of later versions,
// a hidden memo, a barcode with content of its own, a printer command, an
// element of a future version and an object with impossible geometry.
inline QByteArray templateWithUnknownParts()
{
    // The text starts right after the opening parenthesis because an XML declaration is only
    // allowed at the very beginning. Line breaks inside attributes are numeric character
    // references, since XML turns literal ones into spaces. Tests address Isi by name and by
    // position, as first object of the second band the engine knows, so moving elements here also
    // means changing those references.
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TfrxReport Version="6.9.3" DotMatrixReport="False" ScriptLanguage="PascalScript" ScriptText.Text="procedure JudulOnBeforePrint(Sender: TfrxComponent);&#13;&#10;begin&#13;&#10;  Judul.Visible := True;&#13;&#10;end;&#13;&#10;begin&#13;&#10;end." FutureRootOption="7">
  <Datasets>
    <item DataSet="frxDBDataset1" DataSetName="DataPajak"/>
  </Datasets>
  <Variables>
    <item Name=" Kelompok"/>
    <item Name="Kota" Value="&#39;Belunor&#39;"/>
  </Variables>
  <Styles Name="Gaya">
    <item Name="Tebal" Font.Name="Arial" Font.Style="1"/>
  </Styles>
  <TfrxDataPage Name="Data" Height="1000" Width="1000">
    <TfrxADOQuery Name="Query1" SQL.Text="select * from wpr"/>
  </TfrxDataPage>
  <!-- disusun oleh bagian pendataan -->
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" Columns="2" Watermark.Text="RAHASIA">
    <TfrxReportTitle Name="ReportTitle1" Height="40" Left="0" Top="20" OnBeforePrint="JudulOnBeforePrint">
      <TfrxMemoView Name="Judul" Left="0" Top="0" Width="300" Height="20" Style="Tebal" Highlight.Condition="Value &#62; 0" Text="DAFTAR WAJIB PAJAK">
        <Formats>
          <item FormatStr="%2.2n" Kind="fkNumeric"/>
        </Formats>
      </TfrxMemoView>
      <TfrxMemoView Name="Tersembunyi" Visible="False" Left="0" Top="20" Width="10" Height="10" Text="x"/>
      <TfrxBarCodeView Name="Kode" Left="310" Top="0" Width="100" Height="30" BarType="bcCode128" Text="123">
        <Extra A="1">teks<![CDATA[<mentah & utuh>]]></Extra>
      </TfrxBarCodeView>
      <TfrxDMPCommand Name="Perintah" Command="#27E"/>
    </TfrxReportTitle>
    <TfrxFutureBand Name="MasaDepan" Height="10"/>
    <TfrxMasterData Name="MasterData1" Height="18" Left="0" Top="80" DataSet="frxDBDataset1" DataSetName="DataPajak" RowCount="0">
      <TfrxMemoView Name="Isi" Left="0" Top="0" Width="200" Height="18" Text="[DataPajak.&#34;NOPOK&#34;]"/>
      <TfrxMemoView Name="Aneh" Left="1e300" Width="10" Height="10" Text="y"/>
    </TfrxMasterData>
  </TfrxReportPage>
  <TfrxDialogPage Name="Dialog1">
    <TfrxButtonControl Name="OK" Caption="OK"/>
  </TfrxDialogPage>
</TfrxReport>
)");
}

// Every element of a file with its attributes in order, its text, CDATA and
// comments, one per line and indented by depth; layout whitespace and the
// spelling of character references do not show.
inline QStringList xmlOutline(const QByteArray &xml)
{
    QStringList lines;
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        // Taken before the next token is read, so an element is indented by the number of its open
        // ancestors: the root gets none, and the text inside Extra, five elements deep, gets ten
        // spaces.
        const QString indent(depth * 2, QLatin1Char(' '));
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QString line = indent + reader.name().toString();
            // Attributes stay in file order, so a reordering shows as a difference. Name and value
            // are filled in together in one pass, which keeps a value such as %2.2n from being
            // taken for a place marker.
            for (const auto &a : reader.attributes())
                line += QStringLiteral(" %1=%2").arg(a.qualifiedName().toString(), a.value().toString());
            lines << line;
            ++depth;
            break;
        }
        // A closing tag only lowers the depth and adds no line, so an element written as a
        // self-closing tag and one with separate tags look alike.
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
            // Whitespace between elements is dropped because the writer may indent differently.
            // CDATA gets its own label, so a section saved as ordinary escaped text counts as a
            // change.
            if (!reader.isWhitespace())
                lines << indent + (reader.isCDATA() ? QStringLiteral("cdata ") : QStringLiteral("text "))
                             + reader.text().toString();
            break;
        case QXmlStreamReader::Comment: lines << indent + QStringLiteral("comment ") + reader.text().toString(); break;
        // The XML declaration ends up here as well, so a different encoding or standalone entry
        // does not show in the outline.
        default: break;
        }
    }
    // A syntax error ends the loop, and the lines read so far are kept. The extra line makes sure
    // that a broken file cannot pass for a shorter but valid one.
    if (reader.hasError())
        lines << QStringLiteral("ERROR ") + reader.errorString();
    return lines;
}

// What the engine reads from a template, one item per line.
inline QString describe(const ReportTemplate &report)
{
    // Exact numbers: a value that moved by a rounding shows.
    const auto num = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // An invalid colour means that none is set. It needs a word of its own because QColor names an
    // invalid colour as black, which would hide the difference between no fill and a black one.
    // The name leaves out transparency.
    const auto colour = [](const QColor &c) { return c.isValid() ? c.name() : QStringLiteral("none"); };
    const auto rect = [&](const QRectF &r) {
        return QStringList{num(r.x()), num(r.y()), num(r.width()), num(r.height())}.join(',');
    };
    // The sides are printed as their combined bit value, so a single added or missing side changes
    // the number.
    const auto frame = [&](const FrameSpec &f) {
        return QStringLiteral("frame=") + QString::number(f.sides) + '/' + num(f.width) + '/' + colour(f.color);
    };
    QStringList out{QStringLiteral("report dot=") + flag(report.dotMatrix)};
    for (const auto &[name, component] : report.datasets)
        out << QStringLiteral("dataset ") + name + '=' + component;
    for (const TemplatePage &p : report.pages) {
        out << QStringList{"page",
                           num(p.paperMm.width()),
                           num(p.paperMm.height()),
                           num(p.leftMarginMm),
                           num(p.rightMarginMm),
                           num(p.topMarginMm),
                           num(p.bottomMarginMm),
                           flag(p.titleBeforeHeader)}
                   .join(' ');
        for (const TemplateBand &b : p.bands) {
            // Kinds are printed as enum numbers, which is enough for comparing two descriptions
            // made by the same build. The six flags are digits in the order given below: 001101 is
            // a band that prints on the first and last page and is visible, but does not start a
            // page, reprint or stretch.
            out << QStringList{"  band",
                               QString::number(int(b.kind)),
                               b.name,
                               "top=" + num(b.top),
                               "left=" + num(b.left),
                               "h=" + num(b.height),
                               "ds=" + b.dataSet,
                               "rows=" + QString::number(b.rowCount),
                               "cond=" + b.condition,
                               "child=" + b.childName,
                               "flags=" + flag(b.startNewPage) + flag(b.reprintOnNewPage) + flag(b.printOnFirstPage)
                                   + flag(b.printOnLastPage) + flag(b.stretched) + flag(b.visible),
                               "fill=" + colour(b.fill),
                               frame(b.frame)}
                       .join(' ');
            for (const TemplateObject &o : b.objects) {
                const FontSpec &f = o.font;
                // A text is inserted unescaped, so one with line breaks spreads over several
                // lines; equality is not affected. Of a picture only the size is shown, so two
                // different pictures of 20x10 look the same here. A field newly added to the model
                // has to be added here too, or round trips will not check it.
                out << QStringList{"    object",
                                   QString::number(int(o.kind)),
                                   o.name,
                                   rect(o.rect),
                                   "text=" + o.text,
                                   "expr=" + flag(o.allowExpressions) + o.openDelimiter + o.closeDelimiter,
                                   "font=" + f.family + '/' + num(f.pointSize) + '/' + flag(f.bold) + flag(f.italic)
                                       + flag(f.underline) + flag(f.strikeOut) + '/' + colour(f.color),
                                   frame(o.frame),
                                   "fill=" + colour(o.fill),
                                   "align=" + QString::number(int(o.hAlign)) + '/' + QString::number(int(o.vAlign)),
                                   "wrap=" + flag(o.wordWrap),
                                   "zeros=" + flag(o.hideZeros),
                                   "stretch=" + flag(o.stretches),
                                   "gap=" + num(o.gapX) + '/' + num(o.gapY),
                                   "format=" + QString::number(int(o.format.kind)) + '|' + o.format.format + '|'
                                       + o.format.decimalSeparator,
                                   "shape=" + QString::number(int(o.shape)),
                                   "diagonal=" + flag(o.diagonal),
                                   "picture=" + QString::number(o.picture.width()) + 'x'
                                       + QString::number(o.picture.height())}
                           .join(' ');
            }
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace editorfixtures
