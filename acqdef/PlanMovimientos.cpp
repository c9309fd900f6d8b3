#include "acqdef/PlanMovimientos.h"

#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "acqdef/OrigenEjes.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

namespace {

constexpr int kPOL = 3, kROLL = 1, kAZIM = 0;

// A row as a box names it: its key, axis, range and increment ("SALTO ELEV from -2.00 to 3.00 by 2.00").
std::string NombreDeFila(const char* clave, ClaseEje eje, double inicio, double fin, std::optional<double> incremento) {
  std::string t = std::string(clave) + " " + std::string(NombreEje(eje)) + " from " + TextoCentesimas(inicio) + " to " +
                  TextoCentesimas(fin);
  if (incremento) t += " by " + TextoCentesimas(*incremento);
  return t;
}

// The steps of a row as the run counts them: span / increment + 1 to the hundredth, rounded; 1
// when there is no count (an increment of 0, a row backwards, which earlier rules refuse).
int Pasos(const FilaDefinicion& f) {
  const long inicio = std::lround(f.Inicio().valor * 100), fin = std::lround(f.Fin().valor * 100);
  const long paso = std::lround(f.Incremento().valor * 100);
  if (paso <= 0 || fin < inicio) return 1;
  return static_cast<int>(std::lround(static_cast<double>(fin - inicio) / static_cast<double>(paso))) + 1;
}

// The step-axis position of step k (1 on), in single precision as the run takes it.
float Paso(const FilaDefinicion& f, int k) {
  return static_cast<float>(f.Inicio().valor + (k - 1) * f.Incremento().valor);
}

// A move of a slot.
PasoRun Mueve(PasoRun::Clase clase, PasoRun::Fase fase, int ranura, double destino, double velocidad, std::string que) {
  PasoRun p;
  p.clase = clase;
  p.fase = fase;
  p.ranura = ranura;
  p.destino = destino;
  p.velocidad = velocidad;
  p.que = std::move(que);
  return p;
}

// A step of the measurement that moves nothing.
PasoRun Hito(PasoRun::Clase clase, int frecuencia, int pasada = 0) {
  PasoRun p;
  p.clase = clase;
  p.frecuencia = frecuencia;
  p.pasada = pasada;
  return p;
}

class Planificador {
 public:
  Planificador(const DefinicionAdquisicion& d, const EntornoPosicionador& p) : d_(d), p_(p) {}

  PlanRun Plan() {
    if (p_.tipo == config::Controlador::Ninguno) return plan_;
    if (p_.Gpib()) Preparacion();
    if (d_.tipo == ClaseMedida::CPCal) {
      Calibracion();
    } else {
      const FilaOrigen barrido{Ranura(d_.barrido.eje), d_.barrido.Inicio().valor, d_.barrido.Fin().valor};
      const FilaOrigen salto{Ranura(d_.salto.eje), d_.salto.Inicio().valor, d_.salto.Fin().valor};
      Origen(barrido, salto, PasoRun::Fase::Antes);
      Medida();
      Origen(barrido, salto, PasoRun::Fase::Despues);
    }
    Juzgables();
    return plan_;
  }

 private:
  void Pon(PasoRun p) {
    p.frecuencia = frecuencia_;
    p.pasada = pasada_;
    p.paso = paso_;
    plan_.pasos.push_back(std::move(p));
  }
  void Movimiento(PasoRun::Clase clase, int ranura, double destino, double velocidad, std::string que) {
    Pon(Mueve(clase, PasoRun::Fase::Medida, ranura, destino, velocidad, std::move(que)));
  }

  void Preparacion() {
    for (int s = 0; s < 6; ++s) {
      const EntornoPosicionador::Ranura& r = p_.ranuras[static_cast<std::size_t>(s)];
      const int eje = r.programador;
      if (eje == 0) continue;
      const bool conLimites =
          r.limitado || config::LimitesDeOficio(p_.tipo, s, d_.tipo == ClaseMedida::CPPA, d_.tipo == ClaseMedida::CPCA);
      plan_.preparacion.push_back({s, ArgumentoPreparacion::Cual::Tolerancia, r.tolerancia.valor});
      if (!conLimites) continue;
      // The controllers take a negative limit as its positive angle.
      auto positivo = [](double v) { return v < 0 ? v + 360 : v; };
      plan_.preparacion.push_back({s, ArgumentoPreparacion::Cual::LimiteIda, positivo(r.ida.valor)});
      plan_.preparacion.push_back({s, ArgumentoPreparacion::Cual::LimiteRetorno, positivo(r.ret.valor)});
    }
  }

  // The homing: each slot in use where its part in the rows the run holds sends it, by the run's
  // own rule (OrigenEjes).
  void Origen(const FilaOrigen& barrido, const FilaOrigen& salto, PasoRun::Fase fase) {
    for (PasoRun& p : PasosDeOrigen(p_, d_.tipo, barrido, salto, fase)) {
      p.frecuencia = frecuencia_;
      plan_.pasos.push_back(std::move(p));
    }
  }

  // A sweep of slot `ranura` over row `f` into polarisation slot `pol`, kept by the axis `eje`, and
  // what the run does with its axis around it: a controller's axis is brought to the start first
  // (a controller's sweep runs forwards from where its axis stands: a free axis that stood at the
  // end of the sweep before would turn the long way round to its start at the sweep speed; the
  // move goes the shorter way, a limited axis's way within its travel), and a limited one back to
  // the start after it, the one way within its travel, whatever the polarisation and the frequency
  // mode: the next sweep sets off from there. (A limited axis taken to its rest point after each
  // single-frequency H sweep would cross its travel and back for every sweep of a row far from
  // that point: twice its distance from the row, at the positioning speed, each sweep.) A drive
  // takes it to its pre-position at `velPrevia` (the step row's positioning speed the run holds
  // then) and runs it up at the row's positioning speed.
  void Barrido(int ranura, const FilaDefinicion& f, int pol, double velPrevia, const std::string& que) {
    PasoRun b;
    b.clase = PasoRun::Clase::Barrido;
    b.ranura = ranura;
    b.fila = f;
    b.pol = pol;
    b.velPrevia = velPrevia;
    b.alInicio = p_.Gpib();
    b.que = que;
    Pon(b);
    if (!p_.Limitado(ranura)) return;
    Movimiento(PasoRun::Clase::Retorno, ranura, f.Inicio().valor, f.VelPosicion().valor, "the start of the sweep, after each sweep");
  }

  void Medida() {
    const int salto = Ranura(d_.salto.eje), barrido = Ranura(d_.barrido.eje);
    const int pasos = Pasos(d_.salto);
    const std::string fila = NombreDeFila("SALTO", d_.salto.eje, d_.salto.Inicio().valor, d_.salto.Fin().valor,
                                          d_.salto.Incremento().valor);
    const std::string filaBarrido = NombreDeFila("BARRIDO", d_.barrido.eje, d_.barrido.Inicio().valor,
                                                 d_.barrido.Fin().valor, d_.barrido.Incremento().valor);
    const double velSalto = d_.salto.VelPosicion().valor;
    const bool unaFrecuencia = d_.modo == ClaseModo::CW || d_.modo == ClaseModo::LF;
    auto nombrePaso = [&](int k) { return "step " + std::to_string(k) + " of " + fila; };

    // A single-frequency run measures each frequency whole, one after the other; a multifrequency
    // run measures them all at each sweep.
    std::vector<int> frecuencias;
    if (unaFrecuencia)
      for (int f = 1; f <= static_cast<int>(d_.frecuencias.size()); ++f) frecuencias.push_back(f);
    else
      frecuencias.push_back(0);

    for (const int f : frecuencias) {
      frecuencia_ = f;
      pasada_ = paso_ = 0;
      Pon(Hito(PasoRun::Clase::Frecuencia, f));
      // The run measures C/X co-polar and cross-polar in a line sweep (CLB); any other polarisation,
      // or type, in passes.
      if (d_.polarizacion == ClasePolarizacion::CX && d_.tipo == ClaseMedida::CLB) {
        for (int k = 1; k <= pasos; ++k) {
          paso_ = k;
          const float p = Paso(d_.salto, k);
          pasada_ = 1;
          Movimiento(PasoRun::Clase::Salto, salto, p, velSalto, nombrePaso(k));
          // The co-polar sweep holds the probe on the antenna's own polarisation: against a roll of
          // the antenna (the step as the positioner took it) the polarisation axis turns back by as
          // much, the cross-polar a quarter turn from there. A step of any other axis leaves the
          // antenna's polarisation where it was, and the probe with it: 0 and 270.
          const float q = salto == kROLL ? p_.EnPosicionador(salto, p) : 0.0f;
          Movimiento(PasoRun::Clase::Polarizador, kPOL, q == 0 ? 0.0f : 360.0f - q, 99, "the co-polar polarisation of " + nombrePaso(k));
          Barrido(barrido, d_.barrido, 1, velSalto, filaBarrido);
          pasada_ = 2;
          Movimiento(PasoRun::Clase::Polarizador, kPOL, q == 0 ? 270.0f : 360.0f - q - 90.0f, 99,
                     "the cross-polar polarisation of " + nombrePaso(k));
          Barrido(barrido, d_.barrido, 2, velSalto, filaBarrido);
        }
        pasada_ = paso_ = 0;
        Pon(Hito(PasoRun::Clase::FinMedida, f));
        Pon(Hito(PasoRun::Clase::Guarda, f));
        continue;
      }
      // The passes: H at 0, V at 90; on a stepped polarisation axis each at its own angle from the
      // step's. The V pass of an H/V measurement is kept in slot 2.
      std::vector<std::pair<bool, float>> pasadas;  // vertical, angle
      if (d_.polarizacion != ClasePolarizacion::V) pasadas.push_back({false, 0.0f});
      if (d_.polarizacion == ClasePolarizacion::V || d_.polarizacion == ClasePolarizacion::HV) pasadas.push_back({true, 90.0f});
      const bool enPasos = salto == kPOL;
      for (const auto& [vertical, giro] : pasadas) {
        pasada_ = vertical ? 2 : 1;
        paso_ = 0;
        Pon(Hito(PasoRun::Clase::Pasada, f, pasada_));
        const std::string funcion = vertical ? "the V polarisation" : "the H polarisation";
        const int pol = vertical && d_.polarizacion == ClasePolarizacion::HV ? 2 : 1;
        for (int k = 1; k <= pasos; ++k) {
          paso_ = k;
          const float p = Paso(d_.salto, k);
          if (enPasos) Movimiento(PasoRun::Clase::Salto, salto, p + giro, velSalto, funcion + " of " + nombrePaso(k));
          else Movimiento(PasoRun::Clase::Salto, salto, p, velSalto, nombrePaso(k));
          if (k == 1) Movimiento(PasoRun::Clase::Polarizador, kPOL, enPasos ? p + giro : giro, 99, funcion);
          Barrido(barrido, d_.barrido, pol, velSalto, filaBarrido);
        }
        paso_ = 0;
        Pon(Hito(PasoRun::Clase::FinPasada, f, pasada_));
      }
      pasada_ = 0;
      Pon(Hito(PasoRun::Clase::FinMedida, f));
      Pon(Hito(PasoRun::Clase::Guarda, f));
    }
    frecuencia_ = pasada_ = paso_ = 0;
  }

  // A probe calibration, frequency by frequency: homed (with its rows as read, then with the
  // conical cut's rows the run holds after the first frequency); the principal cuts, its theta row
  // swept with the phi axis at its start and a quarter turn on, the polarisation axis at -90
  // between them; both axes back at 0; the cuts stored; the conical cut, its phi row swept on ROLL
  // with the polarisation at 0, stored; the coefficients. Homed at the end with the conical cut's
  // rows.
  void Calibracion() {
    const FilaDefinicion& theta = d_.salto;
    const FilaDefinicion& phi = d_.barrido;
    const int t = Ranura(theta.eje), f = Ranura(phi.eje);
    const FilaOrigen leidoBarrido{Ranura(phi.eje), phi.Inicio().valor, phi.Fin().valor};
    const FilaOrigen leidoSalto{Ranura(theta.eje), theta.Inicio().valor, theta.Fin().valor};
    const FilaOrigen conicoBarrido{Ranura(ClaseEje::ROLL), phi.Inicio().valor, phi.Fin().valor};
    const FilaOrigen conicoSalto{Ranura(ClaseEje::AZIM), 0, 0};
    Origen(leidoBarrido, leidoSalto, PasoRun::Fase::Antes);
    const std::string filaTheta =
        NombreDeFila("BARR_THETA", theta.eje, theta.Inicio().valor, theta.Fin().valor, theta.Incremento().valor);
    const std::string conico = "the conical cut, BARR_PHI from " + TextoCentesimas(phi.Inicio().valor) + " to " +
                               TextoCentesimas(phi.Fin().valor) + " by " + TextoCentesimas(phi.Incremento().valor) +
                               " swept on ROLL";
    // The theta cut is kept by AZIM; the conical cut by ROLL, swept by ROLL's axis at the theta
    // row's positioning speed.
    FilaDefinicion corte = theta;
    corte.eje = ClaseEje::AZIM;
    FilaDefinicion cono = phi;
    cono.eje = ClaseEje::ROLL;
    cono.velPosicion = theta.velPosicion;
    for (int i = 1; i <= static_cast<int>(d_.frecuencias.size()); ++i) {
      frecuencia_ = i;
      pasada_ = paso_ = 0;
      if (i == 1) Origen(leidoBarrido, leidoSalto, PasoRun::Fase::Medida);
      else Origen(conicoBarrido, conicoSalto, PasoRun::Fase::Medida);
      Pon(Hito(PasoRun::Clase::Principales, i));
      const float roll = static_cast<float>(phi.Inicio().valor);
      for (int c = 1; c <= 2; ++c) {
        paso_ = c;
        if (c == 1)
          Movimiento(PasoRun::Clase::Corte, f, roll, phi.VelPosicion().valor, "the first principal cut (the start of BARR_PHI)");
        else
          Movimiento(PasoRun::Clase::Corte, f, p_.EnPosicionador(f, roll) + 90.0f, phi.VelPosicion().valor,
                     "the second principal cut (a quarter turn on from the start of BARR_PHI)");
        // The run holds the phi row's positioning speed as the step's from the principal cuts on.
        Barrido(t, corte, 1, phi.VelPosicion().valor, filaTheta);
        if (c == 1) Movimiento(PasoRun::Clase::Polarizador, kPOL, -90, 99, "the polarisation of the second principal cut");
      }
      paso_ = 0;
      Movimiento(PasoRun::Clase::Cero, t, 0, theta.VelPosicion().valor, "0 after the principal cuts");
      Movimiento(PasoRun::Clase::Cero, f, 0, phi.VelPosicion().valor, "0 after the principal cuts");
      Pon(Hito(PasoRun::Clase::GuardaPrincipales, i));
      Pon(Hito(PasoRun::Clase::Conico, i));
      Movimiento(PasoRun::Clase::Polarizador, kPOL, 0, 99, "the polarisation of the conical cut");
      paso_ = 1;
      Barrido(kROLL, cono, 1, phi.VelPosicion().valor, conico);
      paso_ = 0;
      Pon(Hito(PasoRun::Clase::GuardaConico, i));
      Pon(Hito(PasoRun::Clase::Coeficientes, i));
    }
    frecuencia_ = pasada_ = paso_ = 0;
    Origen(conicoBarrido, conicoSalto, PasoRun::Fase::Despues);
  }

  // What the rules judge: each place once, where the run first sends the axis there at that speed
  // (an axis a controller is brought to a sweep's start on before it among them), and each sweep
  // once.
  void Juzgables() {
    std::set<std::tuple<int, float, double>> vistos;
    std::set<std::pair<int, std::string>> barridos;
    auto posicion = [&](int ranura, double destino, double velocidad, const std::string& que) {
      if (!vistos.insert({ranura, static_cast<float>(destino), velocidad}).second) return;
      plan_.posiciones.push_back({ranura, destino, velocidad, que});
    };
    for (const PasoRun& p : plan_.pasos) {
      if (p.Movimiento()) {
        posicion(p.ranura, p.destino, p.velocidad, p.que);
        continue;
      }
      if (p.clase != PasoRun::Clase::Barrido) continue;
      const FilaDefinicion& f = p.fila;
      if (barridos.insert({p.ranura, p.que}).second)
        plan_.barridos.push_back({p.ranura, f.Inicio().valor, f.Fin().valor, f.Incremento().valor, f.VelBarrido().valor,
                                  f.VelPosicion().valor, p.velPrevia, p.que});
      if (p.alInicio) posicion(p.ranura, f.Inicio().valor, f.VelPosicion().valor, "the start of the sweep, before each sweep");
    }
  }

  const DefinicionAdquisicion& d_;
  const EntornoPosicionador& p_;
  PlanRun plan_;
  int frecuencia_ = 0, pasada_ = 0, paso_ = 0;
};

}  // namespace

bool PasoRun::Movimiento() const {
  switch (clase) {
    case PasoRun::Clase::Origen:
    case PasoRun::Clase::Salto:
    case PasoRun::Clase::Polarizador:
    case PasoRun::Clase::Retorno:
    case PasoRun::Clase::Corte:
    case PasoRun::Clase::Cero: return true;
    default: return false;
  }
}

EntornoPosicionador EntornoPosicionador::De(const config::ValoresLimites& l, const config::ValoresControladores& c) {
  EntornoPosicionador p;
  p.tipo = l.posicionador;
  for (std::size_t k = 0; k < 6; ++k) {
    Ranura& r = p.ranuras[k];
    // A controller axis the limits cannot give (their loader refuses it) is none.
    const double programador = l.programador[k].valor;
    r.programador = !l.programador[k].Presente() ? 0 : programador >= 0 && programador <= 6 ? static_cast<int>(programador) : -1;
    r.limitado = l.limitar[k] == config::Respuesta::Si;
    r.ida = l.limIda[k];
    r.ret = l.limRet[k];
    r.tolerancia = l.tolerancia[k];
    r.reposo = l.ptoReposo[k];
    r.velMax = l.velMax[k];
  }
  for (std::size_t k = 0; k < 6; ++k) {
    const config::EjeControlador& eje = c[k];
    p.tipoEje[k] = eje.tipo;
    if (eje.activo == config::Respuesta::Si) p.velMaxEje[k] = eje.velMax.valor;
  }
  return p;
}

bool EntornoPosicionador::Lineal(int k) const {
  if (Gpib() || k < 0 || k > 5) return k >= 4;
  const int programador = ranuras[static_cast<std::size_t>(k)].programador;
  if (programador < 1 || programador > 6) return k >= 4;
  return tipoEje[static_cast<std::size_t>(programador - 1)] == config::TipoEje::Lineal;
}

bool EntornoPosicionador::Limitado(int k) const {
  if (k < 0 || k > 5) return false;
  const Ranura& r = ranuras[static_cast<std::size_t>(k)];
  return r.programador >= 1 && r.programador <= 6 && r.limitado;
}

float EntornoPosicionador::EnPosicionador(int k, float destino) const {
  if (Gpib() && !Lineal(k) && destino < 0) destino += 360;
  return destino;
}

PlanRun PlanDe(const DefinicionAdquisicion& d, const EntornoPosicionador& p) { return Planificador(d, p).Plan(); }

std::vector<PasoRun> PasosDeOrigen(const EntornoPosicionador& p, ClaseMedida tipo, const FilaOrigen& barrido,
                                   const FilaOrigen& salto, PasoRun::Fase fase) {
  std::vector<PasoRun> pasos;
  const std::string antes = " before and after the measurement";
  for (int s = 0; s < 6; ++s) {
    const EntornoPosicionador::Ranura& r = p.ranuras[static_cast<std::size_t>(s)];
    if (r.programador == 0) continue;
    const DestinoOrigen o = DestinoDeOrigen(s, r.limitado, r.reposo.valor, tipo == ClaseMedida::CPCA, barrido, salto);
    const char* que = o.cual == DestinoOrigen::Cual::MedioBarrido    ? "the middle of the sweep"
                      : o.cual == DestinoOrigen::Cual::MedioSalto    ? "the middle of the step"
                      : o.cual == DestinoOrigen::Cual::InicioBarrido ? "the start of the sweep"
                                                                     : "its rest point (PTOREPOSO)";
    pasos.push_back(Mueve(PasoRun::Clase::Origen, fase, s, o.valor, r.velMax.valor, que + antes));
  }
  return pasos;
}

}  // namespace corvane::acqdef
