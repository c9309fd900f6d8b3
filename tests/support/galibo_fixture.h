#pragma once
// Envelope masks as redudo writes them, for the tests that need a marker file: the control file
// as the mask window lays it out, run through the real program in this process.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/ficheros.h"
#include "tools/redudo/Redudo.h"

namespace corvane::test {

// Writes <carpeta>\<nombre>.GAI for a theta mask from inicio to fin in steps of paso and runs
// redudo on it: the mask pair <carpeta>\<nombre>.CAB / .BIN ("REAL ", functions CP and XP).
// Answers redudo's exit status.
inline int EscribeGalibo(const std::string& carpeta, const std::string& nombre, const std::string& tipo = "ITU-R 580-3 ",
                         const std::string& inicio = "-15.00", const std::string& fin = "15.00",
                         const std::string& paso = "0.10") {
  auto campo = [](const std::string& v, const std::string& comentario) {
    return v + std::string(v.size() < 100 ? 100 - v.size() : 0, ' ') + comentario;
  };
  const std::string control = carpeta + "\\" + nombre + ".GAI";
  {
    std::ofstream f(tools::RutaHost(control), std::ios::binary);
    for (const std::string& l :
         {campo(carpeta + "\\" + nombre + ".CAB", "! FICHERO DE CABECERA"), campo(carpeta + "\\" + nombre + ".BIN", "! FICHERO BINARIO"),
          campo("", "! COMENTARIO"), std::string(36, '-') + " DATOS " + std::string(36, '-'),
          campo(inicio + "    " + fin + "     " + paso, "! THIN, THFIN, THINC"), campo(tipo, "! TIPO DE REDUDO"),
          campo("66.67", "! RELACION D/LAMBDA")})
      f << l << "\r\n";
  }
  std::ostringstream consola;
  return redudo::PROGRAMA_REDUDO({"REDUDO", control}, consola);
}

}  // namespace corvane::test
