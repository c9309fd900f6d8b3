#pragma once
// A range folder for the acquisition's tests: the template configuration in C:\CORVANE, the
// installation file RUN ACQUISITION writes, a definition (.MED) laid out as the definition window
// writes it, the status box captured, every box recorded, the date and time fixed. Samples are
// made as the analyzer sends them (two big-endian doubles) and put into the store as a sweep does.
#include <bit>
#include <complex>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/Configuracion.h"
#include "platform/clock/clock.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "tests/config/registro_cajas.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/texto_med.h"

namespace corvane::test {

inline const std::string kRutaMED = "C:\\CLIENTES\\CLI\\PRO\\ANT\\AB.MED";
inline const std::string kCarpetaDatos = "C:\\CLIENTES\\CLI\\PRO\\ANT";
inline const std::string kRutaLimites = "C:\\CORVANE\\LIMITES.LIM";

// One analyzer sample: the real and the imaginary part as big-endian doubles.
inline std::string Muestra(std::complex<double> v) {
  std::string s;
  for (double parte : {v.real(), v.imag()}) {
    std::uint64_t b = std::bit_cast<std::uint64_t>(parte);
    for (int k = 7; k >= 0; --k) s.push_back(static_cast<char>((b >> (8 * k)) & 0xFF));
  }
  return s;
}

// Values of the simulated antenna: never zero, exact in single precision (so the writer's decoding
// gives them back exactly), different for every point, step, frequency and polarisation.
inline std::complex<double> Valor(int punto, int paso, int f, int pol) {
  return {100.0 * pol + punto + 0.5 * paso + 10.0 * f, -(50.0 * pol + 0.25 * punto + paso + 2.0 * f)};
}

// What a sweep leaves in the store: the samples of one step, frequency and polarisation.
inline void MideBarrido(int paso, int f, int pol, int desfase = 0) {
  for (int p = 1; p <= PuntosBarrido; ++p) {
    int a = 0, b = 0;
    IndicesMuestra(p, paso, a, b);
    MuestrasAdquisicion.Pon(a, b, f, pol, Muestra(Valor(p, paso, f + desfase, pol)));
  }
}

class RangoAdquisicion {
 public:
  RangoAdquisicion() {
    CarpetaPrograma = "C:\\CORVANE";
    paths::MkDir("C:\\CORVANE");
    InstalaConfiguracion("C:\\CORVANE", "C:\\CALIBRACIONES", "C:\\CLIENTES");
    // A spherical range that turns its roll axis too: the axis a probe calibration sweeps its
    // conical cut on, which the definition window offers only when a system other than the
    // compact range uses it (RUN checks the axes as the window offers them).
    const std::string equipos = "C:\\CORVANE\\EQUIPOS.EQU";
    std::string e = paths::ReadAll(equipos);
    e.replace(e.find("ESFERICO      S             N"), 29, "ESFERICO      S             S");
    paths::WriteAll(equipos, e);
    DirectorioInstalacion = "C:\\CORVANE\\VESK.QUI";
    CreaRutaCompleta(kCarpetaDatos);
    VistaPrincipal.textoVesk = [this](const std::string& s) { vesk = s; };
    std::tm t{};
    t.tm_year = 2006 - 1900;
    t.tm_mon = 3;
    t.tm_mday = 24;
    t.tm_hour = 10;
    t.tm_min = 11;
    t.tm_sec = 12;
    FixDateTime(t);
    EscribeInstalacion();
    TerminaAdquisicion();
    AdquisicionAbortada = false;
    Polarizacion = corvane::acqdef::ClasePolarizacion::Ninguna;
  }
  ~RangoAdquisicion() {
    VistaPrincipal = SalidaPrincipal{};
    FixDateTime(std::nullopt);
    TerminaAdquisicion();
    MuestrasAdquisicion.Libera();
  }

  // VESK.FID as RUN ACQUISITION writes it.
  void EscribeInstalacion(const std::string& med = kRutaMED) {
    std::string t;
    for (auto [clave, valor] : std::vector<std::pair<std::string, std::string>>{
             {"EQUIPOS", "C:\\CORVANE\\EQUIPOS.EQU"},
             {"DIRECTOR", "C:\\CORVANE\\DIRECTOR.DIR"},
             {"LIMITES", "C:\\CORVANE\\LIMITES.LIM"},
             {"CONTROLADORES", "C:\\CORVANE\\CONTROLADORES.CNT"},
             {"EXE", "C:\\CORVANE\\EXE"},
             {"VESK", med}})
      t += text::Zoned({clave, valor}) + "\r\n";
    paths::WriteAll(DirectorioInstalacion + "\\VESK.FID", t + "FIN\r\n");
  }
  void PonDefinicion(const Definicion& d) { paths::WriteAll(kRutaMED, TextoMED(d)); }
  bool Carga(const Definicion& d) {
    PonDefinicion(d);
    return CargaConfiguracionAdquisicion();
  }

  TempRange rango;
  RegistroCajas cajas;
  std::string vesk;
};

inline std::string Lee(const std::string& ruta) { return paths::ReadAll(ruta); }

}  // namespace corvane::test
