// A long far-field line sweep with its live plot open, on the simulated range and the virtual
// clock: the template's range (PNA, LENZE drives of 10 rpm), 10 GHz, H only, ELEV -45 to 45 by 1
// (91 sweeps) and AZIM -180 to 179 by 1 (360 points) at 50 % sweep speed. Prints the processor
// time of each sweep against the sweep's chamber time, and the mean of the first sweeps (2 to 11)
// and of the last ten: what the plot costs a sweep as "Previous sweeps" fills. The window is drawn
// by the Qt renderer (off screen unless a display is named) or by the headless host.
//
// With --real-clock the run takes the time a real one does, on the real clock, in corvane's own
// main window drawn by the Qt renderer, started by its RUN ACQUISITION as an operator starts it
// (12 sweeps unless told otherwise: some three and a half minutes). What the run costs while it
// waits for the drives shows then: the processor time of each sweep against its chamber time, as
// a share, the first sweep's and the last's, and on the last line that of the whole run.
//
// With --idle corvane's own main window stands open on the real clock, as it starts, with nothing
// to do: once its text caret has come to rest (eleven seconds), 60 seconds unless told otherwise
// are measured, and the last line gives the processor time it took as a share of one core.
//
// The options may stand anywhere among the arguments; anything else is refused with the usage.
//
//   bench_liveplot [qt|headless] [sweeps, default 91]
//   bench_liveplot --real-clock [qt] [sweeps, default 12]
//   bench_liveplot --idle [qt] [seconds, default 60]
#include <sys/resource.h>

#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "config/ProcContr.h"
#include "platform/clock/clock.h"
#include "platform/forms/forms.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/forms/qt/qt_testing.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "acqdef/ProcVesk.h"
#include "shell/principal.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "bench/banco.h"
#include "sim/range.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"

namespace {

// The sweep a status text names ("--Barrido actual -> 12"), 0 when none.
int BarridoDe(const std::string& vesk) {
  const std::string marca = "--Barrido actual -> ";
  const std::size_t at = vesk.rfind(marca);
  return at == std::string::npos ? 0 : std::atoi(vesk.c_str() + at + marca.size());
}

// What the command line asks for.
struct Argumentos {
  bool valido = true;
  bool relojReal = false;  // --real-clock: the run on the real clock in the main window
  bool ocioso = false;     // --idle: the main window with nothing to do
  std::string modo = "qt";
  int cuenta = 0;          // sweeps, or seconds of --idle
};

// The options anywhere, at most one mode and one count, nothing else; a count as a whole number
// only. The real clock and the idle window are corvane's main window, which the Qt renderer draws.
Argumentos LeeArgumentos(const std::vector<std::string>& argumentos) {
  Argumentos a;
  bool conModo = false, conCuenta = false;
  for (const std::string& s : argumentos) {
    if (s == "--real-clock" && !a.relojReal) {
      a.relojReal = true;
    } else if (s == "--idle" && !a.ocioso) {
      a.ocioso = true;
    } else if ((s == "qt" || s == "headless") && !conModo) {
      a.modo = s;
      conModo = true;
    } else if (!s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string::npos && !conCuenta) {
      a.cuenta = std::stoi(s);
      conCuenta = true;
    } else {
      a.valido = false;
    }
  }
  if (!conCuenta) a.cuenta = a.ocioso ? 60 : a.relojReal ? 12 : 91;
  if (a.relojReal && a.ocioso) a.valido = false;
  if ((a.relojReal || a.ocioso) && a.modo != "qt") a.valido = false;
  if (a.cuenta < (a.ocioso ? 1 : 12)) a.valido = false;
  return a;
}

double Media(const std::vector<double>& v, std::size_t desde, std::size_t hasta) {
  double s = 0;
  for (std::size_t i = desde; i < hasta; ++i) s += v[i];
  return hasta > desde ? s / static_cast<double>(hasta - desde) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  using corvane::banco::Linea;
  using corvane::banco::SegundosProceso;
  const Argumentos args = LeeArgumentos(std::vector<std::string>(argv + 1, argv + argc));
  if (!args.valido) {
    std::fprintf(stderr, "usage: bench_liveplot [qt|headless] [sweeps, at least 12; default 91]\n"
                         "       bench_liveplot --real-clock [qt] [sweeps, at least 12; default 12]\n"
                         "       bench_liveplot --idle [qt] [seconds, at least 1; default 60]\n");
    return 2;
  }
  const bool relojReal = args.relojReal || args.ocioso;
  const std::string modo = args.modo;
  const int barridos = args.cuenta;
  // Off screen unless a display is named.
  if (modo == "qt" && std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

  std::unique_ptr<corvane::VirtualClock> reloj;
  std::unique_ptr<corvane::forms::HeadlessHost> headless;
  std::unique_ptr<corvane::forms::qt::QtHost> qt;
  corvane::Clock* ahora = nullptr;
  if (relojReal) {
    ahora = &corvane::TheClock();
    qt = std::make_unique<corvane::forms::qt::QtHost>(argc, argv);
  } else if (modo == "qt") {
    reloj = std::make_unique<corvane::VirtualClock>();
    corvane::UseClock(reloj.get());
    ahora = reloj.get();
    qt = std::make_unique<corvane::forms::qt::QtHost>(argc, argv);
  } else {
    headless = std::make_unique<corvane::forms::HeadlessHost>();
    ahora = &headless->Clock();
  }

  corvane::test::TempRange carpeta;
  corvane::sim::Range rango;

  const std::string ultimo = std::to_string(-45 + barridos - 1);
  const std::string med = "C:\\CLIENTES\\CLI\\PRO\\ANT\\LB.MED";
  std::string t = Linea({"FECHA", "01/01/2024", "00:00:00"}) + Linea({"DIRECTORIO", "CLI\\PRO\\ANT"}) +
                  Linea({"FICHDATOS", "lb"}) + Linea({"LIMITES", "C:\\CORVANE\\LIMITES.LIM"}) +
                  Linea({"SONDA", "D", "H", ""}) + Linea({"MODO", "CW"}) +
                  Linea({"NO_FREC", " 1 "}) + Linea({"", "10"}) + Linea({"POTENCIA", "-10"}) + Linea({"NO_PROM", "100"}) +
                  Linea({"TIPO_MEDIDA", " 1 "}) + Linea({"SALTO", "ELEV", "-45", ultimo, "1", "50"}) +
                  Linea({"BARRIDO", "AZIM", "-180", "179", "1", "50", "50", "C"}) + "FIN\r\n";
  corvane::banco::PreparaRango(rango, med, t);
  // On the real clock, corvane's own main window, as it starts.
  corvane::shell::frmPrincipal* principal = nullptr;
  if (relojReal) {
    principal = &corvane::forms::The<corvane::shell::frmPrincipal>();
    principal->Show();
    qt->ProcessEvents();
  }
  if (args.ocioso) {
    // The window as the operator leaves it: eleven seconds to settle (the text caret blinks ten
    // seconds after the window comes up, as after the operator's last key), then the seconds
    // measured.
    auto espera = [](double segundos) {
      QEventLoop bucle;
      QTimer::singleShot(static_cast<int>(segundos * 1000), &bucle, &QEventLoop::quit);
      bucle.exec();
    };
    espera(11);
    const double proceso0 = SegundosProceso(), reloj0 = ahora->Now();
    espera(barridos);
    const double proceso = SegundosProceso() - proceso0, real = ahora->Now() - reloj0;
    std::printf("idle main window: processor %.3f s over %.1f s\n", proceso, real);
    std::printf("cpu share of a core: %.3f %%\n", real > 0 ? 100 * proceso / real : 0);
    corvane::forms::ResetForms();
    qt.reset();
    return 0;
  }

  // The processor and chamber time at the start of each sweep, as the status box names it.
  std::vector<double> proceso, camara;
  std::string vesk;
  auto anota = [&](const std::string& s) {
    vesk = s;
    const int b = BarridoDe(s);
    if (b == static_cast<int>(proceso.size()) + 1) {
      proceso.push_back(SegundosProceso());
      camara.push_back(ahora->Now());
    }
  };
  if (relojReal) {
    // The main window's status box, and each sweep noted as it names it.
    VistaPrincipal.textoVesk = [&anota, muestra = VistaPrincipal.textoVesk](const std::string& s) {
      muestra(s);
      anota(s);
    };
  } else {
    VistaPrincipal.textoVesk = anota;
  }
  int cajas = 0;
  corvane::forms::SetMessageBoxHandler([&cajas](const corvane::forms::MessageBoxRequest& r) {
    ++cajas;
    std::fprintf(stderr, "box: %s | %s\n", r.title.c_str(), r.prompt.c_str());
    return corvane::forms::vbOK;
  });
  if (!CargaControladores("C:\\CORVANE\\CONTROLADORES.CNT")) return 1;
  std::int32_t estado = -1;
  AbreBusCAN(estado);

  const double inicioProceso = SegundosProceso();
  const double inicioReloj = ahora->Now();
  if (relojReal) {
    // RUN ACQUISITION on the definition made current, as the operator presses it.
    FicheroProcesoActual = med;
    if (!AnalizaFicheroAdquisicion(med) || !LeeFicheroAdquisicion(med)) return 1;
    static_cast<QAbstractButton*>(corvane::forms::qt::Widget(*qt, principal->cmdExeAdq))->click();
  } else {
    EjecutaAdquisicion();
  }
  const double fin = SegundosProceso();
  proceso.push_back(fin);
  camara.push_back(ahora->Now());

  // A sweep's time: from the start of its step to the start of the next (the last: to the end of
  // the run, its pair's writing and homing included, so it is left out of the means).
  std::vector<double> cpu, chamber;
  for (std::size_t i = 0; i + 1 < proceso.size(); ++i) {
    cpu.push_back(proceso[i + 1] - proceso[i]);
    chamber.push_back(camara[i + 1] - camara[i]);
  }
  const std::size_t n = cpu.size();
  std::printf("line sweep with the live plot (%s): %zu sweeps of %d points\n", modo.c_str(), n, PuntosBarrido);
  std::printf("status: %s\n", vesk.substr(0, vesk.find('\r')).c_str());
  if (auto* f = corvane::forms::Existing<frmGraficosResultados>())
    std::printf("lines in \"Previous sweeps\" at the end: %zu\n", f->pctGrafica[2].Drawing().size());
  std::printf("sweep  processor s  chamber s  share %%\n");
  for (std::size_t i = 0; i < n; ++i)
    std::printf("%5zu  %11.4f  %9.2f  %7.3f\n", i + 1, cpu[i], chamber[i], chamber[i] > 0 ? 100 * cpu[i] / chamber[i] : 0);
  if (n >= 12) {
    std::printf("processor s a sweep, sweeps 2-11: %.4f\n", Media(cpu, 1, 11));
    std::printf("processor s a sweep, sweeps %zu-%zu: %.4f\n", n - 10, n - 1, Media(cpu, n - 11, n - 1));
    std::printf("chamber s a sweep: %.2f\n", Media(chamber, 1, n - 1));
  }
  const double camaraCorrida = ahora->Now() - inicioReloj;
  std::printf("run: processor %.2f s, chamber %.0f s\n", fin - inicioProceso, camaraCorrida);
  if (relojReal) {
    // Each sweep's share: its processor time against its chamber time.
    for (std::size_t i : {std::size_t{0}, n - 1})
      std::printf("cpu share of sweep %zu: %.2f %%\n", i + 1, chamber[i] > 0 ? 100 * cpu[i] / chamber[i] : 0);
    std::printf("cpu share of chamber time: %.2f %%\n", camaraCorrida > 0 ? 100 * (fin - inicioProceso) / camaraCorrida : 0);
  }
  corvane::forms::SetMessageBoxHandler(nullptr);
  corvane::forms::ResetForms();
  qt.reset();
  headless.reset();
  corvane::UseClock(nullptr);
  return cajas == 0 && vesk.starts_with("FINALIZADO EL PROCESO DE MEDIDA") ? 0 : 1;
}
