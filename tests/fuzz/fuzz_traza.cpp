// The trace file C:\TMP\traza_temp.txt as RUN ACQUISITION reads it before its resume offer: on its
// own (whether it reads whole, how far its run got), with the record beside it (the same bytes
// stand for C:\TMP\traza_temp.def: whose trace it is), then against the definition: the run's
// chain loads the configuration and a definition, the trace's sweeps go back into the sample store
// and the resume state is deduced. The first byte picks the definition (by its value modulo 3),
// the rest is the trace:
//   0: CLB, H/V, CW at 12 and 9.5 GHz, steps ROLL 0 and 90, sweep AZIM -1 to 1 (3 points);
//   1: CLB, C/X, multifrequency at 10, 11 and 12 GHz, the same steps, sweep AZIM -2 to 2 by 2;
//   2: CPEE, V, CW at 10 GHz, steps ELEV 0 to 10 by 5, sweep AZIM -2 to 2 by 2.
#include <string>
#include <utility>
#include <vector>

#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskDuenoTraza.h"
#include "acquisition/VeskRecuperacion.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/text/vbtext.h"
#include "tests/fuzz/anfitrion.h"
#include "tests/fuzz/arena.h"
#include "tests/fuzz/rango.h"
#include "tests/support/texto_med.h"

namespace {

corvane::test::Definicion Una(const char* tipo, const char* mensaje, const char* polarizacion, const char* modo,
               std::vector<std::string> frecuencias, std::vector<std::string> salto,
               std::vector<std::string> barrido) {
  corvane::test::Definicion d;
  d.tipo = tipo;
  d.mensaje = mensaje;
  d.polarizacion = polarizacion;
  d.modo = modo;
  d.frecuencias = std::move(frecuencias);
  d.salto = std::move(salto);
  d.barrido = std::move(barrido);
  return d;
}

const corvane::test::Definicion kDefiniciones[] = {
    Una("1", "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS", "H/V", "CW", {"12.000", "9.500"},
        {"ROLL", "0.00", "90.00", "90.00", "50.00"}, {"AZIM", "-1.00", "1.00", "1.00", "50.00", "20.00", "C"}),
    Una("1", "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS", "C/X", "MF", {"10.000", "11.000", "12.000"},
        {"ROLL", "0.00", "90.00", "90.00", "50.00"}, {"AZIM", "-2.00", "2.00", "2.00", "50.00", "50.00", "C"}),
    Una("3", "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL", "V", "CW", {"10.000"},
        {"ELEV", "0.00", "10.00", "5.00", "50.00"}, {"AZIM", "-2.00", "2.00", "2.00", "50.00", "50.00", "C"}),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  static fuzz::Rango rango;
  if (size == 0) return 0;
  fuzz::Anfitrion host;
  rango.Restaura();
  rango.EscribeInstalacion();
  arena.Write("CLIENTES/CLI/PRO/ANT/AB.MED", test::TextoMED(kDefiniciones[data[0] % 3]));
  arena.Write("TMP/traza_temp.txt", fuzz::Bytes(data + 1, size - 1));
  arena.Write("TMP/traza_temp.def", fuzz::Bytes(data + 1, size - 1));
  ExaminaTraza();
  ResumenTraza();
  DuenoDeTraza("C:\\CLIENTES\\CLI\\PRO\\ANT\\AB.MED", "C:\\CORVANE\\LIMITES.LIM");
  TerminaAdquisicion();
  RecuperandoAdquisicion = true;
  Polarizacion = corvane::acqdef::ClasePolarizacion::Ninguna;
  RecuperaAdquisicion();
  RecuperandoAdquisicion = false;
  MuestrasAdquisicion.Libera();
  TerminaAdquisicion();
  return 0;
}
