// What the positioner takes of a run's moves, at and just beyond each bound the rules of the moves
// hold (acqdef::RevisionRango: the controllers' argument fields, the limits of a limited axis, the
// speeds, the axes in use, C/X on a stepped polarisation axis). The table is generated from what
// the rules are declared by (the fields of config::CampoDe and the values config::ValoresDe gives
// them, the limits files' values), each case a small definition on the simulated range with the
// positioner of its case:
//  - at the bound the definition passes every rule, and the run measures it to its end: a pair on
//    disc, every sample the antenna's at its place, every command the instruments got taken;
//  - just beyond, the definition fails that rule first, and RUN refuses it with the rule's box
//    before anything reaches an instrument and before any file is written.
// The definition window's OK and Load's OK give the same box (the rule table, reglas_test).
//
// Beside them, the runs the mended moves make possible: a sweep that starts at its axis's limit
// (its pre-position and run-up kept within the travel), a sweep of a whole turn on each positioner,
// a stepped polarisation axis that measures each function at its own angle, a sweep at the
// least speed each positioner takes, which the run waits for as long as it takes, the 8530 swept
// along a linear axis, and C/X on each step axis, the polarisation turned against a roll only.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ReglasVesk.h"
#include "acqdef/VeredictoDefinicion.h"
#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskBarrido.h"
#include "config/ModelosPosicionador.h"
#include "config/ProcContr.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "tests/acquisition/corrida.h"

namespace corvane::test {
namespace {

const std::string kEquipos = "C:\\CORVANE\\EQUIPOS.EQU";
const std::string kControladores = "C:\\CORVANE\\CONTROLADORES.CNT";

// A change of the range's configuration files, typed.
struct Configuracion {
  std::function<void(config::ValoresLimites&)> limites;
  std::function<void(config::ValoresEquipos&)> equipos;
};

struct CasoMovimiento {
  std::string nombre;
  std::string posicionador;  // POSICIONADOR of the limits file: LENZE, ORBIT or JAR
  Configuracion configuracion;
  Definicion definicion;
  std::string regla;  // the rule whose bound the case stands at, or just beyond
  bool rota = false;  // just beyond: the rule refuses it
  int ejeSalto = sim::ELEV;  // slot of the step axis, and the sweep axis's, for the samples
  int ejeBarrido = sim::AZIM;
  std::vector<double (*)(double)> polarizador = {Cero};  // POL of each function for a step position
  std::vector<std::pair<int, double>> fijos = {};  // where axes the homing moved stand meanwhile
  // The drives of the template (10 rpm), at the sweep speed the definition gives, and the virtual
  // seconds the run then takes at least: its slow sweep.
  bool drivesPlantilla = false;
  double segundos = 0;
  // The analyzer of the limits file and on the bus.
  config::Analizador analizador = config::Analizador::PNA;
};

// The value a bound allows at most, kept to the hundredth a definition holds.
double CentesimaAbajo(double v) { return std::floor(v * 100 + 1e-9) / 100; }
std::string Texto(double v) { return acqdef::TextoCentesimas(v); }

// A small definition: one frequency, H, two steps of ELEV, three points of AZIM.
Definicion Pequena() {
  Definicion d;
  d.polarizacion = "H";
  d.frecuencias = {"10"};
  d.salto = {"ELEV", "0", "10", "10", "50"};
  d.barrido = {"AZIM", "-10", "10", "10", "50", "50", "C"};
  return d;
}

// A sweep of 20 degrees of AZIM at the sweep speed `velocidad` (%), the run stepping nothing: AZIM
// limited, so that it is taken to the sweep's start at its positioning speed before it sweeps.
Definicion BarridoLento(const std::string& velocidad) {
  Definicion d = Pequena();
  d.salto = {"ELEV", "0", "0", "1", "50"};
  d.barrido = {"AZIM", "-10", "10", "10", "50", velocidad, "C"};
  return d;
}

// Every slot at rest unlimited but the ones a case limits: the probe on boresight.
// Every slot at full speed for the homing: a controller takes a linear axis 5 cm a second.
// The linear axes' limits within what a JAR sets up for a plane or a cylinder (their forward limit
// goes to it even when they are not limited).
void SinLimites(config::ValoresLimites& l) {
  l.limitar.fill(config::Respuesta::No);
  l.velMax.fill(text::NumeroDe("100"));
  for (std::size_t s : {4u, 5u}) l.limIda[s] = text::NumeroDe("999.99");
}

// ---- The table

std::vector<CasoMovimiento> Casos() {
  using config::OrdenControlador;
  std::vector<CasoMovimiento> casos;
  auto par = [&casos](CasoMovimiento c, const std::function<void(CasoMovimiento&)>& rompe) {
    casos.push_back(c);
    c.nombre += ", just beyond";
    c.rota = true;
    rompe(c);
    casos.push_back(c);
  };

  // 1. The controllers' fields, on each controller.
  for (const char* controlador : {"ORBIT", "JAR"}) {
    const std::string k = std::string(controlador) + ": ";
    // A position: the steps of a cylinder's linear axis.
    const double posicion = CentesimaAbajo(config::ValoresDe(OrdenControlador::Posicion).maximo);
    {
      CasoMovimiento c{k + "a step of EJEY at the most a position takes", controlador, {}, Pequena(),
                       "every controller argument within its field"};
      c.configuracion.limites = SinLimites;
      c.definicion.tipo = "5";
      c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION";
      c.definicion.salto = {"EJEY", Texto(posicion - 1), Texto(posicion), "1", "99.99"};
      c.ejeSalto = sim::EJEY;
      par(c, [posicion](CasoMovimiento& r) {
        r.definicion.salto = {"EJEY", Texto(posicion - 0.99), Texto(posicion + 0.01), "1", "99.99"};
      });
    }
    // A sweep's end: a plane's linear sweep.
    {
      CasoMovimiento c{k + "a sweep of EJEX to the most a sweep end takes", controlador, {}, Pequena(),
                       "every controller argument within its field"};
      const double fin = CentesimaAbajo(config::ValoresDe(OrdenControlador::FinBarrido).maximo);
      c.configuracion.limites = SinLimites;
      c.definicion.tipo = "6";
      c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION";
      c.definicion.salto = {"EJEY", "0", "1", "1", "50"};
      c.definicion.barrido = {"EJEX", Texto(fin - 2), Texto(fin), "1", "99.99", "99.99", "C"};
      c.ejeSalto = sim::EJEY;
      c.ejeBarrido = sim::EJEX;
      par(c, [fin](CasoMovimiento& r) {
        r.definicion.barrido = {"EJEX", Texto(fin - 1.99), Texto(fin + 0.01), "1", "99.99", "99.99", "C"};
      });
    }
    // An increment: a linear one to the hundredth below the most, a rotary one that divides the turn
    // (the largest below the most, and the smallest above it: 120 degrees).
    const double incremento = CentesimaAbajo(config::ValoresDe(OrdenControlador::Incremento).maximo);
    {
      CasoMovimiento c{k + "a linear sweep increment at the most", controlador, {}, Pequena(),
                       "every controller argument within its field"};
      c.configuracion.limites = SinLimites;
      c.definicion.tipo = "6";
      c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION";
      c.definicion.salto = {"EJEY", "0", "1", "1", "50"};
      c.definicion.barrido = {"EJEX", "0", Texto(incremento), Texto(incremento), "50", "50", "C"};
      c.ejeSalto = sim::EJEY;
      c.ejeBarrido = sim::EJEX;
      par(c, [incremento](CasoMovimiento& r) {
        r.definicion.barrido = {"EJEX", "0", Texto(incremento + 0.01), Texto(incremento + 0.01), "50", "50", "C"};
      });
    }
    {
      double debajo = 0, encima = 360;
      for (int c = 1; c <= 36000; ++c)
        if (36000 % c == 0) {
          if (c / 100.0 <= incremento) debajo = c / 100.0;
          else encima = std::min(encima, c / 100.0);
        }
      CasoMovimiento c{k + "a rotary sweep increment that divides the turn, at the most", controlador, {}, Pequena(),
                       "every controller argument within its field"};
      c.configuracion.limites = SinLimites;
      c.definicion.barrido = {"AZIM", Texto(-debajo), Texto(debajo), Texto(debajo), "50", "50", "C"};
      par(c, [encima](CasoMovimiento& r) {
        r.definicion.barrido = {"AZIM", Texto(-encima), Texto(encima), Texto(encima), "50", "50", "C"};
      });
    }
    // A speed: a sweep of 20 degrees at the least speed the field takes, a tenth of a percent of
    // the 6 degrees a second the simulated axes run at 100 %, takes 3333 s, more than a sweep was
    // given before it was started again (1200 s, four times).
    {
      const double v = config::ValoresDe(OrdenControlador::Velocidad).minimo;
      CasoMovimiento c{k + "a sweep of 20 degrees at the least speed a field takes", controlador, {}, BarridoLento(Texto(v)),
                       "every controller argument within its field"};
      c.configuracion.limites = [](config::ValoresLimites& l) {
        SinLimites(l);
        l.limitar[0] = config::Respuesta::Si;
        l.limIda[0] = text::NumeroDe("180.00");
        l.limRet[0] = text::NumeroDe("-180.00");
      };
      c.segundos = 20 / (6 * v / 100);
      par(c, [v](CasoMovimiento& r) { r.definicion.barrido[5] = Texto(v - 0.01); });
    }
    // A limit in the set-up of the axes: a JAR sets up a plane's linear axes with their limits.
    if (std::string(controlador) == "JAR") {
      const double limite = CentesimaAbajo(config::ValoresDe(OrdenControlador::LimiteIda).maximo);
      CasoMovimiento c{k + "a plane's limit of EJEX at the most a forward limit takes", controlador, {}, Pequena(),
                       "every controller argument within its field"};
      c.configuracion.limites = [limite](config::ValoresLimites& l) {
        SinLimites(l);
        for (std::size_t s : {4u, 5u}) l.limIda[s] = text::NumeroDe(Texto(limite));
      };
      c.definicion.tipo = "6";
      c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION";
      c.definicion.salto = {"EJEY", "0", "1", "1", "50"};
      c.definicion.barrido = {"EJEX", "0", "2", "1", "50", "50", "C"};
      c.ejeSalto = sim::EJEY;
      c.ejeBarrido = sim::EJEX;
      par(c, [limite](CasoMovimiento& r) {
        r.configuracion.limites = [limite](config::ValoresLimites& l) {
          SinLimites(l);
          l.limIda[4] = text::NumeroDe(Texto(limite + 0.01));
          l.limIda[5] = text::NumeroDe(Texto(limite));
        };
      });
    }
  }

  // 2. The limits of a limited axis, on the drives and on a controller.
  for (const char* posicionador : {"LENZE", "JAR"}) {
    const std::string k = std::string(posicionador) + ": ";
    // The homing takes a limited EJEY to its rest point.
    {
      CasoMovimiento c{k + "the rest point of a limited EJEY at its forward limit", posicionador, {}, Pequena(),
                       "every position of a limited axis within its limits"};
      c.configuracion.limites = [](config::ValoresLimites& l) {
        SinLimites(l);
        l.limitar[5] = config::Respuesta::Si;
        l.limIda[5] = text::NumeroDe("50.00");
        l.limRet[5] = text::NumeroDe("0.00");
        l.ptoReposo[5] = text::NumeroDe("50.00");
      };
      c.fijos = {{sim::EJEY, 50}};
      par(c, [](CasoMovimiento& r) {
        auto antes = r.configuracion.limites;
        r.configuracion.limites = [antes](config::ValoresLimites& l) {
          antes(l);
          l.ptoReposo[5] = text::NumeroDe("50.01");
        };
      });
    }
    // V turns a limited POL to 90.
    {
      CasoMovimiento c{k + "V on a POL limited to 90", posicionador, {}, Pequena(),
                       "every position of a limited axis within its limits"};
      c.definicion.polarizacion = "V";
      c.polarizador = {Noventa};
      c.configuracion.limites = [](config::ValoresLimites& l) {
        SinLimites(l);
        l.limitar[3] = config::Respuesta::Si;
        l.limIda[3] = text::NumeroDe("90.00");
        l.limRet[3] = text::NumeroDe("-90.00");
      };
      par(c, [](CasoMovimiento& r) {
        r.configuracion.limites = [](config::ValoresLimites& l) {
          SinLimites(l);
          l.limitar[3] = config::Respuesta::Si;
          l.limIda[3] = text::NumeroDe("89.99");
          l.limRet[3] = text::NumeroDe("-90.00");
        };
      });
    }
  }
  // The homing of a cylinder leaves a limited ELEV, which it neither steps nor sweeps, at its rest
  // point, not in the middle of the steps of EJEY.
  {
    CasoMovimiento c{"LENZE: a limited ELEV at rest at its limit through a cylinder's steps", "LENZE", {}, Pequena(),
                     "every position of a limited axis within its limits"};
    c.configuracion.limites = [](config::ValoresLimites& l) {
      SinLimites(l);
      l.limitar[2] = config::Respuesta::Si;
      l.ptoReposo[2] = text::NumeroDe("90.00");
    };
    c.definicion.tipo = "5";
    c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION";
    // Steps of 30 cm allow 12 modes, what a radius of 1 cm needs at 10 GHz.
    c.definicion.salto = {"EJEY", "0", "180", "30", "50"};
    c.definicion.radio = "1";
    c.ejeSalto = sim::EJEY;
    c.fijos = {{sim::ELEV, 90}};
    par(c, [](CasoMovimiento& r) {
      auto antes = r.configuracion.limites;
      r.configuracion.limites = [antes](config::ValoresLimites& l) {
        antes(l);
        l.ptoReposo[2] = text::NumeroDe("90.01");
      };
    });
  }
  // A spherical acquisition stepping POL measures V a quarter turn on from each step.
  {
    CasoMovimiento c{"LENZE: H/V on a stepped POL whose V reaches its limit", "LENZE", {}, Pequena(),
                     "every position of a limited axis within its limits"};
    c.definicion.tipo = "3";
    c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL";
    c.definicion.polarizacion = "H/V";
    // Steps of 15 degrees allow 12 modes, what a radius of 1 cm needs at 10 GHz.
    c.definicion.salto = {"POL", "0", "90", "15", "50"};
    c.definicion.radio = "1";
    c.ejeSalto = sim::POL;
    c.polarizador = {[](double p) { return p; }, [](double p) { return p + 90; }};
    c.configuracion.limites = [](config::ValoresLimites& l) {
      SinLimites(l);
      l.limitar[3] = config::Respuesta::Si;
      l.limIda[3] = text::NumeroDe("180.00");
      l.limRet[3] = text::NumeroDe("-90.00");
    };
    par(c, [](CasoMovimiento& r) {
      r.configuracion.limites = [](config::ValoresLimites& l) {
        SinLimites(l);
        l.limitar[3] = config::Respuesta::Si;
        l.limIda[3] = text::NumeroDe("179.99");
        l.limRet[3] = text::NumeroDe("-90.00");
      };
    });
  }
  // A limited AZIM whose limits leave it the turn from 0 to 360: a sweep that crosses 0 leaves it.
  {
    CasoMovimiento c{"LENZE: a sweep of an AZIM limited to the turn from 0, from its start", "LENZE", {}, Pequena(),
                     "every position of a limited axis within its limits"};
    c.configuracion.limites = [](config::ValoresLimites& l) {
      SinLimites(l);
      l.limitar[0] = config::Respuesta::Si;
      l.limIda[0] = text::NumeroDe("360.00");
      l.limRet[0] = text::NumeroDe("-360.00");
    };
    c.definicion.barrido = {"AZIM", "0", "20", "10", "50", "50", "C"};
    par(c, [](CasoMovimiento& r) { r.definicion.barrido = {"AZIM", "-0.01", "19.99", "10", "50", "50", "C"}; });
  }

  // 3. The speed of the homing.
  {
    CasoMovimiento c{"LENZE: the homing of POL at the least speed", "LENZE", {}, Pequena(), "every move at a speed above 0"};
    c.configuracion.limites = [](config::ValoresLimites& l) {
      SinLimites(l);
      l.velMax[3] = text::NumeroDe("0.01");
    };
    par(c, [](CasoMovimiento& r) {
      r.configuracion.limites = [](config::ValoresLimites& l) {
        SinLimites(l);
        l.velMax[3] = text::NumeroDe("0");
      };
    });
  }

  // The least speed a definition takes on the template's drives of 10 rpm, a hundredth of a percent
  // (0.006 degrees a second): a sweep of 20 degrees takes 3333 s.
  {
    CasoMovimiento c{"LENZE: a sweep of 20 degrees at the least speed, on drives of 10 rpm", "LENZE", {}, BarridoLento("0.01"),
                     "every move at a speed above 0"};
    c.configuracion.limites = SinLimites;
    c.drivesPlantilla = true;
    c.segundos = 20 / (60 * 0.01 / 100);
    casos.push_back(c);
  }

  // 4. The axes in use: a range whose equipment uses no polarisation axis cannot set H.
  {
    CasoMovimiento c{"LENZE: no polarisation axis in the equipment", "LENZE", {}, Pequena(),
                     "every axis the run moves has a controller axis", true};
    c.configuracion.equipos = [](config::ValoresEquipos& e) {
      for (int s = 0; s < 4; ++s) e.ejes[static_cast<std::size_t>(6 * s + 3)] = config::Respuesta::No;
    };
    c.configuracion.limites = [](config::ValoresLimites& l) {
      SinLimites(l);
      l.programador[3] = text::NumeroDe("0");
    };
    casos.push_back(c);
  }

  // 5. C/X on a stepped POL, next to C/X on a stepped ROLL.
  {
    CasoMovimiento c{"LENZE: C/X stepping ROLL", "LENZE", {}, Pequena(), "no C/X while the polarisation axis is the step axis"};
    c.configuracion.limites = SinLimites;
    c.definicion.polarizacion = "C/X";
    c.definicion.salto = {"ROLL", "0", "10", "10", "50"};
    c.ejeSalto = sim::ROLL;
    c.polarizador = {Copolar, Contrapolar};
    par(c, [](CasoMovimiento& r) { r.definicion.salto = {"POL", "0", "10", "10", "50"}; });
  }
  // 6. What the mended moves measure: a sweep from its axis's limit (a plane from EJEX 0
  // and line sweep from ELEV -90), its pre-position and run-up kept within the travel; a sweep of a
  // whole turn, the commonest far-field cut, on every positioner.
  {
    CasoMovimiento c{"LENZE: a plane swept on EJEX from its lower limit 0", "LENZE", {}, Pequena(), ""};
    c.definicion.tipo = "6";
    c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION";
    c.definicion.salto = {"EJEY", "0", "10", "10", "50"};
    c.definicion.barrido = {"EJEX", "0", "20", "10", "50", "50", "C"};
    c.ejeSalto = sim::EJEY;
    c.ejeBarrido = sim::EJEX;
    // The template's limited ELEV, neither stepped nor swept, stays at its rest point.
    c.fijos = {{sim::ELEV, 0}};
    casos.push_back(c);
  }
  {
    CasoMovimiento c{"LENZE: a line sweep of ELEV from its lower limit -90", "LENZE", {}, Pequena(), ""};
    c.definicion.salto = {"AZIM", "0", "10", "10", "50"};
    c.definicion.barrido = {"ELEV", "-90", "-80", "5", "50", "50", "C"};
    c.ejeSalto = sim::AZIM;
    c.ejeBarrido = sim::ELEV;
    casos.push_back(c);
  }
  for (const char* posicionador : {"LENZE", "ORBIT", "JAR"}) {
    CasoMovimiento c{std::string(posicionador) + ": a whole turn of AZIM, -180 to 180", posicionador, {}, Pequena(), ""};
    c.configuracion.limites = SinLimites;
    c.definicion.barrido = {"AZIM", "-180", "180", "10", "50", "50", "C"};
    casos.push_back(c);
  }
  // 7. The 8530 along a linear axis, on every positioner: a plane swept along EJEX and along EJEY,
  // and a cylinder swept along EJEY, each within the 360 the analyzer shows. Its angle range has
  // the sweep's points.
  for (const char* posicionador : {"LENZE", "ORBIT", "JAR"}) {
    const std::string k = std::string(posicionador) + ", 8530: ";
    for (const int eje : {sim::EJEX, sim::EJEY}) {
      CasoMovimiento c{k + "a plane swept along " + (eje == sim::EJEX ? "EJEX" : "EJEY"), posicionador, {}, Pequena(), ""};
      c.analizador = config::Analizador::HP8530;
      c.configuracion.limites = SinLimites;
      c.definicion.tipo = "6";
      c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION";
      c.ejeBarrido = eje;
      c.ejeSalto = eje == sim::EJEX ? sim::EJEY : sim::EJEX;
      c.definicion.salto = {eje == sim::EJEX ? "EJEY" : "EJEX", "0", "10", "10", "50"};
      c.definicion.barrido = {eje == sim::EJEX ? "EJEX" : "EJEY", "0", "20", "5", "50", "50", "C"};
      casos.push_back(c);
    }
    CasoMovimiento c{k + "a cylinder swept along EJEY", posicionador, {}, Pequena(), ""};
    c.analizador = config::Analizador::HP8530;
    c.configuracion.limites = SinLimites;
    c.definicion.tipo = "5";
    c.definicion.mensaje = "MEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION";
    c.ejeBarrido = sim::EJEY;
    c.ejeSalto = sim::AZIM;
    c.definicion.salto = {"AZIM", "0", "5", "5", "50"};
    c.definicion.barrido = {"EJEY", "0", "30", "10", "50", "50", "C"};
    casos.push_back(c);
  }
  // 8. C/X: the polarisation axis turns against a stepped ROLL, so that the probe stays on the
  // antenna's own polarisation (POL = -ROLL); stepping AZIM or ELEV, which turn the antenna's
  // polarisation not at all, it stays at 0 for the co-polar sweeps and at 270 for the cross-polar.
  {
    const struct {
      const char* posicionador;
      const char* eje;
      int ranura;
    } pasos[] = {{"LENZE", "ELEV", sim::ELEV}, {"ORBIT", "AZIM", sim::AZIM}, {"JAR", "ELEV", sim::ELEV},
                 {"ORBIT", "ROLL", sim::ROLL}, {"JAR", "ROLL", sim::ROLL}};
    for (const auto& p : pasos) {
      CasoMovimiento c{std::string(p.posicionador) + ": C/X stepping " + p.eje, p.posicionador, {}, Pequena(), ""};
      c.configuracion.limites = SinLimites;
      c.definicion.polarizacion = "C/X";
      c.ejeSalto = p.ranura;
      if (p.ranura == sim::AZIM) {
        c.definicion.salto = {"AZIM", "0", "90", "90", "50"};
        c.definicion.barrido = {"ELEV", "-10", "10", "10", "50", "50", "C"};
        c.ejeBarrido = sim::ELEV;
      } else {
        c.definicion.salto = {p.eje, "-10", "10", "20", "50"};
      }
      c.polarizador = p.ranura == sim::ROLL ? std::vector<double (*)(double)>{Copolar, Contrapolar}
                                            : std::vector<double (*)(double)>{Cero, DosSetenta};
      casos.push_back(c);
    }
  }
  // A narrow sweep of a free axis on a controller, whose sweep runs forwards from where the axis
  // stands: the elevation limited to -90..90 and stepped -30 to -10 by 10, the azimuth swept -4 to
  // 4 at 20 % (1.2 degrees a second). Brought to the start the short way before each sweep, the run
  // takes its three sweeps of 8 degrees (20 s) and its moves, not three turns at the sweep speed.
  for (const char* posicionador : {"ORBIT", "JAR"}) {
    CasoMovimiento c{std::string(posicionador) + ": narrow sweeps of a free AZIM, each from its start", posicionador, {},
                     Pequena(), ""};
    c.configuracion.limites = [](config::ValoresLimites& l) {
      SinLimites(l);
      l.limitar[2] = config::Respuesta::Si;
      l.limIda[2] = text::NumeroDe("90");
      l.limRet[2] = text::NumeroDe("-90");
    };
    c.definicion.salto = {"ELEV", "-30", "-10", "10", "50"};
    c.definicion.barrido = {"AZIM", "-4", "4", "1", "50", "20", "C"};
    c.segundos = 3 * 8 / (6 * 0.2);
    casos.push_back(c);
  }
  return casos;
}

class Movimientos : public CorridaSimulada, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // The range of a case: its configuration files written and loaded as start-up loads them, its
  // positioner on the buses.
  void Instala(const CasoMovimiento& c) {
    config::Lectura<config::ValoresLimites> limites = config::LeeLimites(kRutaLimites);
    ASSERT_TRUE(limites.tomado);
    limites.valores.posicionador = config::Miembro<config::Controlador>(c.posicionador, config::kNombresControlador);
    limites.valores.analizador = c.analizador;
    if (c.configuracion.limites) c.configuracion.limites(limites.valores);
    paths::WriteAll(kRutaLimites, config::TextoFicheroLimites(limites.valores));
    config::Lectura<config::ValoresEquipos> equipos = config::LeeEquipos(kEquipos);
    ASSERT_TRUE(equipos.tomado);
    if (c.configuracion.equipos) c.configuracion.equipos(equipos.valores);
    paths::WriteAll(kEquipos, config::TextoFicheroEquipos(equipos.valores));
    // Drives of 1000 rpm: the runs take seconds of virtual time.
    if (!c.drivesPlantilla) Reemplaza(kControladores, kVelMaxPlantilla, kVelMaxRapida);
    ASSERT_TRUE(CargaEquipos(kEquipos));
    ASSERT_TRUE(CargaLimites(kRutaLimites));
    ASSERT_TRUE(CargaControladores(kControladores));
    range_.AddAnalyzer(c.analizador == config::Analizador::HP8530 ? sim::Range::AnalyzerModel::Hp8530
                                                                  : sim::Range::AnalyzerModel::Pna,
                       kAnalizador);
    if (c.posicionador == "ORBIT") range_.AddController(sim::Range::ControllerModel::Orbit, kControlador);
    if (c.posicionador == "JAR") range_.AddController(sim::Range::ControllerModel::Jar, kControlador);
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    ASSERT_EQ(estado, 0);
    // A drive sweeps at 1 % (60 degrees a second) with a run-up its register can take.
    Definicion d = c.definicion;
    if (c.posicionador == "LENZE" && !c.drivesPlantilla) d.barrido[5] = "1";
    r.PonDefinicion(d);
  }

  // The first rule the definition on disc fails against the configuration in use.
  std::optional<acqdef::FallaDefinicion> Falla() const {
    const acqdef::LecturaDefinicion l = acqdef::LeeDefinicion(kRutaMED);
    EXPECT_FALSE(l.Rechazada()) << l.fallo;
    return acqdef::PrimeraFalla(l.definicion, acqdef::EntornoActual());
  }

  std::size_t Enviados() {
    std::size_t n = range_.Can().sent.size() + range_.TheAnalyzer()->received.size();
    if (range_.TheController()) n += range_.TheController()->received.size();
    return n;
  }

  // The boxes of the run (the range folder records them).
  auto& Cajas() { return r.cajas.cajas; }

  void Mide(const CasoMovimiento& c) {
    Cajas().clear();
    EjecutaAdquisicion();
    ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (Cajas().empty() ? "" : Cajas()[0].texto);
    EXPECT_TRUE(Cajas().empty()) << Cajas()[0].texto;
    // Every move of a limited axis stayed within its travel, and every sweep set off from its start.
    if (const sim::Controller* controlador = range_.TheController()) {
      EXPECT_TRUE(controlador->axes.trips.empty());
      EXPECT_FALSE(controlador->axes.runsToStart.empty());
      for (const auto& [eje, recorrido] : controlador->axes.runsToStart) EXPECT_NEAR(recorrido, 0, 1e-6) << "axis " << eje;
    }
    const int funciones = static_cast<int>(c.polarizador.size());
    const Definicion& d = c.definicion;
    const std::string extension = d.tipo == "1" ? ".BIN" : ".BNF";
    const std::string bin = paths::ReadAll(kCarpetaDatos + "\\" + d.prefijo + "_10000" + extension);
    const std::vector<double> puntos = Valores(d.barrido[1], d.barrido[2], d.barrido[3]);
    const std::vector<double> pasos = Valores(d.salto[1], d.salto[2], d.salto[3]);
    ASSERT_EQ(bin.size(), static_cast<std::size_t>(funciones) * puntos.size() * pasos.size() * 16);
    const sim::ApertureAntenna antena;
    for (int fn = 0; fn < funciones; ++fn)
      for (std::size_t p = 0; p < puntos.size(); ++p)
        for (std::size_t s = 0; s < pasos.size(); ++s) {
          SlotPositions pos{};
          pos[static_cast<std::size_t>(c.ejeBarrido)] = puntos[p];
          pos[static_cast<std::size_t>(c.ejeSalto)] = pasos[s];
          pos[sim::POL] = c.polarizador[static_cast<std::size_t>(fn)](pasos[s]);
          for (const auto& [eje, valor] : c.fijos) pos[static_cast<std::size_t>(eje)] = valor;
          const std::complex<double> esperada = antena.Sample(pos, 10);
          // The records run over the sweep's points outside an AZIM or EJEX sweep's steps, inside
          // any other's.
          const bool exterior = (c.ejeBarrido == sim::AZIM || c.ejeBarrido == sim::EJEX) && d.tipo != "4";
          const std::size_t f = static_cast<std::size_t>(fn);
          const std::size_t at = exterior ? (f * puntos.size() + p) * pasos.size() + s : (f * pasos.size() + s) * puntos.size() + p;
          const std::complex<double> leida = Doble(bin, at * 16);
          EXPECT_NEAR(std::abs(leida - esperada), 0, 1e-6) << "function " << fn + 1 << " point " << puntos[p] << " step " << pasos[s];
        }
  }
};

const std::vector<CasoMovimiento>& Tabla() {
  static const std::vector<CasoMovimiento> casos = Casos();
  return casos;
}

TEST_P(Movimientos, AtTheBoundTheRunMeasuresJustBeyondRunRefusesBeforeAnythingMoves) {
  const CasoMovimiento& c = Tabla()[GetParam()];
  SCOPED_TRACE(c.nombre);
  Instala(c);
  const std::optional<acqdef::FallaDefinicion> falla = Falla();
  if (!c.rota) {
    ASSERT_FALSE(falla) << falla->regla->nombre << ": " << falla->aviso.texto;
    const double inicio = clock_.Now();
    Mide(c);
    // A slow sweep ends when it has taken its time at its speed, with the moves around it.
    if (c.segundos > 0) {
      EXPECT_GT(clock_.Now() - inicio, c.segundos);
      EXPECT_LT(clock_.Now() - inicio, c.segundos + 300);
    }
    return;
  }
  ASSERT_TRUE(falla);
  EXPECT_EQ(falla->regla->nombre, c.regla) << falla->aviso.texto;
  const std::size_t antes = Enviados();
  Cajas().clear();
  EjecutaAdquisicion();
  ASSERT_EQ(Cajas().size(), 1u) << r.vesk;
  EXPECT_EQ(Cajas()[0].titulo, falla->aviso.titulo);
  EXPECT_EQ(Cajas()[0].texto, falla->aviso.texto);
  EXPECT_EQ(Enviados(), antes);
  EXPECT_EQ(paths::ListFiles(kCarpetaDatos, "*"), std::vector<std::string>{"AB.MED"});
}

INSTANTIATE_TEST_SUITE_P(Tabla, Movimientos, ::testing::Range<std::size_t>(0, Tabla().size()));

// Every rule of the moves has a case at its bound or beyond it.
TEST(MovimientosTabla, EveryRuleOfTheMovesHasItsCases) {
  std::set<std::string> reglas;
  for (const CasoMovimiento& c : Tabla()) reglas.insert(c.regla);
  for (const char* r : {"every controller argument within its field", "every position of a limited axis within its limits",
                        "every move at a speed above 0", "every axis the run moves has a controller axis",
                        "no C/X while the polarisation axis is the step axis"}) {
    EXPECT_EQ(reglas.count(r), 1u) << r;
    bool enLista = false;
    for (const acqdef::ReglaDefinicion& regla : acqdef::ReglasDefinicion()) enLista = enLista || regla.nombre == r;
    EXPECT_TRUE(enLista) << r;
  }
}

// A sweep of a turn or more of an axis the positioner takes as angles of one turn is set up in as
// few parts of less than a turn as hold it, its points shared as evenly as they go; any other
// sweep is one part.
TEST(TramosBarrido, ATurnOrMoreOfAFreeAxisIsSetUpInPartsOfLessThanATurn) {
  struct Caso {
    double inicio, fin, incremento;
    bool libre;
    std::vector<TramoBarrido> tramos;
  };
  const Caso casos[] = {
      {-180, 179, 1, true, {{-180, 179, 360}}},
      {-180, 180, 10, false, {{-180, 180, 37}}},
      {-180, 180, 10, true, {{-180, 0, 19}, {10, 180, 18}}},
      {-355, 355, 5, true, {{-355, 0, 72}, {5, 355, 71}}},
      {0, 360, 360, true, {{0, 0, 1}, {360, 360, 1}}},
      {0, 720, 90, true, {{0, 180, 3}, {270, 450, 3}, {540, 720, 3}}},
      {0, 359.99, 0.01, true, {{0, 359.99, 36000}}},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoBarrido> t = TramosBarrido(c.inicio, c.fin, c.incremento, c.libre);
    ASSERT_EQ(t.size(), c.tramos.size()) << c.inicio << " to " << c.fin;
    for (std::size_t k = 0; k < t.size(); ++k) {
      EXPECT_DOUBLE_EQ(t[k].inicio, c.tramos[k].inicio) << c.inicio << " to " << c.fin << " part " << k;
      EXPECT_DOUBLE_EQ(t[k].fin, c.tramos[k].fin) << c.inicio << " to " << c.fin << " part " << k;
      EXPECT_EQ(t[k].puntos, c.tramos[k].puntos) << c.inicio << " to " << c.fin << " part " << k;
    }
  }
}

// RUN measures a definition with the limits its window checked it against: the limits file it
// names. Its LIMITES line changed on disc to name another file (one that allows -30 dBm at most,
// where the definition asks -10) is refused by RUN with one box before anything reaches an
// instrument; the file named in another letter case runs with the limits in use, and so does a file
// that is not there (the window opens such a definition on the limits in use), with the box the
// window gives it as it opens.
TEST_F(CorridaSimulada, RunMeasuresWithTheLimitsTheDefinitionNames) {
  Caso c = LineasLenze();
  c.definicion.frecuencias = {"10"};
  c.definicion.polarizacion = "H";
  c.definicion.potencia = "-10";
  c.definicion.salto = {"ELEV", "0", "0", "1", "50"};
  Prepara(c);
  std::string otros = paths::ReadAll(kRutaLimites);
  const std::size_t at = otros.find("LIMPOT");
  otros.replace(at, otros.find("\r\n", at) - at, text::Zoned({"LIMPOT", "-30.00", "-30.00", "-30.00", "-30.00", "-30.00", "-30.00"}));
  paths::WriteAll("C:\\CORVANE\\OTROS.LIM", otros);
  const std::string med = paths::ReadAll(kRutaMED);
  auto nombra = [&med](const std::string& ruta) {
    std::string t = med;
    t.replace(t.find("C:\\CORVANE\\LIMITES.LIM"), std::string("C:\\CORVANE\\LIMITES.LIM").size(), ruta);
    paths::WriteAll(kRutaMED, t);
  };
  nombra("C:\\CORVANE\\OTROS.LIM");
  const std::size_t enviados = range_.Can().sent.size() + range_.TheAnalyzer()->received.size();
  EjecutaAdquisicion();
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(r.cajas.cajas[0].titulo, "ERROR VESK");
  EXPECT_EQ(r.cajas.cajas[0].texto,
            "The definition names the limits file\r\nC:\\CORVANE\\OTROS.LIM\r\nwhile the limits in use are\r\n"
            "C:\\CORVANE\\LIMITES.LIM.\r\nIts values are checked against the limits it names, and a run measures with "
            "the limits in use: please load the definition again (its window makes the limits it names the limits in use "
            "and checks them).\r\nThe acquisition has not been started.");
  EXPECT_EQ(range_.Can().sent.size() + range_.TheAnalyzer()->received.size(), enviados);
  EXPECT_EQ(paths::ListFiles(kCarpetaDatos, "*"), std::vector<std::string>{"AB.MED"});
  for (const char* ruta : {"c:\\corvane\\limites.lim", "C:\\CORVANE\\NINGUNO.LIM"}) {
    SCOPED_TRACE(ruta);
    nombra(ruta);
    r.cajas.Limpia();
    EjecutaAdquisicion();
    // The second run sets the first one's pair aside and names it under this line.
    EXPECT_EQ(r.vesk.substr(0, r.vesk.find("\r\n")), "FINALIZADO EL PROCESO DE MEDIDA");
    std::vector<std::string> cajas;
    for (const auto& caja : r.cajas.cajas) cajas.push_back("[" + caja.titulo + "] " + caja.texto);
    if (std::string(ruta) == "C:\\CORVANE\\NINGUNO.LIM")
      EXPECT_EQ(cajas, std::vector<std::string>{"[WARNING VESK] The selected limit file doesn't exit.\r\nLoading actual limit file"});
    else
      EXPECT_EQ(cajas, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace corvane::test
