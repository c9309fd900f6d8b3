#pragma once
// A whole small acquisition on the simulated range, from the installation file to the files on
// disc, with the replies of one instrument spoiled as the input says. The simulated instruments
// answer as the real ones do; between them and the program sits a bus that lets their replies
// through until the input's script says to spoil one:
//
//   the script: records [skip][action][arguments...], read as they are needed; `skip` replies of
//   the watched instrument go through untouched (a value from 200 on skips (value - 199) * 200),
//   then the next one is spoiled by `action`. A script that has run out lets everything through.
//
//   GPIB reads (action modulo 5): 0 time-out, 1 bus error, 2 cut to [n] bytes, 3 byte [at] set to
//   [value], 4 replaced by the [n] bytes that follow in the script.
//   GPIB serial polls (action modulo 3): 0 time-out, 1 bus error, 2 status byte [value].
//   CAN frames read (action modulo 6): 0 lost, 1 data byte [at] set to [value], 2 length [n],
//   3 identifier's low byte [value], 4 replaced by a frame from the script (identifier 2 bytes,
//   length, 8 data bytes), 5 no frame and the adapter's status [value] as the read's result.
//   CAN status reads: the status word's low byte [value] (action ignored).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskBarrido.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "sim/can_bus.h"
#include "sim/gpib_bus.h"
#include "sim/range.h"
#include "tests/fuzz/anfitrion.h"
#include "tests/fuzz/arena.h"
#include "tests/fuzz/rango.h"
#include "tests/positioner/ejes_config.h"
#include "tests/support/estado_run.h"

namespace corvane::fuzz {

inline constexpr int kDireccionAnalizador = 16;
inline constexpr int kDireccionControlador = 4;

class Guion {
 public:
  explicit Guion(std::string_view bytes) : bytes_(bytes) {}
  // True when the next watched reply is to be spoiled (the record's action is then Accion()).
  bool Estropea() {
    if (!activo_) {
      if (pos_ >= bytes_.size()) return false;
      const int b = Byte();
      pendientes_ = b < 200 ? b : (b - 199) * 200;
      activo_ = true;
    }
    if (pendientes_ > 0) {
      --pendientes_;
      return false;
    }
    activo_ = false;
    return true;
  }
  int Byte() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : 0; }
  std::string_view Bytes(std::size_t n) {
    n = std::min(n, bytes_.size() - pos_);
    const std::string_view b = bytes_.substr(pos_, n);
    pos_ += n;
    return b;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int pendientes_ = 0;
  bool activo_ = false;
};

// The GPIB between the program and the simulated bus; the replies of the device at `direccion`
// are spoiled as the script says.
class GpibEstropeada : public gpib::Backend {
 public:
  GpibEstropeada(sim::GpibBusSim& bus, int direccion, Guion& guion) : bus_(bus), direccion_(direccion), guion_(guion) {}
  int Dev(int b, int p, int s, int t, int eot, int eos, gpib::Result& r) override {
    const int ud = bus_.Dev(b, p, s, t, eot, eos, r);
    if (ud >= 0) direcciones_[ud] = p;
    return ud;
  }
  void Clear(int ud, gpib::Result& r) override { bus_.Clear(ud, r); }
  void Online(int ud, int v, gpib::Result& r) override { bus_.Online(ud, v, r); }
  void Write(int ud, std::string_view d, gpib::Result& r) override { bus_.Write(ud, d, r); }
  void Read(int ud, char* buf, long cnt, gpib::Result& r) override {
    bus_.Read(ud, buf, cnt, r);
    if (!Vigilado(ud) || !guion_.Estropea()) return;
    switch (guion_.Byte() % 5) {
      case 0: return TiempoAgotado(r);
      case 1: return ErrorBus(r);
      case 2: r.cnt = std::min<long>(r.cnt, guion_.Byte()); return;
      case 3: {
        const int at = guion_.Byte();
        const int valor = guion_.Byte();
        if (r.cnt > 0) buf[at % r.cnt] = static_cast<char>(valor);
        return;
      }
      default: {
        const std::string_view nueva = guion_.Bytes(static_cast<std::size_t>(guion_.Byte()));
        r.cnt = std::min<long>(cnt, static_cast<long>(nueva.size()));
        std::copy_n(nueva.data(), r.cnt, buf);
        r.sta = gpib::kEnd | gpib::kCmpl;
        return;
      }
    }
  }
  void SerialPoll(int ud, int& spr, gpib::Result& r) override {
    // A serial poll takes about a millisecond on a real bus; the simulated bus answers at once,
    // and the waits that poll would spend most of a run polling.
    TheClock().Sleep(0.001);
    bus_.SerialPoll(ud, spr, r);
    if (!Vigilado(ud) || !guion_.Estropea()) return;
    switch (guion_.Byte() % 3) {
      case 0: return TiempoAgotado(r);
      case 1: return ErrorBus(r);
      default: spr = guion_.Byte(); r.sta = gpib::kCmpl; return;
    }
  }

 private:
  bool Vigilado(int ud) const {
    auto it = direcciones_.find(ud);
    return it != direcciones_.end() && it->second == direccion_;
  }
  // A device that does not answer: the call waits out its 10 s time-out.
  static void TiempoAgotado(gpib::Result& r) {
    TheClock().Sleep(10);
    r = gpib::Result{gpib::kErr | gpib::kTimo | gpib::kCmpl, gpib::EABO, 0};
  }
  static void ErrorBus(gpib::Result& r) { r = gpib::Result{gpib::kErr | gpib::kCmpl, gpib::EBUS, 0}; }

  sim::GpibBusSim& bus_;
  int direccion_;
  Guion& guion_;
  std::map<int, int> direcciones_;
};

// The CAN adapter between the program and the simulated drives; every frame read and every status
// read is a reply the script may spoil.
class CanEstropeada : public can::Backend {
 public:
  CanEstropeada(sim::SimCanBus& bus, Guion& guion) : bus_(bus), guion_(guion) {}
  std::uint32_t Init(std::uint16_t b, int t) override { return bus_.Init(b, t); }
  std::uint32_t Write(const can::CanMsg& m) override { return bus_.Write(m); }
  std::uint32_t Read(can::CanMsg& m) override {
    const std::uint32_t r = bus_.Read(m);
    if (r != 0 || !guion_.Estropea()) return r;
    switch (guion_.Byte() % 6) {
      case 0: return can::kQRcvEmpty;
      case 1: {
        const int at = guion_.Byte();
        m.DATA[at % 8] = static_cast<std::uint8_t>(guion_.Byte());
        return 0;
      }
      case 2: m.LEN = static_cast<std::uint8_t>(guion_.Byte()); return 0;
      case 3: m.ID = (m.ID & ~0xFFu) | static_cast<std::uint32_t>(guion_.Byte()); return 0;
      case 4: {
        const int alto = guion_.Byte();
        m.ID = static_cast<std::uint32_t>((alto << 8 | guion_.Byte()) & 0x7FF);
        m.LEN = static_cast<std::uint8_t>(guion_.Byte());
        for (std::uint8_t& d : m.DATA) d = static_cast<std::uint8_t>(guion_.Byte());
        return 0;
      }
      default: return static_cast<std::uint32_t>(guion_.Byte());
    }
  }
  std::uint32_t Status() override {
    const std::uint32_t s = bus_.Status();
    if (!guion_.Estropea()) return s;
    guion_.Byte();
    return static_cast<std::uint32_t>(guion_.Byte());
  }
  std::uint32_t Close() override { return bus_.Close(); }

 private:
  sim::SimCanBus& bus_;
  Guion& guion_;
};

// The run's choices, from the input's first byte.
struct Montaje {
  sim::Range::AnalyzerModel analizador;
  const char* modelo;        // ANALIZADOR of the limits file
  const char* posicionador;  // POSICIONADOR of the limits file
  bool multifrecuencia;
};

// The template's text with `viejo` replaced. A template that no longer holds it stops the harness:
// a replacement that did nothing would leave every run set up otherwise than it says.
inline std::string Reemplaza(std::string t, const std::string& viejo, const std::string& nuevo) {
  const std::size_t at = t.find(viejo);
  if (at == std::string::npos) {
    std::fprintf(stderr, "the template's limits file has no \"%s\"\n", viejo.c_str());
    std::abort();
  }
  t.replace(at, viejo.size(), nuevo);
  return t;
}

// The run state as a program that has just started holds it.
inline void LimpiaEstadoRun() {
  test::LimpiaEstadoRun();
  test::LimpiaEjes();
  Polarizacion = corvane::acqdef::ClasePolarizacion::Ninguna;
  TrazaBarrido.clear();
  MuestrasAdquisicion.Libera();
  TerminaAdquisicion();
}

// The four analyzers; the harness picks the positioner and the frequency mode.
inline const Montaje kAnalizadores[] = {{sim::Range::AnalyzerModel::Hp8510, "8510", "LENZE", false},
                                        {sim::Range::AnalyzerModel::Hp8530, "8530", "LENZE", false},
                                        {sim::Range::AnalyzerModel::Zva, "ZVA", "LENZE", false},
                                        {sim::Range::AnalyzerModel::Pna, "PNA", "LENZE", false}};

// The definition: a far-field line measurement, polarisation H, 10 and 12 GHz, steps ELEV 0 and 2,
// sweep AZIM -1 to 1 by 1 (3 points) at the sweep speed given. The drives need a slow sweep for
// their run-up distance; a controller sweeping that slowly takes most of its first sweep's time
// to reach 359 degrees forward from its rest point, so the controllers sweep at 50 %.
inline std::string DefinicionCorrida(bool multifrecuencia, std::string_view velocidadBarrido) {
  auto linea = [](std::initializer_list<std::string_view> campos) { return text::Zoned(campos) + "\r\n"; };
  return linea({"FECHA", "24/04/2006", "10:11:12"}) + linea({"OPERADOR", "ana"}) + linea({"CLASIF", "NC"}) +
         linea({"DESCRIPCION", "respuestas"}) + linea({"DIRECTORIO", "CLI\\PRO\\ANT"}) + linea({"FICHDATOS", "AB"}) +
         linea({"LIMITES", "C:\\CORVANE\\LIMITES.LIM"}) + linea({"SONDA", "D", "H", ""}) +
         linea({"MODO", multifrecuencia ? "MF" : "CW"}) + linea({"NO_FREC", " 2 "}) + linea({"", "10.000"}) +
         linea({"", "12.000"}) + linea({"POTENCIA", "0.00"}) + linea({"NO_PROM", "100"}) +
         linea({"TIPO_MEDIDA", " 1 "}) + "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS\r\n" +
         linea({"SALTO", "ELEV", "0.00", "2.00", "2.00", "50.00"}) +
         linea({"BARRIDO", "AZIM", "-1.00", "1.00", "1.00", "50.00", velocidadBarrido, "C"}) + "FIN\r\n";
}

// One run: the range laid out, the instruments on the buses behind the spoiling bus, RUN
// ACQUISITION's installation file, the run, and everything put back.
inline void Corrida(Rango& rango, const Montaje& m, std::string_view guion, bool vigilaCan, int direccionVigilada) {
  Anfitrion host;
  LimpiaEstadoRun();
  std::string limites = Plantilla("LIMITES.LIM");
  limites = Reemplaza(limites, "ANALIZADOR    PNA", std::string("ANALIZADOR    ") + m.modelo);
  limites = Reemplaza(limites, "POSICIONADOR  LENZE", std::string("POSICIONADOR  ") + m.posicionador);
  // Only ROLL limited: a GPIB controller takes limits of five digits, not the linear axes' 10000.00.
  limites = Reemplaza(limites, "N             N             S             N             S             S",
                      "N             S             N             N             N             N");
  rango.Restaura(limites);
  CreaRutaCompleta("C:\\CLIENTES\\CLI\\PRO\\ANT");
  const bool drives = std::string_view(m.posicionador) == "LENZE";
  paths::WriteAll(kDefinicion, DefinicionCorrida(m.multifrecuencia, drives ? "5.00" : "50.00"));
  rango.EscribeInstalacion();
  // RUN ACQUISITION runs the current definition; a run refused for its speed opens it again.
  FicheroProcesoActual = kDefinicion;

  Guion script(guion);
  Guion nada("");
  {
    sim::Range range;
    range.AddAnalyzer(m.analizador, kDireccionAnalizador);
    const std::string posicionador = m.posicionador;
    if (posicionador == "ORBIT") range.AddController(sim::Range::ControllerModel::Orbit, kDireccionControlador);
    if (posicionador == "JAR") range.AddController(sim::Range::ControllerModel::Jar, kDireccionControlador);
    gpib::UseBackend(std::make_unique<GpibEstropeada>(range.Gpib(), vigilaCan ? -1 : direccionVigilada, script));
    can::UseBackend(std::make_unique<CanEstropeada>(range.Can(), vigilaCan ? script : nada));
    std::string vesk;
    VistaPrincipal.textoVesk = [&vesk](const std::string& s) { vesk = s; };
    DireccionAnalizador = kDireccionAnalizador;
    DireccionControlador = kDireccionControlador;
    DireccionFuente = corvane::text::NumeroFormateado(19);
    if (posicionador == "LENZE") {
      std::int32_t estado = -1;
      AbreBusCAN(estado);
    }
    EjecutaAdquisicion();
    if (Informe()) std::fprintf(stderr, "STATUS BOX: %s\n", vesk.c_str());
    CierraBusCAN();
    forms::ResetForms();
    can::UseBackend(nullptr);
    gpib::UseBackend(nullptr);
  }
  LimpiaEstadoRun();
}

}  // namespace corvane::fuzz
