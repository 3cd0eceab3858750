/*
 * Supplies one complete report template as XML text, for tests that need the whole range of bands
 * at once. Its single page has a title, a page header, a group on KEC around the detail rows, a
 * group footer, a summary and a page footer. The title takes its fields from frxDBvDataset, the
 * rest takes its rows from Rincian. The parts refer to each other by name only, so renaming
 * Rincian, MasterData1 or a column means changing the group condition, the cell texts and the SUM
 * and COUNT expressions along with it.
 */
#pragma once
// A control-book template written the way the office's layout editor saves
// them: decimal commas, negative font heights, BGR colours, quotes and line
// breaks as character references, a script that must never run, a dataset
// listed under another name ("Rincian") than the one the program binds.
#include <QByteArray>

namespace fixtures {

// Paper and margins are in millimetres, band and memo sizes in pixels at 96 to the inch. The page
// leaves 210 - 10 - 10 = 190 mm, and 190 / 25.4 * 96 is about 718.11, the width of the bands. The
// columns are 60 + 120 + 338 + 200 = 718 wide, and the heading cells and detail cells share the
// same Left values, so a column has to be changed in both bands. The group footer keeps its sum
// under the last column by starting it at 518 as well.
inline QByteArray controlBookTemplate()
{
    // The raw string keeps backslashes as they are and ends at the first closing parenthesis
    // followed by a quote, so no attribute value may end in a parenthesis. The XML declaration has
    // to follow the opening parenthesis at once, since nothing may stand before it. Inside
    // attributes &#34; is a quote and &#60; and &#62; are angle brackets, so the sum reads
    // SUM(<Rincian."PAJAK">,MasterData1). Texts come in three forms on purpose of coverage: Text,
    // Memo.UTF8W in Memo2, and a bare DataField in Memo11. The number formats come in two, %2.2n
    // and #,##0.00.
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TfrxReport Version="4.9.32" DotMatrixReport="False" IniFile="\Software\Fast Reports" PreviewOptions.Buttons="4095" PreviewOptions.Zoom="1" PrintOptions.Printer="Default" PrintOptions.PrintOnSheet="0" ReportOptions.CreateDate="41640,5123456019" ReportOptions.LastChange="45300,4000000000" ScriptLanguage="PascalScript" ScriptText.Text="procedure Memo1OnBeforePrint(Sender: TfrxComponent);&#13;&#10;begin&#13;&#10;  DeleteFile('C:\boot.ini');&#13;&#10;end;&#13;&#10;&#13;&#10;begin&#13;&#10;end.">
  <Datasets>
    <item DataSet="frxDBDataset1" DataSetName="Rincian"/>
    <item DataSet="frxDBvDataset" DataSetName="frxDBvDataset"/>
  </Datasets>
  <Variables/>
  <Style/>
  <TfrxDataPage Name="Data" Height="1000" Left="0" Top="0" Width="1000">
    <TfrxZQuery Name="ZQuery1" SQL.Text="select * from wpr"/>
  </TfrxDataPage>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" ColumnWidth="0" ColumnPositions.Text="" HGuides.Text="" VGuides.Text="" Font.Charset="1" Font.Color="0" Font.Height="-13" Font.Name="Arial" Font.Style="0">
    <TfrxReportTitle Name="ReportTitle1" Height="45,35436" Left="0" Top="18,89765" Width="718,1107" OnBeforePrint="Memo1OnBeforePrint">
      <TfrxMemoView Name="Memo1" Left="0" Top="0" Width="718,1107" Height="22,67718" ShowHint="False" Font.Charset="1" Font.Color="0" Font.Height="-16" Font.Name="Arial" Font.Style="1" HAlign="haCenter" ParentFont="False" Text="[frxDBvDataset.&#34;JUDUL&#34;]"/>
      <TfrxMemoView Name="Memo2" Left="0" Top="22,67718" Width="359" Height="18,89765" ShowHint="False" Memo.UTF8W="Tanggal SPT: [frxDBvDataset.&#34;TGLSPT&#34;]"/>
      <TfrxMemoView Name="Memo3" Left="359" Top="22,67718" Width="359" Height="18,89765" ShowHint="False" HAlign="haRight" Text="Petugas: [frxDBvDataset.&#34;PETUGAS&#34;]"/>
    </TfrxReportTitle>
    <TfrxPageHeader Name="PageHeader1" Height="22,67718" Left="0" Top="86,92919" Width="718,1107">
      <TfrxMemoView Name="Memo4" Left="0" Top="0" Width="60" Height="22,67718" ShowHint="False" Color="15000804" Frame.Typ="15" Font.Style="1" HAlign="haCenter" Text="No"/>
      <TfrxMemoView Name="Memo5" Left="60" Top="0" Width="120" Height="22,67718" ShowHint="False" Color="15000804" Frame.Typ="15" Font.Style="1" HAlign="haCenter" Text="NOPOK"/>
      <TfrxMemoView Name="Memo6" Left="180" Top="0" Width="338" Height="22,67718" ShowHint="False" Color="15000804" Frame.Typ="15" Font.Style="1" Text="Nama Wajib Pajak"/>
      <TfrxMemoView Name="Memo7" Left="518" Top="0" Width="200" Height="22,67718" ShowHint="False" Color="15000804" Frame.Typ="15" Font.Style="1" HAlign="haRight" Text="Pajak"/>
    </TfrxPageHeader>
    <TfrxGroupHeader Name="GroupHeader1" Height="18,89765" Left="0" Top="132,28355" Width="718,1107" Condition="Rincian.&#34;KEC&#34;">
      <TfrxMemoView Name="Memo8" Left="0" Top="0" Width="718" Height="18,89765" ShowHint="False" Font.Style="1" Text="Kecamatan: [Rincian.&#34;KEC&#34;]"/>
    </TfrxGroupHeader>
    <TfrxMasterData Name="MasterData1" Height="18,89765" Left="0" Top="173,85838" Width="718,1107" ColumnWidth="0" ColumnGap="0" DataSet="frxDBDataset1" DataSetName="Rincian" RowCount="0">
      <TfrxMemoView Name="Memo9" Left="0" Top="0" Width="60" Height="18,89765" ShowHint="False" Frame.Typ="15" HAlign="haCenter" Text="[Line#]"/>
      <TfrxMemoView Name="Memo10" Left="60" Top="0" Width="120" Height="18,89765" ShowHint="False" Frame.Typ="15" Text="[Rincian.&#34;NOPOK&#34;]"/>
      <TfrxMemoView Name="Memo11" Left="180" Top="0" Width="338" Height="18,89765" ShowHint="False" DataSet="frxDBDataset1" DataSetName="Rincian" DataField="BNAMA" Frame.Typ="15"/>
      <TfrxMemoView Name="Memo12" Left="518" Top="0" Width="200" Height="18,89765" ShowHint="False" DisplayFormat.DecimalSeparator="," DisplayFormat.FormatStr="%2.2n" DisplayFormat.Kind="fkNumeric" Frame.Typ="15" HAlign="haRight" Text="[Rincian.&#34;PAJAK&#34;]"/>
    </TfrxMasterData>
    <TfrxGroupFooter Name="GroupFooter1" Height="22,67718" Left="0" Top="215,43321" Width="718,1107">
      <TfrxMemoView Name="Memo13" Left="0" Top="0" Width="518" Height="22,67718" ShowHint="False" Font.Style="1" Text="Jumlah [Rincian.&#34;KEC&#34;]"/>
      <TfrxMemoView Name="Memo14" Left="518" Top="0" Width="200" Height="22,67718" ShowHint="False" DisplayFormat.FormatStr="%2.2n" DisplayFormat.Kind="fkNumeric" Font.Style="1" Frame.Typ="12" HAlign="haRight" Text="[SUM(&#60;Rincian.&#34;PAJAK&#34;&#62;,MasterData1)]"/>
    </TfrxGroupFooter>
    <TfrxReportSummary Name="ReportSummary1" Height="26,45671" Left="0" Top="328,81911" Width="718,1107">
      <TfrxMemoView Name="Memo15" Left="0" Top="3,77953" Width="400" Height="18,89765" ShowHint="False" Font.Style="1" Text="Total [COUNT(MasterData1)] data"/>
      <TfrxMemoView Name="Memo17" Left="400" Top="3,77953" Width="318" Height="18,89765" ShowHint="False" Font.Style="1" DisplayFormat.FormatStr="#,##0.00" DisplayFormat.Kind="fkNumeric" HAlign="haRight" Text="[SUM(&#60;Rincian.&#34;PAJAK&#34;&#62;,MasterData1)]"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="PageFooter1" Height="22,67718" Left="0" Top="279,68522" Width="718,1107">
      <TfrxMemoView Name="Memo16" Left="0" Top="3,77953" Width="718" Height="18,89765" ShowHint="False" HAlign="haRight" Text="Halaman [Page#] dari [TotalPages#]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>
)");
}

} // namespace fixtures
