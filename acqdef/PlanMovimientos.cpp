#include "acqdef/PlanMovimientos.h"

#include <cmath>
#include <optional>
#include <set>
#include <tuple>

#include "acqdef/OrigenEjes.h"
#include "config/Configuracion.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

namespace {

constexpr int kPOL = 3, kROLL = 1;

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
      Origen(barrido, salto);
      Medida();
    }
    return plan_;
  }

 private:
  void Pon(int ranura, double destino, double velocidad, const std::string& que) {
    // A place the run sends an axis to again at the same speed is checked once, where it first does.
    if (!vistos_.insert({ranura, static_cast<float>(destino), velocidad}).second) return;
    plan_.posiciones.push_back({ranura, destino, velocidad, que});
  }

  // Whether the axis of a slot is limited, for the moves around a sweep: by its own LIMITAR, as the
  // controllers and the drives were set up with it. A slot without a controller axis moves nothing.
  bool Limitado(int ranura) const {
    if (ranura < 0 || ranura > 5) return false;
    const EntornoPosicionador::Ranura& r = p_.ranuras[static_cast<std::size_t>(ranura)];
    return r.programador >= 1 && r.programador <= 6 && r.limitado;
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

  // The homing before and after the measurement: each slot in use where its part in the rows the
  // run holds sends it, by the run's own rule (OrigenEjes).
  void Origen(const FilaOrigen& barrido, const FilaOrigen& salto) {
    const std::string antes = " before and after the measurement";
    for (int s = 0; s < 6; ++s) {
      const EntornoPosicionador::Ranura& r = p_.ranuras[static_cast<std::size_t>(s)];
      if (r.programador == 0) continue;
      const DestinoOrigen o =
          DestinoDeOrigen(s, r.limitado, r.reposo.valor, d_.tipo == ClaseMedida::CPCA, barrido, salto);
      const char* que = o.cual == DestinoOrigen::Cual::MedioBarrido    ? "the middle of the sweep"
                        : o.cual == DestinoOrigen::Cual::MedioSalto    ? "the middle of the step"
                        : o.cual == DestinoOrigen::Cual::InicioBarrido ? "the start of the sweep"
                                                                       : "its rest point (PTOREPOSO)";
      Pon(s, o.valor, r.velMax.valor, que + antes);
    }
  }

  // A sweep and what the run does with its axis around it: a limited axis is first brought to the
  // start on a controller, and back to the start (or to its rest point) after it. A drive takes it
  // to its pre-position at `velPrevia` (the step row's positioning speed the run holds then) and
  // runs it up at `velPos`.
  void Barrido(int ranura, const FilaDefinicion& f, double velPos, double velBarrido, double velPrevia,
               const std::string& que, std::optional<double> retorno = std::nullopt) {
    const double inicio = f.Inicio().valor, fin = f.Fin().valor, incremento = f.Incremento().valor;
    if (plan_.barridos.empty() || plan_.barridos.back().ranura != ranura || plan_.barridos.back().que != que)
      plan_.barridos.push_back({ranura, inicio, fin, incremento, velBarrido, velPos, velPrevia, que});
    if (!Limitado(ranura)) return;
    if (p_.Gpib()) Pon(ranura, inicio, velPos, "the start of the sweep, before each sweep");
    if (retorno) {
      Pon(ranura, *retorno, velPos, "its rest point (PTOREPOSO), after each H sweep");
    } else {
      Pon(ranura, inicio, velPos, "the start of the sweep, after each sweep");
    }
  }

  void Medida() {
    const int salto = Ranura(d_.salto.eje), barrido = Ranura(d_.barrido.eje);
    const int pasos = Pasos(d_.salto);
    const std::string fila = NombreDeFila("SALTO", d_.salto.eje, d_.salto.Inicio().valor, d_.salto.Fin().valor,
                                  d_.salto.Incremento().valor);
    const std::string filaBarrido = NombreDeFila("BARRIDO", d_.barrido.eje, d_.barrido.Inicio().valor,
                                         d_.barrido.Fin().valor, d_.barrido.Incremento().valor);
    const double velSalto = d_.salto.VelPosicion().valor;
    const double velPosBarrido = d_.barrido.VelPosicion().valor, velBarrido = d_.barrido.VelBarrido().valor;
    const bool unaFrecuencia = d_.modo == ClaseModo::CW || d_.modo == ClaseModo::LF;
    auto nombrePaso = [&](int k) { return "step " + std::to_string(k) + " of " + fila; };

    if (d_.polarizacion == ClasePolarizacion::CX) {
      for (int k = 1; k <= pasos; ++k) {
        const float p = Paso(d_.salto, k);
        Pon(salto, p, velSalto, nombrePaso(k));
        Pon(kPOL, p == 0 ? 0.0f : 360.0f - p, 99, "the co-polar polarisation of " + nombrePaso(k));
        Barrido(barrido, d_.barrido, velPosBarrido, velBarrido, velSalto, filaBarrido);
        Pon(kPOL, p == 0 ? 270.0f : 360.0f - p - 90.0f, 99, "the cross-polar polarisation of " + nombrePaso(k));
      }
      return;
    }
    // The passes: H at 0, V at 90; on a stepped polarisation axis each at its own angle from the
    // step's.
    std::vector<std::pair<bool, float>> pasadas;  // vertical, angle
    if (d_.polarizacion != ClasePolarizacion::V) pasadas.push_back({false, 0.0f});
    if (d_.polarizacion == ClasePolarizacion::V || d_.polarizacion == ClasePolarizacion::HV) pasadas.push_back({true, 90.0f});
    const bool enPasos = salto == kPOL;
    for (const auto& [vertical, giro] : pasadas) {
      const std::string funcion = vertical ? "the V polarisation" : "the H polarisation";
      for (int k = 1; k <= pasos; ++k) {
        const float p = Paso(d_.salto, k);
        if (enPasos) Pon(salto, p + giro, velSalto, funcion + " of " + nombrePaso(k));
        else Pon(salto, p, velSalto, nombrePaso(k));
        if (k == 1) Pon(kPOL, enPasos ? p + giro : giro, 99, funcion);
        // Single-frequency H sweeps take a limited sweep axis to its rest point.
        std::optional<double> retorno;
        if (unaFrecuencia && !vertical && barrido >= 0 && barrido <= 5)
          retorno = p_.ranuras[static_cast<std::size_t>(barrido)].reposo.valor;
        Barrido(barrido, d_.barrido, velPosBarrido, velBarrido, velSalto, filaBarrido, retorno);
      }
    }
  }

  // A probe calibration: the principal cuts, its theta row swept with the phi axis at its start and
  // a quarter turn on, the polarisation axis at -90 between them; both axes back at 0; the conical
  // cut, its phi row swept on ROLL with the polarisation at 0. It is homed with its rows as read,
  // and with the conical cut's rows for each later frequency and at its end.
  void Calibracion() {
    const FilaDefinicion& theta = d_.salto;
    const FilaDefinicion& phi = d_.barrido;
    const int t = Ranura(theta.eje), f = Ranura(phi.eje);
    Origen({Ranura(phi.eje), phi.Inicio().valor, phi.Fin().valor}, {Ranura(theta.eje), theta.Inicio().valor, theta.Fin().valor});
    const std::string filaTheta = NombreDeFila("BARR_THETA", theta.eje, theta.Inicio().valor, theta.Fin().valor, theta.Incremento().valor);
    const float roll = static_cast<float>(phi.Inicio().valor);
    Pon(f, roll, phi.VelPosicion().valor, "the first principal cut (the start of BARR_PHI)");
    // The run holds the phi row's positioning speed as the step's from the principal cuts on.
    Barrido(t, theta, theta.VelPosicion().valor, theta.VelBarrido().valor, phi.VelPosicion().valor, filaTheta);
    Pon(kPOL, -90, 99, "the polarisation of the second principal cut");
    Pon(f, roll + 90.0f, phi.VelPosicion().valor, "the second principal cut (a quarter turn on from the start of BARR_PHI)");
    Pon(t, 0, theta.VelPosicion().valor, "0 after the principal cuts");
    Pon(f, 0, phi.VelPosicion().valor, "0 after the principal cuts");
    Pon(kPOL, 0, 99, "the polarisation of the conical cut");
    Barrido(kROLL, phi, theta.VelPosicion().valor, phi.VelBarrido().valor, phi.VelPosicion().valor,
            "the conical cut, BARR_PHI from " + TextoCentesimas(phi.Inicio().valor) + " to " + TextoCentesimas(phi.Fin().valor) +
                " by " + TextoCentesimas(phi.Incremento().valor) + " swept on ROLL");
    Origen({Ranura(ClaseEje::ROLL), phi.Inicio().valor, phi.Fin().valor}, {Ranura(ClaseEje::AZIM), 0, 0});
  }

  const DefinicionAdquisicion& d_;
  const EntornoPosicionador& p_;
  PlanRun plan_;
  std::set<std::tuple<int, float, double>> vistos_;
};

}  // namespace

EntornoPosicionador EntornoPosicionador::De(const config::ValoresLimites& l) {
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
    const config::EjeControlador& eje = ControladoresActuales[k];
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

PlanRun PlanDe(const DefinicionAdquisicion& d, const EntornoPosicionador& p) { return Planificador(d, p).Plan(); }

}  // namespace corvane::acqdef
