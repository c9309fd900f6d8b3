#include <gtest/gtest.h>

#include <fstream>

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "tests/support/temp_range.h"

using namespace corvane;
using namespace corvane::paths;
namespace fs = std::filesystem;

namespace {
void Touch(const fs::path& p, const std::string& content = "") {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VbError& e) {
    return e.Number();
  }
  return 0;
}
}  // namespace

TEST(DriveMap, ParsesAndPrints) {
  DriveMap map = DriveMap::Parse("C=/srv/range;d=/mnt/data;junk");
  EXPECT_EQ(map.Root('C')->string(), "/srv/range");
  EXPECT_EQ(map.Root('D')->string(), "/mnt/data");
  EXPECT_FALSE(map.Root('E'));
  EXPECT_EQ(DriveMap::Parse(map.ToString()).ToString(), map.ToString());
}

TEST(Paths, AbsoluteUsesTheCurrentFolderOfEachDrive) {
  test::TempRange range;
  fs::create_directories(range.Host("CORVANE/EXE"));
  ChDir("C:\\CORVANE");
  EXPECT_EQ(Absolute("EXE\\a.txt"), "C:\\CORVANE\\EXE\\a.txt");
  EXPECT_EQ(Absolute("..\\TMP\\.\\x"), "C:\\TMP\\x");
  EXPECT_EQ(Absolute("\\TMP"), "C:\\TMP");
  EXPECT_EQ(Absolute("C:/A/B/"), "C:\\A\\B");
  EXPECT_EQ(Absolute("D:x"), "D:\\x");
  EXPECT_EQ(Absolute("/home/x/a.CAB"), "/home/x/a.CAB");
  EXPECT_EQ(CurDir(), "C:\\CORVANE");
}

TEST(Paths, LookupIgnoresCaseAndReusesExistingEntries) {
  test::TempRange range;
  Touch(range.Host("Clientes/Acme/datos.CAB"), "x");
  EXPECT_EQ(ToHost("C:\\CLIENTES\\acme\\DATOS.cab"), range.Host("Clientes/Acme/datos.CAB"));
  EXPECT_TRUE(FileExists("c:\\clientes\\ACME\\Datos.Cab"));
  // Creating a name that differs only in case writes the existing file.
  WriteAll("C:\\CLIENTES\\ACME\\DATOS.CAB", "new");
  EXPECT_EQ(ReadAll(range.Host("Clientes/Acme/datos.CAB").string()), "new");
  EXPECT_EQ(ListFiles("C:\\Clientes\\Acme").size(), 1u);
  // Windows-1252 names become UTF-8 on the host and come back unchanged.
  WriteAll("C:\\Señal.txt", "s");
  EXPECT_TRUE(fs::exists(range.Root() / "Se\xC3\xB1" "al.txt"));
  EXPECT_EQ(ListFiles("C:\\", "*.TXT"), std::vector<std::string>{"Señal.txt"});
  EXPECT_EQ(ToWindows(range.Host("Clientes/Acme")), "C:\\Clientes\\Acme");
}

TEST(Paths, UnmappedDriveAndMissingFoldersGiveTheRuntimeErrors) {
  test::TempRange range;
  EXPECT_FALSE(DriveReady('Q'));
  EXPECT_FALSE(FileExists("Q:\\x.txt"));
  EXPECT_EQ(ErrorOf([] { ReadAll("Q:\\x.txt"); }), kErrDeviceUnavailable);
  EXPECT_EQ(ErrorOf([] { ChDrive('Q'); }), kErrDeviceUnavailable);
  EXPECT_EQ(ErrorOf([] { ReadAll("C:\\nofolder\\x.txt"); }), kErrPathNotFound);
  EXPECT_EQ(ErrorOf([] { ReadAll("C:\\x.txt"); }), kErrFileNotFound);
  EXPECT_EQ(ErrorOf([] { ChDir("C:\\nofolder"); }), kErrPathNotFound);
  EXPECT_EQ(ErrorOf([] { FileLen("C:\\x.txt"); }), kErrFileNotFound);
  try {
    ReadAll("C:\\missing\\LIMITES.LIM");
  } catch (const VbError& e) {
    EXPECT_NE(e.Description().find("C:\\missing\\LIMITES.LIM"), std::string::npos);
  }
}

TEST(Files, FolderOperationsAndPatterns) {
  test::TempRange range;
  MkDir("C:\\TMP");
  EXPECT_EQ(ErrorOf([] { MkDir("C:\\TMP"); }), kErrPathFileAccess);
  EXPECT_EQ(ErrorOf([] { MkDir("C:\\A\\B"); }), kErrPathNotFound);
  for (const char* n : {"a.CAB", "a.BIN", "b.cab", "c.MED", "notes"}) WriteAll(std::string("C:\\TMP\\") + n, "");
  EXPECT_EQ(ListFiles("C:\\TMP", "*.cab"), (std::vector<std::string>{"a.CAB", "b.cab"}));
  EXPECT_EQ(ListFiles("C:\\TMP", "*.MED;*.BIN"), (std::vector<std::string>{"a.BIN", "c.MED"}));
  EXPECT_EQ(ListFiles("C:\\TMP", "?.*").size(), 4u);
  EXPECT_EQ(ListFiles("C:\\TMP", "*.*").size(), 5u);
  Kill("C:\\TMP\\*.CAB");
  EXPECT_EQ(ListFiles("C:\\TMP").size(), 3u);
  EXPECT_EQ(ErrorOf([] { Kill("C:\\TMP\\*.CAB"); }), kErrFileNotFound);
  WriteAll("C:\\TMP\\x?.BIN", "");
  KillFile("C:\\TMP\\x?.BIN");  // the "?" is part of the name, not a pattern
  EXPECT_EQ(ListFiles("C:\\TMP").size(), 3u);
  EXPECT_EQ(ErrorOf([] { KillFile("C:\\TMP\\?.BIN"); }), kErrFileNotFound);
  FileCopy("C:\\TMP\\c.MED", "C:\\TMP\\d.MED");
  EXPECT_TRUE(FileExists("C:\\TMP\\D.MED"));
  EXPECT_EQ(ErrorOf([] { Rename("C:\\TMP\\c.MED", "C:\\TMP\\d.med"); }), kErrFileExists);
  MkDir("C:\\TMP\\SUB");
  EXPECT_EQ(ListFolders("C:\\TMP"), std::vector<std::string>{"SUB"});
}

TEST(Files, TextWriterWritesCrLfAndReaderAcceptsBoth) {
  test::TempRange range;
  {
    TextWriter w("C:\\f.txt");
    w.Line("UNO");
    w.Line("DOS");
    w.Close();
  }
  EXPECT_EQ(ReadAll("C:\\f.txt"), "UNO\r\nDOS\r\n");
  {
    TextWriter w("C:\\f.txt", TextWriter::Mode::Append);
    w.Line("TRES");
  }
  EXPECT_EQ(ReadLines("C:\\f.txt"), (std::vector<std::string>{"UNO", "DOS", "TRES"}));
  WriteAll("C:\\g.txt", "A\nB");
  EXPECT_EQ(ReadLines("C:\\g.txt"), (std::vector<std::string>{"A", "B"}));
}

TEST(Files, InitDrivesMapsCToTheParentOfTheProgramFolder) {
  test::TempRange range;
  fs::create_directories(range.Host("CORVANE"));
  ::unsetenv("CORVANE_DRIVES");
  InitDrives(range.Host("CORVANE"));
  EXPECT_EQ(CurDrive(), 'C');
  EXPECT_EQ(CurDir(), "C:\\CORVANE");
  EXPECT_EQ(std::string(std::getenv("CORVANE_DRIVES")), "C=" + fs::weakly_canonical(range.Root()).string());
  ::unsetenv("CORVANE_DRIVES");
}
