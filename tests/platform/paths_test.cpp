#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/paths/replace.h"
#include "platform/text/vbtext.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_range.h"
#include "tests/support/valores_clase.h"

namespace fs = std::filesystem;

namespace {
void Touch(const fs::path& p, const std::string& content = "") {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}
// The bytes of a host file, read without the file layer under test.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const corvane::VbError& e) {
    return e.Number();
  }
  return 0;
}
}  // namespace

TEST(DriveMap, ParsesAndPrints) {
  using namespace corvane::paths;
  DriveMap map = DriveMap::Parse("C=/srv/range;d=/mnt/data;junk");
  EXPECT_EQ(map.Root('C')->string(), "/srv/range");
  EXPECT_EQ(map.Root('D')->string(), "/mnt/data");
  EXPECT_FALSE(map.Root('E'));
  EXPECT_EQ(DriveMap::Parse(map.ToString()).ToString(), map.ToString());
}

TEST(Paths, AbsoluteUsesTheCurrentFolderOfEachDrive) {
  using namespace corvane;
  using namespace corvane::paths;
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
  using namespace corvane;
  using namespace corvane::paths;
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
  using namespace corvane;
  using namespace corvane::paths;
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
  using namespace corvane;
  using namespace corvane::paths;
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

TEST(Paths, InFolderPutsOneSeparatorBeforeTheName) {
  struct Caso {
    const char *carpeta, *nombre, *ruta;
  };
  const Caso casos[] = {{"C:\\A", "B.CAB", "C:\\A\\B.CAB"},
                        {"C:\\A\\", "B.CAB", "C:\\A\\B.CAB"},
                        {"C:\\", "B.CAB", "C:\\B.CAB"},
                        {"", "B.CAB", "\\B.CAB"},
                        {"C:\\A", "", "C:\\A\\"}};
  for (const Caso& c : casos) EXPECT_EQ(corvane::paths::InFolder(c.carpeta, c.nombre), c.ruta) << c.carpeta;
}

TEST(Files, KillFileIfExistsPassesOverWhatIsNoFile) {
  using namespace corvane::paths;
  corvane::test::TempRange range;
  MkDir("C:\\TMP");
  MkDir("C:\\TMP\\SUB");
  WriteAll("C:\\TMP\\a.CAB", "x");
  KillFileIfExists("C:\\TMP\\A.cab");
  KillFileIfExists("C:\\TMP\\missing.CAB");
  KillFileIfExists("C:\\TMP\\SUB");
  EXPECT_FALSE(FileExists("C:\\TMP\\a.CAB"));
  EXPECT_TRUE(FolderExists("C:\\TMP\\SUB"));
}

TEST(Files, TextWriterWritesCrLfAndReaderAcceptsBoth) {
  using namespace corvane;
  using namespace corvane::paths;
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
  using namespace corvane;
  using namespace corvane::paths;
  test::TempRange range;
  fs::create_directories(range.Host("CORVANE"));
  ::unsetenv("CORVANE_DRIVES");
  InitDrives(range.Host("CORVANE"));
  EXPECT_EQ(CurDrive(), 'C');
  EXPECT_EQ(CurDir(), "C:\\CORVANE");
  EXPECT_EQ(std::string(std::getenv("CORVANE_DRIVES")), "C=" + fs::weakly_canonical(range.Root()).string());
  ::unsetenv("CORVANE_DRIVES");
}

// The safe save: the old file survives every failure, and a file the user may not write is not
// replaced (a rename over it would succeed, as a folder's write permission is all it needs).
TEST(Files, ReplaceFileKeepsTheOldFileOnEveryFailure) {
  using namespace corvane;
  using namespace corvane::paths;
  test::TempRange range;
  MkDir("C:\\CFG");
  ReplaceFile("C:\\CFG\\new.LIM", "uno\r\n");
  EXPECT_EQ(ReadAll("C:\\CFG\\NEW.lim"), "uno\r\n");
  ReplaceFile("C:\\CFG\\NEW.lim", "dos\r\n");  // the existing entry, whatever the case
  EXPECT_EQ(ListFiles("C:\\CFG"), std::vector<std::string>{"new.LIM"});
  EXPECT_EQ(ReadAll("C:\\CFG\\new.LIM"), "dos\r\n");

  // Read-only: refused with the runtime's "Permission denied", contents and mode as they were.
  fs::path host = range.Host("CFG/new.LIM");
  fs::permissions(host, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(MayWriteFile("C:\\CFG\\new.LIM"));
  try {
    ReplaceFile("C:\\CFG\\new.LIM", "tres\r\n");
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), kErrPermissionDenied);
    EXPECT_EQ(e.Description(), "Permission denied: C:\\CFG\\new.LIM");
  }
  EXPECT_EQ(ReadAll("C:\\CFG\\new.LIM"), "dos\r\n");
  EXPECT_EQ(fs::status(host).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  // A replaced file keeps its own permissions.
  fs::permissions(host, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(MayWriteFile("C:\\CFG\\new.LIM"));
  ReplaceFile("C:\\CFG\\new.LIM", "cuatro\r\n");
  EXPECT_EQ(fs::status(host).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // No folder, a folder in the file's place, a temporary name that cannot be taken.
  EXPECT_EQ(ErrorOf([] { ReplaceFile("C:\\NOHAY\\x.LIM", "x"); }), kErrPathNotFound);
  EXPECT_EQ(ErrorOf([] { ReplaceFile("C:\\CFG", "x"); }), kErrPathFileAccess);
  EXPECT_EQ(ErrorOf([] { ReplaceFile("Q:\\x.LIM", "x"); }), kErrDeviceUnavailable);
  fs::create_directory(range.Host("CFG/.new.LIM.guardando"));
  EXPECT_NE(ErrorOf([] { ReplaceFile("C:\\CFG\\new.LIM", "cinco\r\n"); }), 0);
  EXPECT_EQ(ReadAll("C:\\CFG\\new.LIM"), "cuatro\r\n");
  fs::remove(range.Host("CFG/.new.LIM.guardando"));

  // Nothing of a save is left behind.
  EXPECT_EQ(ListFiles("C:\\CFG", ".*").size(), 0u);
}

// Nothing corvane writes goes through a link, whichever way it writes: a link at the name is
// replaced by the new file, as a file would be, and the file it names stays as it was. A link in a
// folder others write in (C:\TMP) would otherwise let anyone have corvane overwrite any file it may
// write. Appending to a link, or cutting one, is refused: its lines would go into the file it
// names. The table puts a link at the name each writer writes, to a file elsewhere (and to a
// read-only one, and to none), and checks both ends.
TEST(Files, NothingIsWrittenThroughALink) {
  using namespace corvane;
  using namespace corvane::paths;
  test::TempRange range;
  MkDir("C:\\TMP");
  MkDir("C:\\OTRA");
  const std::string victima = "C:\\OTRA\\victima.txt";
  WriteAll("C:\\TMP\\origen.txt", "NUEVO");
  enum class Nombrado { Fichero, SoloLectura, Nada };
  struct Caso {
    const char* escritor;
    Nombrado nombrado;
    std::function<void()> escribe;  // writes C:\TMP\x.txt
    int error;                      // 0: the link is replaced by a file holding "NUEVO"
  };
  const auto texto = [](TextWriter::Mode modo) {
    return [modo] {
      TextWriter w("C:\\TMP\\x.txt", modo);
      w.Write("NUEVO");
      w.Close();
    };
  };
  const Caso casos[] = {
      {"ReplaceFile", Nombrado::Fichero, [] { ReplaceFile("C:\\TMP\\x.txt", "NUEVO"); }, 0},
      {"ReplaceFile", Nombrado::SoloLectura, [] { ReplaceFile("C:\\TMP\\x.txt", "NUEVO"); }, 0},
      {"ReplaceFile", Nombrado::Nada, [] { ReplaceFile("C:\\TMP\\x.txt", "NUEVO"); }, 0},
      {"ReplaceFiles", Nombrado::Fichero, [] { ReplaceFiles({{"C:\\TMP\\y.txt", "Y"}, {"C:\\TMP\\x.txt", "NUEVO"}}); }, 0},
      {"FileCopy", Nombrado::Fichero, [] { FileCopy("C:\\TMP\\origen.txt", "C:\\TMP\\x.txt"); }, 0},
      {"WriteAll", Nombrado::Fichero, [] { WriteAll("C:\\TMP\\x.txt", "NUEVO"); }, 0},
      {"WriteAll", Nombrado::Nada, [] { WriteAll("C:\\TMP\\x.txt", "NUEVO"); }, 0},
      {"TextWriter", Nombrado::Fichero, texto(TextWriter::Mode::Output), 0},
      {"TextWriter appending", Nombrado::Fichero, texto(TextWriter::Mode::Append), kErrPathFileAccess},
      {"ResizeFile", Nombrado::Fichero, [] { ResizeFile("C:\\TMP\\x.txt", 0); }, kErrPathFileAccess},
  };
  const fs::path enlace = range.Host("TMP/x.txt");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.escritor) + ", the link naming " +
                 (c.nombrado == Nombrado::Fichero ? "a file" : c.nombrado == Nombrado::SoloLectura ? "a read-only file" : "nothing"));
    const fs::path nombrado = range.Host("OTRA/victima.txt");
    if (c.nombrado != Nombrado::Nada) {
      WriteAll(victima, "VICTIMA\r\n");
      if (c.nombrado == Nombrado::SoloLectura) fs::permissions(nombrado, fs::perms::owner_read | fs::perms::group_read);
    }
    fs::create_symlink(nombrado, enlace);
    EXPECT_EQ(ErrorOf(c.escribe), c.error);
    if (c.error == 0) {
      EXPECT_FALSE(fs::is_symlink(enlace));
      EXPECT_EQ(ReadAll("C:\\TMP\\x.txt"), "NUEVO");
    } else {
      EXPECT_TRUE(fs::is_symlink(enlace));
    }
    if (c.nombrado == Nombrado::Nada) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(nombrado)));
    } else {
      EXPECT_EQ(Bytes(nombrado), "VICTIMA\r\n");
    }
    EXPECT_EQ(ListFiles("C:\\TMP", ".*").size(), 0u);
    fs::remove(enlace);
    fs::remove(range.Host("TMP/y.txt"));
    if (fs::exists(nombrado)) {
      fs::permissions(nombrado, fs::perms::owner_all);
      fs::remove(nombrado);
    }
  }
  // A set that fails after its first file, a link, was put in place gives the link back as it was.
  WriteAll(victima, "VICTIMA\r\n");
  fs::create_symlink(range.Host("OTRA/victima.txt"), enlace);
  {
    ReplaceSet set;
    for (const char* n : {"TMP/x.txt", "TMP/w.txt"}) {
      int error = 0;
      const int fd = set.Add(range.Host(n), error);
      ASSERT_GE(fd, 0) << error;
      ASSERT_EQ(::write(fd, "NUEVO", 5), 5);
      ::close(fd);
    }
    // The second file's name is taken by a folder once both are written: its rename fails.
    fs::create_directory(range.Host("TMP/w.txt"));
    ASSERT_TRUE(set.Commit().has_value());
  }
  EXPECT_TRUE(fs::is_symlink(enlace));
  EXPECT_EQ(fs::read_symlink(enlace), range.Host("OTRA/victima.txt"));
  EXPECT_EQ(ReadAll(victima), "VICTIMA\r\n");
  EXPECT_EQ(ListFiles("C:\\TMP", ".*").size(), 0u);
}

// A test's full disc behaves as a real one: the write that passes the room left writes what fits
// and fails with "Disk full"; a safe replace keeps the old file; other folders are not limited;
// freed, the disc takes writes again. ResizeFile cuts a file back.
TEST(Files, AFullDiscCutsTheWriteThatPassesItsRoom) {
  using namespace corvane;
  using namespace corvane::paths;
  test::TempRange range;
  MkDir("C:\\TMP");
  MkDir("C:\\OTRA");
  ReplaceFile("C:\\TMP\\nota.txt", "vieja\r\n");
  struct Libera {
    ~Libera() { LimitFreeSpace("C:\\TMP", std::nullopt); }
  } libera;
  LimitFreeSpace("c:\\tmp", 10);
  {
    TextWriter w("C:\\TMP\\traza.txt", TextWriter::Mode::Append);
    w.Line("1234");  // 6 bytes
    EXPECT_EQ(ErrorOf([&] { w.Line("abcdefgh"); }), kErrDiskFull);
  }
  EXPECT_EQ(ReadAll("C:\\TMP\\traza.txt"), "1234\r\nabcd");
  EXPECT_EQ(ErrorOf([] { ReplaceFile("C:\\TMP\\nota.txt", "nueva\r\n"); }), kErrDiskFull);
  EXPECT_EQ(ReadAll("C:\\TMP\\nota.txt"), "vieja\r\n");
  EXPECT_EQ(ErrorOf([] { WriteAll("C:\\TMP\\otro.txt", "x"); }), kErrDiskFull);
  WriteAll("C:\\OTRA\\libre.txt", std::string(100, 'x'));
  EXPECT_EQ(FileLen("C:\\OTRA\\libre.txt"), 100u);
  LimitFreeSpace("C:\\TMP", std::nullopt);
  ReplaceFile("C:\\TMP\\nota.txt", "nueva\r\n");
  EXPECT_EQ(ReadAll("C:\\TMP\\nota.txt"), "nueva\r\n");
  ResizeFile("C:\\TMP\\traza.txt", 6);
  EXPECT_EQ(ReadAll("C:\\TMP\\traza.txt"), "1234\r\n");
  EXPECT_EQ(ErrorOf([] { ResizeFile("C:\\TMP\\nohay.txt", 0); }), kErrFileNotFound);
  EXPECT_EQ(ListFiles("C:\\TMP", ".*").size(), 0u);
}

// A copy onto a full disc says the disc is full, as every write does (not "Permission denied",
// which would send the operator after the wrong cause), and leaves the file it would replace whole; several files replaced as one result are
// all in place or none is, the old ones kept whole and no temporary left behind.
TEST(Files, ACopyAndAResultOfSeveralFilesOnAFullDisc) {
  using namespace corvane;
  using namespace corvane::paths;
  test::TempRange range;
  MkDir("C:\\TMP");
  MkDir("C:\\DATOS");
  WriteAll("C:\\TMP\\nuevo.bin", std::string(64, 'n'));
  WriteAll("C:\\DATOS\\R.RFF", "viejo\r\n");
  WriteAll("C:\\DATOS\\R.BFF", "VIEJO");
  struct Libera {
    ~Libera() { LimitFreeSpace("C:\\DATOS", std::nullopt); }
  } libera;
  LimitFreeSpace("C:\\DATOS", 70);
  // The header fits, the binary does not: neither takes the place of the old one.
  try {
    ReplaceFiles({{"C:\\DATOS\\R.RFF", "nuevo\r\n"}, {"C:\\DATOS\\R.BFF", std::string(64, 'n')}});
    ADD_FAILURE() << "a full disc was written whole";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), kErrDiskFull);
    EXPECT_EQ(e.Description(), "Disk full: C:\\DATOS\\R.BFF");
  }
  EXPECT_EQ(ReadAll("C:\\DATOS\\R.RFF"), "viejo\r\n");
  EXPECT_EQ(ReadAll("C:\\DATOS\\R.BFF"), "VIEJO");
  EXPECT_EQ(ListFiles("C:\\DATOS", ".*").size(), 0u);
  // A copy that does not fit says so and puts nothing cut in place of the file it would replace.
  LimitFreeSpace("C:\\DATOS", 10);
  EXPECT_EQ(ErrorOf([] { FileCopy("C:\\TMP\\nuevo.bin", "C:\\DATOS\\copia.bin"); }), kErrDiskFull);
  EXPECT_FALSE(FileExists("C:\\DATOS\\copia.bin"));
  EXPECT_EQ(ErrorOf([] { FileCopy("C:\\TMP\\nuevo.bin", "C:\\DATOS\\R.BFF"); }), kErrDiskFull);
  EXPECT_EQ(ReadAll("C:\\DATOS\\R.BFF"), "VIEJO");
  EXPECT_EQ(ListFiles("C:\\DATOS", ".*").size(), 0u);
  LimitFreeSpace("C:\\DATOS", std::nullopt);
  // With room, both are in place.
  ReplaceFiles({{"C:\\DATOS\\R.RFF", "nuevo\r\n"}, {"C:\\DATOS\\R.BFF", "NUEVO"}});
  EXPECT_EQ(ReadAll("C:\\DATOS\\R.RFF"), "nuevo\r\n");
  EXPECT_EQ(ReadAll("C:\\DATOS\\R.BFF"), "NUEVO");
  FileCopy("C:\\TMP\\nuevo.bin", "C:\\DATOS\\copia.bin");
  EXPECT_EQ(FileLen("C:\\DATOS\\copia.bin"), 64u);
  // A missing folder fails the first file and leaves nothing.
  EXPECT_EQ(ErrorOf([] { ReplaceFiles({{"C:\\DATOS\\A.RFF", "a"}, {"C:\\NOHAY\\A.BFF", "b"}}); }), kErrPathNotFound);
  EXPECT_FALSE(FileExists("C:\\DATOS\\A.RFF"));
}

// The one safe replace of a set of files, by a table: a failure at each file of a set of three
// leaves every file as it was, an earlier one with its bytes and a new one not there, and no
// temporary behind. The failures: the disc full as that file is written (the test's full disc), a
// file the user may not write, and a folder put in the file's place once every file of the set is
// written, so that its rename fails after the files before it are in place (given back). The same
// set without a failure puts every file in place.
TEST(Files, ASetOfFilesIsReplacedWholeOrLeftAsItWasWhereverItFails) {
  using namespace corvane;
  using namespace corvane::paths;
  test::TempRange range;
  MkDir("C:\\DATOS");
  const std::vector<std::string> nombres = {"C:\\DATOS\\R.RFF", "C:\\DATOS\\R.BFF", "C:\\DATOS\\R.KRV"};
  enum class Fallo { Ninguno, DiscoLleno, SoloLectura, CarpetaEnSuLugar };
  struct Caso {
    Fallo fallo;
    std::size_t en;    // the file that fails
    const char* habia;  // each file before: 'V' there with its earlier bytes, '-' not there
    int numero;         // the runtime's error
    const char* texto;  // its text, before the path
  };
  const Caso casos[] = {
      {Fallo::Ninguno, 0, "VVV", 0, ""},
      {Fallo::Ninguno, 0, "-V-", 0, ""},
      {Fallo::DiscoLleno, 0, "VVV", kErrDiskFull, "Disk full: "},
      {Fallo::DiscoLleno, 1, "VVV", kErrDiskFull, "Disk full: "},
      {Fallo::DiscoLleno, 2, "VVV", kErrDiskFull, "Disk full: "},
      {Fallo::DiscoLleno, 2, "-V-", kErrDiskFull, "Disk full: "},
      {Fallo::SoloLectura, 0, "VVV", kErrPermissionDenied, "Permission denied: "},
      {Fallo::SoloLectura, 1, "-VV", kErrPermissionDenied, "Permission denied: "},
      {Fallo::SoloLectura, 2, "VVV", kErrPermissionDenied, "Permission denied: "},
      {Fallo::CarpetaEnSuLugar, 0, "-VV", kErrPathFileAccess, "Path/File access error: "},
      {Fallo::CarpetaEnSuLugar, 1, "V-V", kErrPathFileAccess, "Path/File access error: "},
      {Fallo::CarpetaEnSuLugar, 2, "VV-", kErrPathFileAccess, "Path/File access error: "},
      {Fallo::CarpetaEnSuLugar, 2, "-V-", kErrPathFileAccess, "Path/File access error: "},
  };
  auto viejo = [](const std::string& n) { return "viejo " + n + "\r\n"; };
  auto nuevo = [](const std::string& n) { return "nuevo " + n + std::string(100, 'n'); };
  struct Limpia {
    ~Limpia() {
      WatchWrites(nullptr);
      LimitFreeSpace("C:\\DATOS", std::nullopt);
    }
  } limpia;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.habia) + ", failing at file " + std::to_string(c.en) + " by fault " +
                 std::to_string(static_cast<int>(c.fallo)));
    for (std::size_t i = 0; i < nombres.size(); ++i)
      if (c.habia[i] == 'V') WriteAll(nombres[i], viejo(nombres[i]));
    const fs::path sitio = ToHost(nombres[c.en]);
    if (c.fallo == Fallo::DiscoLleno) FillDiscAt(nombres[c.en]);
    if (c.fallo == Fallo::SoloLectura) fs::permissions(sitio, fs::perms::owner_read | fs::perms::group_read);
    // The folder takes the file's place as the last file of the set is written: every file has
    // then passed the checks of its name, and only its rename can fail.
    if (c.fallo == Fallo::CarpetaEnSuLugar)
      WatchWrites([&](const std::string& ruta) {
        if (ruta == nombres.back()) fs::create_directory(sitio);
      });
    std::vector<std::pair<std::string, std::string>> set;
    for (const std::string& n : nombres) set.emplace_back(n, nuevo(n));
    if (c.fallo == Fallo::CarpetaEnSuLugar && c.en == nombres.size() - 1) {
      // The last file's own folder comes once it is written: through the set itself.
      ReplaceSet directo;
      for (const auto& [n, bytes] : set) {
        int error = 0;
        const int fd = directo.Add(ToHost(n), error);
        ASSERT_GE(fd, 0) << error;
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
      }
      fs::create_directory(sitio);
      const auto fallo = directo.Commit();
      ASSERT_TRUE(fallo.has_value());
      EXPECT_EQ(fallo->file, c.en);
      EXPECT_EQ(fallo->error, EISDIR);
    } else {
      try {
        ReplaceFiles(set);
        EXPECT_EQ(c.numero, 0) << "a failing set was put in place";
      } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), c.numero);
        EXPECT_EQ(e.Description(), c.texto + nombres[c.en]);
      }
    }
    WatchWrites(nullptr);
    LimitFreeSpace("C:\\DATOS", std::nullopt);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
      const std::string hay = FileExists(nombres[i]) ? ReadAll(nombres[i]) : "(no file)";
      if (c.fallo == Fallo::Ninguno) {
        EXPECT_EQ(hay, nuevo(nombres[i])) << nombres[i];
      } else {
        EXPECT_EQ(hay, c.habia[i] == 'V' ? viejo(nombres[i]) : "(no file)") << nombres[i];
      }
    }
    EXPECT_EQ(ListFiles("C:\\DATOS", ".*"), std::vector<std::string>{});
    fs::remove_all(range.Host("DATOS"));
    MkDir("C:\\DATOS");
  }
}

// The permission is the running user's: a file that only its owner may write is refused to
// anybody else, checked here as an ordinary user would be (root's override set aside).
TEST(Files, ReplaceFileRefusesAFileOfAnotherUser) {
  using namespace corvane;
  using namespace corvane::paths;
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  constexpr uid_t kOtro = 65534;
  // The range goes where the other user can reach it: a private temporary folder (TMPDIR of mode
  // 700) would shut that user out of every file in it, and so of what this test checks.
  const auto alcanza = [](const fs::path& carpeta) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
      if (::setgid(kOtro) != 0 || ::setuid(kOtro) != 0) std::_Exit(2);
      std::_Exit(::access(carpeta.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int estado = 0;
    return hijo > 0 && ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
  };
  std::optional<fs::path> base;
  std::error_code ec;
  for (const fs::path& carpeta : {fs::temp_directory_path(ec), fs::path("/tmp"), fs::path("/var/tmp"), fs::path("/dev/shm")})
    if (!carpeta.empty() && fs::is_directory(carpeta, ec) && alcanza(carpeta)) {
      base = carpeta;
      break;
    }
  if (!base) GTEST_SKIP() << "no temporary folder that another user can reach";
  std::optional<test::TempRange> enBase;
  {
    const test::ScopedEnv tmpdir("TMPDIR", base->string());
    enBase.emplace();
  }
  const test::TempRange& range = *enBase;
  fs::permissions(range.Root(), fs::perms::all);  // a folder anybody may write in
  MkDir("C:\\CFG");
  fs::permissions(range.Host("CFG"), fs::perms::all);
  ReplaceFile("C:\\CFG\\A.EQU", "root\r\n");
  fs::permissions(range.Host("CFG/A.EQU"), fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read);
  EXPECT_EXIT(
      {
        if (::setgid(kOtro) != 0 || ::setuid(kOtro) != 0) std::_Exit(2);
        bool refused = !MayWriteFile("C:\\CFG\\A.EQU") &&
                       ErrorOf([] { ReplaceFile("C:\\CFG\\A.EQU", "otro\r\n"); }) == kErrPermissionDenied &&
                       ReadAll("C:\\CFG\\A.EQU") == "root\r\n";
        // A file of its own in the same folder is written as usual.
        bool own = ErrorOf([] { ReplaceFile("C:\\CFG\\B.EQU", "otro\r\n"); }) == 0;
        std::_Exit(refused && own ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The one check of a name or a path read from a file or typed: a table of what it refuses and why.
TEST(Names, NameFaultAndPathFault) {
  using namespace corvane::paths;
  const std::string kPuntos = "A level of dots climbs out of the folder it is put in.";
  const std::string kComilla = "A name cannot hold a quote.";
  const std::string kComodin = "A name cannot hold the wildcards * and ?.";
  const std::string kControl = "A name cannot hold a control character.";
  const std::string kSeparador = "A name cannot hold any of \\ / : < > |.";
  const std::string kExtremos = "A name cannot begin or end with a blank, nor end with a dot.";
  const std::string kDispositivo = "CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not files.";
  const struct {
    std::string nombre, fallo;
  } nombres[] = {
      {"ACME", ""},        {"PROY 1", ""},           {"Ñandú", ""},           {"a.b.c", ""},
      {"COM10", ""},       {"CONSOLA", ""},          {"LPT", ""},             {"", "A name is needed."},
      {"..", kPuntos},     {".", kPuntos},           {"...", kPuntos},        {"A\"B", kComilla},
      {"A*", kComodin},    {"A?", kComodin},         {std::string("A\0B", 3), kControl}, {"A\tB", kControl},
      {"A\x7f", kControl}, {"A\\B", kSeparador},    {"A/B", kSeparador},     {"C:", kSeparador},
      {"A<B", kSeparador},  {"A|B", kSeparador},     {" A", kExtremos},       {"A ", kExtremos},
      {"A.", kExtremos},   {"CON", kDispositivo},    {"con", kDispositivo},   {"Nul.txt", kDispositivo},
      {"AUX .MED", kDispositivo}, {"prn", kDispositivo}, {"COM1", kDispositivo}, {"lpt9.dat", kDispositivo},
  };
  for (const auto& c : nombres) EXPECT_EQ(NameFault(c.nombre), c.fallo) << c.nombre;

  const struct {
    std::string ruta;
    std::size_t ancho;
    std::string fallo;
  } rutas[] = {
      {"C:\\CORVANE\\LIMITES.LIM", 200, ""},
      {"C:\\CLIENTES\\", 100, ""},
      {"C:\\", 100, ""},
      {"5:\\CAL", 100, ""},
      {"/home/x/a.CAB", 100, ""},
      {"RELATIVO\\A.MED", 100, ""},
      {"C:\\CLIENTES\\..\\CORVANE\\EXE\\X.CAB", 100, kPuntos},
      {"C:\\A\\.\\B", 100, kPuntos},
      {"C:\\A\"B\\X.CAB", 100, kComilla},
      {"C:\\A\\*.CAB", 100, kComodin},
      {"C:\\A\\\\B", 100, "Two separators together leave a folder level without a name."},
      {"\\\\SERVIDOR\\X", 100, "Two separators together leave a folder level without a name."},
      {"C:\\A:B\\X", 100, kSeparador},
      {"C:\\COM3\\X.CAB", 100, kDispositivo},
      {"C:\\" + std::string(98, 'A'), 100, "The path has 101 characters, more than the 100 its field holds."},
      {"C:\\" + std::string(97, 'A'), 100, ""},
      {"", 100, "A path is needed."},
  };
  for (const auto& c : rutas) EXPECT_EQ(PathFault(c.ruta, c.ancho), c.fallo) << c.ruta;
}

// The same checks against the tables of the two kinds, which hold every hostile value: a name is
// taken whole or refused, and so is a path within the width of a definition's path.
TEST(Names, EveryTextOfTheNamesAndPathsTables) {
  using namespace corvane::paths;
  using namespace corvane;
  for (const test::Lectura<std::string>& c : test::Nombres())
    EXPECT_EQ(NameFault(c.texto).empty(), c.valor.has_value()) << text::QuoteForBox(c.texto, 40);
  for (const test::Lectura<std::string>& c : test::Rutas())
    EXPECT_EQ(PathFault(c.texto, test::kAnchoRuta).empty(), c.valor.has_value()) << text::QuoteForBox(c.texto, 40);
}
