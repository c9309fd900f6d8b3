// Controls of the window model: lists, folder and file lists, drawing, colours, grid, dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "tests/support/temp_range.h"

namespace corvane::forms {
namespace {

// A window holding one control of each kind these tests drive, with handlers that append to log so
// a test can check which events fired and in what order; the constructor sorts lstOrden and gives
// lblEje the element 0 that later loads copy.
class frmControles : public Form {
 public:
  ListBox lstOrden{this, "lstOrden", {0, 0, 1000, 1000}};
  ComboBox cboEditable{this, "cboEditable", {0, 0, 1000, 315}, vbComboDropdown};
  ComboBox cboLista{this, "cboLista", {0, 0, 1000, 315}, vbComboDropdownList};
  DriveListBox drvUnidad{this, "drvUnidad", {0, 0, 1000, 315}};
  DirListBox dirCarpeta{this, "dirCarpeta", {0, 0, 1000, 1000}};
  FileListBox filFicheros{this, "filFicheros", {0, 0, 1000, 1000}};
  PictureBox pctGrafica{this, "pctGrafica", {960, 480, 7215, 2655}};
  RichTextBox rtxtLeyenda{this, "rtxtLeyenda", {8640, 480, 1335, 2655}};
  FlexGrid msfTabla{this, "msfTabla", {0, 0, 5000, 2000}};
  CommonDialog dlgFichero{this, "dlgFichero"};
  // Only element 0 exists at first; elements loaded at run time take its caption and position.
  ControlArray<Label> lblEje{this, "lblEje"};
  std::vector<std::string> log;

  frmControles() : Form("frmControles", "Controles") {
    lblEje.Add(0, Rect{100, 100, 500, 300}, "0");
    lstOrden.SetSorted(true);
    // Leave logs the cell being left before the move and Enter logs the new one after it; the grid
    // test expects "Leave 1,1", so the current cell starts at row 1, column 1.
    msfTabla.OnLeaveCell = [this] { log.push_back("Leave " + std::to_string(msfTabla.Row()) + "," + std::to_string(msfTabla.Col())); };
    msfTabla.OnEnterCell = [this] { log.push_back("Enter " + std::to_string(msfTabla.Row()) + "," + std::to_string(msfTabla.Col())); };
    // Fires only when the open folder really changes, so a highlight alone adds nothing to log.
    dirCarpeta.OnChange = [this] { log.push_back("dir " + dirCarpeta.Path()); };
    drvUnidad.OnChange = [this] { log.push_back("drv " + drvUnidad.Drive()); };
    lstOrden.OnClick = [this] { log.push_back("lst " + lstOrden.Text()); };
  }
};

// Members are built in declaration order and destroyed in reverse, so range exists before host and
// outlives it.
class ControlsTest : public ::testing::Test {
 protected:
  test::TempRange range;
  HeadlessHost host;
};

// Sorting ignores case, giving Alfa, Bravo, charlie, delta; with "charlie" selected at 2, "aaa"
// sorts in front, so the index moves to 3 while the text stays. Removing the selected item leaves
// no selection (-1); a bad SetListIndex throws, but List out of range answers an empty string.
TEST_F(ControlsTest, SortedListsInsertIgnoringCaseAndKeepTheSelection) {
  frmControles& f = The<frmControles>();
  for (const char* s : {"delta", "Alfa", "charlie", "Bravo"}) f.lstOrden.AddItem(s);
  EXPECT_EQ(f.lstOrden.Items(), (std::vector<std::string>{"Alfa", "Bravo", "charlie", "delta"}));
  f.lstOrden.SetListIndex(2);
  f.lstOrden.AddItem("aaa");
  EXPECT_EQ(f.lstOrden.ListIndex(), 3);
  EXPECT_EQ(f.lstOrden.Text(), "charlie");
  f.lstOrden.RemoveItem(3);
  EXPECT_EQ(f.lstOrden.ListIndex(), -1);
  EXPECT_THROW(f.lstOrden.SetListIndex(9), VbError);
  EXPECT_EQ(f.lstOrden.List(99), "");
}

// A drop-down list matches typed text against its items without regard to case and takes the
// item's spelling; text that is no item raises 383. An editable combo keeps any text with
// ListIndex -1. Typing "r" selects ROLL, the only item starting with that letter.
TEST_F(ControlsTest, DropDownListTakesOnlyItsOwnTextsAndEditableComboAnyText) {
  frmControles& f = The<frmControles>();
  f.cboLista.AddItem("AZIM");
  f.cboLista.AddItem("ROLL");
  f.cboLista.SetText("roll");
  EXPECT_EQ(f.cboLista.ListIndex(), 1);
  EXPECT_EQ(f.cboLista.Text(), "ROLL");
  try {
    f.cboLista.SetText("ELEV");
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), 383);
  }
  f.cboEditable.AddItem("1");
  f.cboEditable.SetText("17");
  EXPECT_EQ(f.cboEditable.Text(), "17");
  EXPECT_EQ(f.cboEditable.ListIndex(), -1);
  f.Show();
  Operator::Select(f.cboLista, "AZIM");
  EXPECT_EQ(f.cboLista.Text(), "AZIM");
  Operator::Focus(f.cboLista);
  Operator::Type(f, "r");
  EXPECT_EQ(f.cboLista.Text(), "ROLL");
}

// Load copies Caption and Left from element 0 but starts hidden; UBound follows the highest index;
// loading an index twice throws, and after Unload neither FindControl nor indexing finds it.
TEST_F(ControlsTest, ControlArrayElementsLoadWithTheFirstElementsSettings) {
  frmControles& f = The<frmControles>();
  Label& nuevo = f.lblEje.Load(3);
  EXPECT_EQ(nuevo.Caption(), "0");
  EXPECT_EQ(nuevo.Left(), 100);
  EXPECT_FALSE(nuevo.Visible());
  EXPECT_EQ(f.lblEje.UBound(), 3);
  EXPECT_EQ(f.FindControl("lblEje", 3), &nuevo);
  EXPECT_THROW(f.lblEje.Load(3), VbError);
  f.lblEje.Unload(3);
  EXPECT_EQ(f.FindControl("lblEje", 3), nullptr);
  EXPECT_THROW(f.lblEje[3], VbError);
}

// The path is given in lower case and reported with the disk's spelling; ListCount counts the two
// subfolders, List(-1) is the open folder and List(-2) its parent. The pattern joins two masks
// with ';', so the .bin file stays out.
TEST_F(ControlsTest, FolderAndFileListsFollowTheDiskWithTheRuntimesErrors) {
  paths::MkDir("C:\\Clientes");
  paths::MkDir("C:\\Clientes\\ACME");
  paths::MkDir("C:\\Clientes\\beta");
  paths::WriteAll("C:\\Clientes\\AB_10000.CAB", "x");
  paths::WriteAll("C:\\Clientes\\ab_10000.bin", "x");
  paths::WriteAll("C:\\Clientes\\def.MED", "x");
  frmControles& f = The<frmControles>();
  f.dirCarpeta.SetPath("c:\\clientes");
  EXPECT_EQ(f.dirCarpeta.Path(), "C:\\Clientes");
  EXPECT_EQ(f.dirCarpeta.ListCount(), 2);
  EXPECT_EQ(f.dirCarpeta.List(0), "C:\\Clientes\\ACME");
  EXPECT_EQ(f.dirCarpeta.List(-1), "C:\\Clientes");
  EXPECT_EQ(f.dirCarpeta.List(-2), "C:\\");
  f.filFicheros.SetPath(f.dirCarpeta.Path());
  f.filFicheros.SetPattern("*.CAB;*.MED");
  EXPECT_EQ(f.filFicheros.Items(), (std::vector<std::string>{"AB_10000.CAB", "def.MED"}));
  EXPECT_EQ(f.filFicheros.FileName(), "");
  // A new folder starts with nothing selected, even when it holds a file of the same name.
  paths::WriteAll("C:\\Clientes\\ACME\\def.MED", "x");
  // Index 1 is def.MED; Refresh keeps that selection.
  f.filFicheros.SetListIndex(1);
  f.filFicheros.Refresh();
  EXPECT_EQ(f.filFicheros.FileName(), "def.MED");
  f.filFicheros.SetPath("C:\\Clientes\\ACME");
  EXPECT_EQ(f.filFicheros.FileName(), "");
  f.filFicheros.SetPath("C:\\Clientes");
  try {
    // A folder that is not there raises kErrPathNotFound and leaves Path as it was.
    f.dirCarpeta.SetPath("C:\\Nada");
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), kErrPathNotFound);
  }
  EXPECT_EQ(f.dirCarpeta.Path(), "C:\\Clientes");
  try {
    f.drvUnidad.SetDrive("Q:");
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), kErrDeviceUnavailable);
  }
  // A folder highlighted is not opened; a double click opens it.
  f.Show();
  f.log.clear();
  // Highlighting "beta" leaves Path unchanged; only the double click opens it, so log ends with
  // just two changes.
  Operator::Select(f.dirCarpeta, "beta");
  EXPECT_EQ(f.dirCarpeta.Path(), "C:\\Clientes");
  Operator::DoubleClick(f.dirCarpeta);
  EXPECT_EQ(f.dirCarpeta.Path(), "C:\\Clientes\\beta");
  Operator::OpenFolder(f.dirCarpeta, "C:\\");
  EXPECT_EQ(f.log, (std::vector<std::string>{"dir C:\\Clientes\\beta", "dir C:\\"}));
}

// Scale maps x 1..801 onto the 7215-twip width and y -30..-130 onto the 2655-twip height. The grid
// line at y -80 is halfway, (-80+30)/(-130+30) = 0.5, giving 1327.5; x 801 gives 7215.
TEST_F(ControlsTest, PictureBoxRecordsLinesInUserScaleAndTwips) {
  frmControles& f = The<frmControles>();
  PictureBox& p = f.pctGrafica;
  // x from 1 to 801 points, y from -30 dB (top) to -130 dB (bottom).
  p.Scale(1, -30, 801, -130);
  p.Line(1, -80, 801, -80, QBColor(8));
  // CurrentX/CurrentY give LineTo its start (0,0 in twips); its end x 401 gives (401-1)/800*7215 =
  // 3607.5, and y -130 the bottom, 2655. LineTo then leaves CurrentX at 401.
  p.SetCurrentX(1);
  p.SetCurrentY(-30);
  p.LineTo(401, -130, QBColor(12));
  ASSERT_EQ(p.Drawing().size(), 2u);
  const DrawOp& grid = p.Drawing()[0];
  EXPECT_DOUBLE_EQ(grid.ty1, 2655 / 2.0);
  EXPECT_DOUBLE_EQ(grid.tx2, 7215);
  EXPECT_EQ(grid.color, 0x808080);
  const DrawOp& trace = p.Drawing()[1];
  EXPECT_DOUBLE_EQ(trace.tx1, 0);
  EXPECT_DOUBLE_EQ(trace.ty1, 0);
  EXPECT_DOUBLE_EQ(trace.tx2, 7215 / 2.0);
  EXPECT_DOUBLE_EQ(trace.ty2, 2655);
  EXPECT_EQ(trace.color, 0x0000FF);
  EXPECT_DOUBLE_EQ(p.CurrentX(), 401);
  p.Cls();
  EXPECT_TRUE(p.Drawing().empty());
  // QBColor takes only 0 to 15.
  EXPECT_THROW(QBColor(16), VbError);
}

// "10.000 Ghz\r\n" is 12 characters, so 0..11 colours the first line and 12..23 the second; the
// two ranges are kept as two runs, and new text clears them.
TEST_F(ControlsTest, RichTextRangesColourTheSelectedCharacters) {
  frmControles& f = The<frmControles>();
  RichTextBox& r = f.rtxtLeyenda;
  r.SetText("10.000 Ghz\r\n12.500 Ghz\r\n");
  r.SetSelStart(0);
  r.SetSelLength(12);
  r.SetSelColor(QBColor(14));
  r.SetSelStart(12);
  r.SetSelLength(12);
  r.SetSelColor(QBColor(13));
  EXPECT_EQ(r.ColorAt(0), QBColor(14));
  EXPECT_EQ(r.ColorAt(11), QBColor(14));
  EXPECT_EQ(r.ColorAt(12), QBColor(13));
  ASSERT_EQ(r.Colors().size(), 2u);
  r.SetText("");
  EXPECT_TRUE(r.Colors().empty());
}

// Columns 0 and 1 are set to 1300 and 2600 wide; column 2 keeps its width unset, and the test
// expects it to add 960 before column 3 begins.
TEST_F(ControlsTest, GridCellsGeometryAndLeaveEnterOrder) {
  frmControles& f = The<frmControles>();
  FlexGrid& g = f.msfTabla;
  g.SetRows(4);
  g.SetCols(7);
  g.SetColWidth(0, 1300);
  g.SetColWidth(1, 2600);
  g.SetTextMatrix(2, 3, "1.5");
  f.Show();
  f.log.clear();
  Operator::ClickCell(g, 2, 3);
  EXPECT_EQ(g.Text(), "1.5");
  EXPECT_EQ(g.CellLeft(), 1300 + 2600 + 960);
  EXPECT_EQ(g.CellTop(), 480);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Leave 1,1", "Enter 2,3"}));
  // Row 0 cannot be clicked by the operator; with 4 rows, row 4 is out of range.
  EXPECT_THROW(Operator::ClickCell(g, 0, 3), OperatorError);
  EXPECT_THROW(g.SetRow(4), VbError);
}

// An answered name sets FileName and FileTitle, its last part. With CancelError a cancel raises
// kErrCancel and keeps the old FileName; without it a cancel returns quietly, again keeping it.
TEST_F(ControlsTest, CommonDialogAnswersCancelErrorAndMultiSelect) {
  frmControles& f = The<frmControles>();
  CommonDialog& d = f.dlgFichero;
  d.DialogTitle = "Load acquisition file";
  d.Filter = "Fichero (*.MED)|*.MED";
  d.CancelError = true;
  host.AnswerFileDialog("C:\\Clientes\\A.MED");
  d.ShowOpen();
  EXPECT_EQ(d.FileName, "C:\\Clientes\\A.MED");
  EXPECT_EQ(d.FileTitle, "A.MED");
  host.CancelFileDialog();
  try {
    d.ShowOpen();
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), kErrCancel);
  }
  EXPECT_EQ(d.FileName, "C:\\Clientes\\A.MED");
  d.CancelError = false;
  host.CancelFileDialog();
  d.ShowSave();
  EXPECT_EQ(d.FileName, "C:\\Clientes\\A.MED");
  d.Flags = cdlOFNAllowMultiselect | cdlOFNExplorer;
  host.AnswerFileDialogFiles({"C:\\D\\a.CAB", "C:\\D\\b.CAB"});
  d.ShowOpen();
  // The length is given because the literal holds NULs: folder "C:\D" (4), NUL, "a.CAB" (5), NUL,
  // "b.CAB" (5) makes 16. A plain char* constructor would stop at the first NUL.
  EXPECT_EQ(d.FileName, std::string("C:\\D\0a.CAB\0b.CAB", 16));
  d.Flags = 0;
  host.AnswerFileDialogFiles({"C:\\D\\a.CAB", "C:\\D\\b.CAB"});
  // Without the multiselect flag, an answer of two files is a headless failure, as is an absent
  // file under cdlOFNFileMustExist.
  EXPECT_THROW(d.ShowOpen(), HeadlessFailure);
  d.Flags = cdlOFNFileMustExist;
  host.AnswerFileDialog("C:\\D\\no.CAB");
  EXPECT_THROW(d.ShowOpen(), HeadlessFailure);
  d.HelpFile = "C:\\AYUDA\\x.hlp";
  d.HelpCommand = cdlHelpFinder;
  d.ShowHelp();
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  // The second field of a help request holds HelpCommand, here cdlHelpFinder, expected as 11.
  EXPECT_EQ(host.HelpRequests()[0].second, 11);
}

// The observer sees what a renderer needs.
class Registro : public Observer {
 public:
  std::vector<std::string> log;
  void FormShown(Form& f, bool modal) override { log.push_back("shown " + f.Name() + (modal ? " modal" : "")); }
  void FormUnloaded(Form& f) override { log.push_back("unloaded " + f.Name()); }
  // Only Caption changes are recorded, so other property changes leave log alone.
  void ControlChanged(Control& c, Prop p) override {
    if (p == Prop::Caption) log.push_back("caption " + c.FullName() + " " + c.Caption());
  }
};

// A save dialog answers a name typed without an extension with its default extension, as the
// common dialog adds it: a file saved without the extension of its kind is one that no list of
// its kind shows. A dot in a folder name is no extension; a name with an extension of its own and
// a dialog without a default extension keep the name; an open dialog adds nothing.
TEST_F(ControlsTest, SaveDialogAddsItsDefaultExtensionToANameWithoutOne) {
  // Cases cover an extension given with and without its dot, a dot inside a folder name, a name
  // already carrying an extension in any case, an empty default and a bare name.
  struct Caso {
    const char *elegido, *extension, *resultado;
  } casos[] = {
      {"C:\\CLIENTES\\ANT\\Repr1", "RDR", "C:\\CLIENTES\\ANT\\Repr1.RDR"},
      {"C:\\CORVANE\\LIM8510", ".LIM", "C:\\CORVANE\\LIM8510.LIM"},
      {"C:\\CONVERSION V1.2\\Repr1", "RDR", "C:\\CONVERSION V1.2\\Repr1.RDR"},
      {"C:\\CLIENTES\\ANT\\Repr1.RDR", "RDR", "C:\\CLIENTES\\ANT\\Repr1.RDR"},
      {"C:\\CLIENTES\\ANT\\Repr1.rdr", "RDR", "C:\\CLIENTES\\ANT\\Repr1.rdr"},
      {"C:\\CLIENTES\\ANT\\Repr1.txt", "RDR", "C:\\CLIENTES\\ANT\\Repr1.txt"},
      {"C:\\CLIENTES\\ANT\\Repr1", "", "C:\\CLIENTES\\ANT\\Repr1"},
      {"Repr1", "RDR", "Repr1.RDR"},
  };
  // Streaming the chosen name labels whichever case fails.
  for (const Caso& c : casos) EXPECT_EQ(WithDefaultExtension(c.elegido, c.extension), c.resultado) << c.elegido;

  // ShowSave applies DefaultExt to the answered name, and FileTitle takes the extension too;
  // ShowOpen returns the name as answered.
  CommonDialog& d = The<frmControles>().dlgFichero;
  d.DefaultExt = "LIM";
  host.AnswerFileDialog("C:\\CORVANE\\LIM8510");
  d.ShowSave();
  EXPECT_EQ(d.FileName, "C:\\CORVANE\\LIM8510.LIM");
  EXPECT_EQ(d.FileTitle, "LIM8510.LIM");
  host.AnswerFileDialog("C:\\CORVANE\\LIM8510");
  d.ShowOpen();
  EXPECT_EQ(d.FileName, "C:\\CORVANE\\LIM8510");
}

TEST_F(ControlsTest, ViewerNeedsAFileThatIsThere) {
  // Both a line naming only the program and one naming an absent file raise kErrFileNotFound.
  for (const char* line : {"notepad.exe", "notepad.exe C:\\NOHAY.TXT"}) {
    try {
      ViewerFile(line);
      ADD_FAILURE() << line;
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), kErrFileNotFound) << line;
    }
  }
}

TEST_F(ControlsTest, ObserversSeeShowsChangesAndUnloads) {
  Registro registro;
  // Registered before the form is created and shown, so the first Show is seen.
  AddObserver(&registro);
  frmControles& f = The<frmControles>();
  f.Show();
  f.lblEje[0].SetCaption("12.5");
  // Unload comes before RemoveObserver so the unload is recorded; the caption entry names the
  // element as lblEje(0).
  Unload(f);
  RemoveObserver(&registro);
  EXPECT_EQ(registro.log, (std::vector<std::string>{"shown frmControles", "caption lblEje(0) 12.5", "unloaded frmControles"}));
}

}  // namespace
}  // namespace corvane::forms
