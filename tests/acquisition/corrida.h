#pragma once
// Whole acquisitions on the simulated range for the tests: the range folder with its
// configuration, the instruments of a case in the limits file and on the buses, the definition,
// and every sample of a binary against the simulated antenna's own formula at the positions the
// definition gives.
#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/ProcContr.h"
#include "platform/forms/forms.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "sim/antenna.h"
#include "tests/acquisition/instrumentos.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/positioner/ejes_config.h"

namespace corvane::test {

using sim::SlotPositions;

// One run: the range, the definition, and where the polarisation axis stands for the sweeps of
// each function given the step-axis position.
struct Caso {
  const char* nombre;
  sim::Range::AnalyzerModel analizador;
  const char* modelo;      // ANALIZADOR of the limits file
  const char* posicionador;  // POSICIONADOR of the limits file
  Definicion definicion;
  int ejeSalto;             // slot of the step axis
  std::vector<double (*)(double)> polarizador;  // POL of function 1 (and 2) for a step position
};

inline double Cero(double) { return 0; }
inline double Noventa(double) { return 90; }
inline double DosSetenta(double) { return 270; }
inline double Copolar(double paso) { return paso == 0 ? 0 : 360 - paso; }
inline double Contrapolar(double paso) { return paso == 0 ? 270 : 270 - paso; }

inline std::vector<double> Valores(const std::string& inicio, const std::string& fin, const std::string& incremento) {
  std::vector<double> v;
  const double paso = text::Val(incremento);
  if (paso == 0) return {text::Val(inicio)};
  for (double x = text::Val(inicio); x <= text::Val(fin) + 1e-9; x += paso) v.push_back(x);
  return v;
}

inline std::complex<double> Doble(const std::string& bytes, std::size_t at) {
  auto parte = [&](std::size_t k) {
    std::uint64_t b = 0;
    for (int i = 7; i >= 0; --i) b = (b << 8) | static_cast<unsigned char>(bytes[k + static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(b);
  };
  return {parte(at), parte(at + 8)};
}

class CorridaSimulada : public Instrumentos {
 protected:
  // The range's record of boxes (r.cajas, which can judge each box against a file) is built after
  // the instruments took the boxes: every box goes to both records, so that a test that expects
  // none in either fails on one. The answer comes from the range's queue when it holds one, else
  // from the instruments' queue.
  CorridaSimulada() {
    forms::ResetForms();
    forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& q) {
      const bool propia = !r.cajas.respuestas.empty();
      const int respuesta = RecibeCaja(q);
      const int registrada = r.cajas.Recibe(q);
      return propia ? registrada : respuesta;
    });
  }
  ~CorridaSimulada() override {
    forms::ResetForms();
    LimpiaEjes();
  }

  void Reemplaza(const std::string& ruta, const std::string& viejo, const std::string& nuevo) {
    std::string t = paths::ReadAll(ruta);
    std::size_t at = t.find(viejo);
    ASSERT_NE(at, std::string::npos) << viejo;
    t.replace(at, viejo.size(), nuevo);
    paths::WriteAll(ruta, t);
  }

  void Prepara(const Caso& c) {
    const std::string limites = "C:\\CORVANE\\LIMITES.LIM";
    Reemplaza(limites, "ANALIZADOR    PNA", std::string("ANALIZADOR    ") + c.modelo);
    Reemplaza(limites, "POSICIONADOR  LENZE", std::string("POSICIONADOR  ") + c.posicionador);
    // The probe on boresight (the template's linear axes rest at 0), and the axes no sweep or
    // step uses at rest.
    Reemplaza(limites, "N             N             S             N             S             S",
              "N             S             N             N             N             N");
    range_.AddAnalyzer(c.analizador, kAnalizador);
    if (std::string(c.posicionador) == "ORBIT") range_.AddController(sim::Range::ControllerModel::Orbit, kControlador);
    if (std::string(c.posicionador) == "JAR") range_.AddController(sim::Range::ControllerModel::Jar, kControlador);
    if (std::string(c.posicionador) == "LENZE") {
      // The speeds, run-ups and frames of these runs are worked out for drives of 1000 rpm.
      Reemplaza("C:\\CORVANE\\CONTROLADORES.CNT", kVelMaxPlantilla, kVelMaxRapida);
      ASSERT_TRUE(CargaControladores("C:\\CORVANE\\CONTROLADORES.CNT"));
      std::int32_t estado = -1;
      AbreBusCAN(estado);
      ASSERT_EQ(estado, 0);
    }
    r.PonDefinicion(c.definicion);
  }

  // Every sample of frequency f's binary against the antenna.
  void Compara(const Caso& c, const std::string& frecuencia, int funciones) {
    const Definicion& d = c.definicion;
    std::string codigo = text::Format(text::Val(frecuencia) * 1000, "00000");
    const std::string extension = d.tipo == "1" ? ".BIN" : ".BNF";
    const std::string bin = paths::ReadAll(kCarpetaDatos + "\\" + d.prefijo + "_" + codigo + extension);
    const std::vector<double> puntos = Valores(d.barrido[1], d.barrido[2], d.barrido[3]);
    const std::vector<double> pasos = Valores(d.salto[1], d.salto[2], d.salto[3]);
    ASSERT_EQ(bin.size(), static_cast<std::size_t>(funciones) * puntos.size() * pasos.size() * 16) << frecuencia;
    const sim::ApertureAntenna antena;
    int comparadas = 0;
    for (int fn = 0; fn < funciones; ++fn)
      for (std::size_t p = 0; p < puntos.size(); ++p)
        for (std::size_t s = 0; s < pasos.size(); ++s) {
          SlotPositions pos{};
          pos[sim::AZIM] = puntos[p];
          pos[static_cast<std::size_t>(c.ejeSalto)] = pasos[s];
          pos[sim::POL] = c.polarizador[static_cast<std::size_t>(fn)](pasos[s]);
          const std::complex<double> esperada = antena.Sample(pos, text::Val(frecuencia));
          const std::complex<double> leida = Doble(bin, ((fn * puntos.size() + p) * pasos.size() + s) * 16);
          EXPECT_NEAR(leida.real(), esperada.real(), 1e-6) << frecuencia << " function " << fn + 1 << " azimuth "
                                                           << puntos[p] << " step " << pasos[s];
          EXPECT_NEAR(leida.imag(), esperada.imag(), 1e-6) << frecuencia << " function " << fn + 1 << " azimuth "
                                                           << puntos[p] << " step " << pasos[s];
          ++comparadas;
        }
    EXPECT_GT(comparadas, 0);
  }

  RangoAdquisicion r;
};

// The main window's STOP, as far as the run and the instruments see it: the positioner halted, the
// stop flag raised.
inline void PulsaStop() {
  acquisition::ControladorDeLaCorrida().Para();
  ParadaSolicitada = true;
}

inline Caso LineasLenze() {
  Definicion d;
  d.frecuencias = {"10", "12"};
  d.salto = {"ELEV", "-2", "2", "2", "50"};
  // 51 azimuth points: a single-frequency sweep on the 8510 is one of its trace lengths.
  d.barrido = {"AZIM", "-25", "25", "1", "50", "1", "C"};
  return {"CLB H/V, 8510, LENZE", sim::Range::AnalyzerModel::Hp8510, "8510", "LENZE", d, sim::ELEV, {Cero, Noventa}};
}

inline Caso CruzadaOrbit() {
  Definicion d;
  d.polarizacion = "C/X";
  d.modo = "MF";
  d.frecuencias = {"10", "11", "12"};
  d.salto = {"ROLL", "0", "90", "90", "50"};
  d.barrido = {"AZIM", "-10", "10", "2", "50", "50", "C"};
  return {"CLB C/X MF, PNA, ORBIT", sim::Range::AnalyzerModel::Pna, "PNA", "ORBIT", d, sim::ROLL, {Copolar, Contrapolar}};
}

inline Caso EsfericaJar() {
  Definicion d;
  d.tipo = "3";
  d.polarizacion = "V";
  d.frecuencias = {"10"};
  d.salto = {"ELEV", "0", "10", "5", "50"};
  d.barrido = {"AZIM", "-20", "20", "2", "50", "50", "C"};
  // Steps of 5 degrees allow 36 modes; a radius of 10 cm needs 31 at 10 GHz.
  d.radio = "10";
  return {"CPEE V, ZVA, JAR", sim::Range::AnalyzerModel::Zva, "ZVA", "JAR", d, sim::ELEV, {Noventa}};
}

}  // namespace corvane::test
