// The measurement files a representation definition names, as a pair set aside reads them to find
// the representations that drew from it: a definition the window wrote (a hand-written copy of one,
// with its marker file), and small definitions written by hand, each with what it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/MedidasNombradas.h"
#include "platform/paths/files.h"
#include "tests/support/temp_range.h"

namespace corvane::test {
namespace {

TEST(MedidasNombradas, TheListAndTheMarkerAsTheRepresentationsReaderTakesThem) {
  TempRange range;
  std::filesystem::copy_file(std::string(CORVANE_FIXTURES) + "/results/NUEVA.RDR", range.Host("NUEVA.RDR"));
  EXPECT_EQ(config::MedidasDeRepresentacion("C:\\NUEVA.RDR"),
            (std::vector<std::string>{"C:\\CLIENTES\\ACME SA\\PROY 1\\ANT\\AB_12000.RNF", "C:\\MASCARAS\\ITUR5803.CAB"}));

  const std::string cola = "\r\n\r\n******************************\r\n              SALIDA\r\n******************************\r\n"
                           "INI_SALIDA\r\nTNORMALIZ     SN            0.00\r\nFIN_SALIDA\r\nFIN\r\n";
  const struct {
    const char* nombre;
    std::string texto;
    std::vector<std::string> nombradas;
  } casos[] = {
      {"two files, one quoted with a comma, no marker",
       "MEDIDAS        2            S\r\n              C:\\A\\A1_10000.CAB\r\n              \"C:\\A\\B,C\\A1_12000.CAB\"" + cola,
       {"C:\\A\\A1_10000.CAB", "C:\\A\\B,C\\A1_12000.CAB"}},
      {"the marker before the list", "REDUDO        C:\\M\\G.CAB              \r\n\r\nMEDIDAS        1            N\r\n"
                                     "              C:\\A\\A1_10000.RFF" + cola,
       {"C:\\A\\A1_10000.RFF", "C:\\M\\G.CAB"}},
      // A count the list does not hold: its reader refuses the file, which draws nothing.
      {"a count beyond its entries", "MEDIDAS        3            N\r\n              C:\\A\\A1_10000.CAB\r\n"
                                     "REDUDO        C:\\M\\G.CAB" + cola,
       {}},
      {"no list", "REDUDO        C:\\M\\G.CAB" + cola, {"C:\\M\\G.CAB"}},
      {"another kind of file", std::string("\x00\x01\x02 binario", 11), {}},
  };
  for (const auto& c : casos) {
    paths::WriteAll("C:\\R.RDR", c.texto);
    EXPECT_EQ(config::MedidasDeRepresentacion("C:\\R.RDR"), c.nombradas) << c.nombre;
  }
  EXPECT_TRUE(config::MedidasDeRepresentacion("C:\\NO_ESTA.RDR").empty());
}

}  // namespace
}  // namespace corvane::test
