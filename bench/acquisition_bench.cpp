// A spherical acquisition on the simulated range and the virtual clock: 181 azimuth points a
// sweep, 73 elevation steps, H and V, three frequencies at once (PNA, LENZE drives). Prints the
// processor time the run took against the chamber time it stands for (the virtual clock's).
//
//   bench_acquisition [sweep speed in percent, default 20]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/Configuracion.h"
#include "config/ProcContr.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "bench/banco.h"
#include "sim/range.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"

// The virtual clock is installed first so that every time reading during setup and the run comes
// from it. The handlers installed below capture locals and are removed before the normal return.
int main(int argc, char** argv) {
  using corvane::banco::Linea;
  using corvane::banco::SegundosProceso;
  // 20 % of the template's 10 rpm azimuth drive: 12 degrees a second.
  const std::string velocidad = argc > 1 ? argv[1] : "20";
  corvane::VirtualClock reloj;
  corvane::UseClock(&reloj);
  corvane::test::TempRange carpeta;
  corvane::sim::Range rango;

  // The path joins the clients root C:\CLIENTES with the DIRECTORIO and FICHDATOS the text gives.
  const std::string med = "C:\\CLIENTES\\CLI\\PRO\\ANT\\ES.MED";
  // SALTO -90 to 90 by 2.5 gives 180/2.5 + 1 = 73 steps, and BARRIDO -90 to 90 by 1 gives 181
  // points. The three keyword-less lines after NO_FREC are the frequencies, and TIPO_MEDIDA 3 is
  // CPEE. The command line's speed becomes BARRIDO's sixth field.
  std::string t = Linea({"FECHA", "01/01/2024", "00:00:00"}) + Linea({"DIRECTORIO", "CLI\\PRO\\ANT"}) +
                  Linea({"FICHDATOS", "ES"}) + Linea({"LIMITES", "C:\\CORVANE\\LIMITES.LIM"}) +
                  Linea({"SONDA", "D", "H/V", ""}) + Linea({"MODO", "MF"}) +
                  Linea({"NO_FREC", " 3 "}) + Linea({"", "10"}) + Linea({"", "11"}) + Linea({"", "12"}) +
                  Linea({"POTENCIA", "-10"}) + Linea({"NO_PROM", "100"}) + Linea({"TIPO_MEDIDA", " 3 "}) +
                  Linea({"SALTO", "ELEV", "-90", "90", "2.5", "50"}) +
                  Linea({"BARRIDO", "AZIM", "-90", "90", "1", "50", velocidad, "C"}) + Linea({"DISTANCIA", "350"}) +
                  Linea({"RADIO_ABP", "5"}) + Linea({"NUMMODOS", "30"}) + "FIN\r\n";
  corvane::banco::PreparaRango(rango, med, t);

  std::string vesk;
  // Only the last status text is kept, and the exit status compares it with the final message.
  VistaPrincipal.textoVesk = [&vesk](const std::string& s) { vesk = s; };
  int cajas = 0;
  // Each box is counted and answered OK so the run goes on unattended, but any box makes the exit
  // status 1.
  corvane::forms::SetMessageBoxHandler([&cajas](const corvane::forms::MessageBoxRequest& r) {
    ++cajas;
    std::fprintf(stderr, "box: %s | %s\n", r.title.c_str(), r.prompt.c_str());
    return corvane::forms::vbOK;
  });
  if (!CargaControladores("C:\\CORVANE\\CONTROLADORES.CNT")) return 1;
  std::int32_t estado = -1;
  AbreBusCAN(estado);

  // Chamber time is the virtual clock's advance across the run; processor time is user plus system
  // time from getrusage.
  const double inicioReloj = reloj.Now();
  const double inicioProceso = SegundosProceso();
  EjecutaAdquisicion();
  const double proceso = SegundosProceso() - inicioProceso;
  const double camara = reloj.Now() - inicioReloj;

  // PuntosBarrido and NumeroBarridos are printed as the acquisition left them.
  std::printf("spherical acquisition: %d points x %d steps x 2 polarisations x 3 frequencies, sweep speed %s %%\n",
              PuntosBarrido, NumeroBarridos, velocidad.c_str());
  std::printf("status: %s\n", vesk.c_str());
  std::printf("chamber time (virtual clock): %.0f s (%.2f h)\n", camara, camara / 3600);
  std::printf("processor time: %.2f s\n", proceso);
  std::printf("processor time / chamber time: %.3f %%\n", 100 * proceso / camara);
  // Both are removed before the locals they reference (cajas, reloj) go out of scope.
  corvane::forms::SetMessageBoxHandler(nullptr);
  corvane::UseClock(nullptr);
  return cajas == 0 && vesk == "FINALIZADO EL PROCESO DE MEDIDA" ? 0 : 1;
}
