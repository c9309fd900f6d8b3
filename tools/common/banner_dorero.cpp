/*
 * Writes dorero's start banner, then opens the shared control file; if that file cannot be opened,
 * the run stops with the caller's closing text.
 */
#include "tools/common/banner_dorero.h"

#include "tools/common/formato.h"

namespace corvane::dorero {

void EscribeBanner(tools::Console& con, const tools::FechaHora& fh) {
  const std::string sangria(10, ' ');
  const std::string equis(48, 'X');
  // Every banner row is 48 characters wide; here 5 + 38 + 5, and the date row is 13 + 12 + 18 + 5.
  const std::string vacia = "XXXXX" + std::string(38, ' ') + "XXXXX";
  con.Line("");
  con.Line("");
  for (const std::string& l :
       {equis, vacia, std::string("XXXXX              DORERO.EXE              XXXXX"),
        std::string("XXXXX            Version  01.0             XXXXX"),
        std::string("XXXXX           ===============            XXXXX"), vacia,
        "XXXXX   DIA: " + tools::FormatA(fh.fecha, 12) + std::string(18, ' ') + "XXXXX",
        "XXXXX   HORA: " + tools::FormatA(fh.hora, 8) + std::string(21, ' ') + "XXXXX", vacia,
        equis})
    con.Line(sangria + l);
  for (int i = 0; i < 4; ++i) con.Line("");
}

void AbreFicheroControl(tools::Console& con, tools::InputFile& f, const std::string& nombre,
                        std::string_view fin) {
  // On success nothing is written to the console.
  if (f.Open(nombre)) return;
  con.Line(" ");
  con.Free({"SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR"});
  con.Free({"EL FICHERO DE CONTROL " + nombre});
  // Stop throws ProgramStop, so control never returns here; the exit status is kExitStopped.
  con.Stop(fin, tools::kExitStopped);
}

}  // namespace corvane::dorero
