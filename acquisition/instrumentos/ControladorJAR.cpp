// The JAR controller: each move selects its axis and waits for the controller to confirm it (it
// answers "Aa<" with the axis it holds), then sends its target to be reached the controller's own
// way ("Dad<": the shorter way round a free axis, within its travel on a limited one); a sweep is
// one "MR" run forwards from its start to its end (its set-up sends "Daf<"). The set-up of a planar or a
// cylindrical run gives the linear axes their travel limits whatever their LIMITAR.
#include <algorithm>
#include <cmath>
#include <optional>

#include "acquisition/instrumentos/ControladorGPIB.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "acquisition/instrumentos/UnidadesControlador.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

namespace {

enum class Orden { Enviada, Parada, Fallo };

// The preamble, the controller's confirmation of the axis and the move command; a STOP `espera`
// hears ends it before its next command.
Orden OrdenJAR(int direccion, int eje, const std::string& T, const std::string& V, const Espera& espera, Fallo& fallo) {
  const std::string n = std::to_string(eje);
  PollWait sondeo(kSondeoEstadoGPIB);
  for (int selecciones = 0;; ++selecciones) {
    espera.Eventos();
    if (espera.Parada()) return Orden::Parada;
    ibclr(DispositivoControlador);
    for (const std::string& c : {std::string("H<"), std::string("L<"), std::string("MT<"), "Aa" + n + "<"})
      if (!EscribeControlador(c, fallo)) return Orden::Fallo;
    float inicio = TheClock().Timer();
    // The JAR confirms the selection with a status byte; a controller that keeps silent is opened
    // anew on every round after 5 s, and given up after kEsperaConfirmacionJAR.
    for (;;) {
      sondeo.Round();
      if (espera.Parada()) return Orden::Parada;
      float t = TheClock().TimerSince(inicio);
      if (t > kEsperaConfirmacionJAR) {
        fallo = FalloDeBus("El controlador no confirma el eje " + n + text::kCrLf);
        return Orden::Fallo;
      }
      if (t > 5) {
        ibonl(DispositivoControlador, 0);
        espera.Pausa(0.1f);
        DispositivoControlador = static_cast<std::int16_t>(AbreDispositivoGPIB(direccion));
        if (!espera.Pausa(0.7f)) return Orden::Parada;
        ibclr(DispositivoControlador);
      }
      int estado = 0;
      ibrsp(DispositivoControlador, estado);
      if (!SinTiempoAgotado(fallo)) return Orden::Fallo;
      // A STOP in the pause has halted the controller: the move goes no further.
      if (!espera.Pausa(0.3f)) return Orden::Parada;
      if (estado != 0) break;
    }
    if (!EscribeControlador("S<", fallo)) return Orden::Fallo;
    RespuestaControlador = "    ";
    if (!EscribeControlador("Aa<", fallo)) return Orden::Fallo;
    ibrd(DispositivoControlador, RespuestaControlador);
    if (!SinTiempoAgotado(fallo)) return Orden::Fallo;
    // The fourth character of the reply is the axis the JAR has selected.
    const char seleccionado = RespuestaControlador.size() >= 4 ? RespuestaControlador[3] : ' ';
    if (seleccionado < '1' || seleccionado > '6') {
      fallo = FalloDeRespuesta("JAR controller", "Aa<", RespuestaControlador, "the selected axis (1 to 6) as its fourth character");
      return Orden::Fallo;
    }
    if (seleccionado - '0' == eje) break;
    if (selecciones + 1 >= kSeleccionesJAR) {
      fallo = FalloDeBus("El controlador responde por otro eje: \"" + text::QuoteForBox(RespuestaControlador) +
                      "\", se esperaba el eje " + n + text::kCrLf);
      return Orden::Fallo;
    }
  }
  for (const std::string& c : {std::string("L<"), "Pat" + T + "<", std::string("Dad<"), "Va" + V + "<", std::string("G")})
    if (!EscribeControlador(c, fallo)) return Orden::Fallo;
  return Orden::Enviada;
}

class ControladorJAR final : public ControladorGPIB {
 public:
  // The JAR has no position query: where its axes stand is its own, and it takes a limited axis
  // its own way within the travel its set-up gave it.
  bool LugarEnRecorrido(const EjesCorrida&, int, const Espera&, std::optional<LugarEje>& lugar, Fallo&) const override {
    lugar.reset();
    return true;
  }

 protected:
  // The JAR answers its presence query: the reply is read.
  void TrasPresencia(const Espera&) const override {
    if ((ibsta & gpib::kErr) == 0) ibrd(DispositivoControlador, RespuestaControlador);
  }
  std::vector<std::string> InicioProgramador() const override { return {"H<", "L<", "Fe<", "Dad<", "Ded<"}; }
  // A planar set-up sends the line with limits for EJEX and EJEY, a cylindrical one for EJEY.
  bool LimitesDeOficio(const EjesCorrida& e, int ranura) const override {
    using acqdef::ClaseMedida;
    return config::LimitesDeOficio(config::Controlador::JAR, ranura, e.tipo == ClaseMedida::CPPA, e.tipo == ClaseMedida::CPCA);
  }

  FinMovimiento OrdenMovimiento(const EjesCorrida& e, int eje, float destino, bool, const std::string& T,
                                const std::string& V, const Espera& espera, int&, double& distancia,
                                Fallo& fallo) const override {
    const Orden orden = OrdenJAR(e.direccion, eje, T, V, espera, fallo);
    if (orden == Orden::Parada) return FinMovimiento::Parada;
    if (orden == Orden::Fallo) return FinMovimiento::Fallo;
    // The JAR goes its own way ("Dad<") from where the run left the axis: the shorter way round a
    // free axis, the way within its travel on a limited one (from a place the run does not know, as
    // far as the travel lets it be).
    const bool rotativo = !EjeLineal(e, eje);
    if (!rotativo || !e.Limitado(eje)) {
      distancia = DistanciaDesdeLugar(eje, rotativo, destino, 'd');
      return FinMovimiento::Llegada;
    }
    const std::size_t s = static_cast<std::size_t>(e.Ranura(eje));
    const config::RecorridoGiro r = config::RecorridoControlador(e.limites.limIda[s].valor, e.limites.limRet[s].valor);
    const std::optional<double> lugar = LugarEjes[static_cast<std::size_t>(eje - 1)];
    const double x = r.Lugar(destino);
    distancia = lugar ? std::fabs(r.CaminoDentroDe(*lugar, destino)) : std::max(x, r.largo - x);
    return FinMovimiento::Llegada;
  }

  FinBarrido PreambuloBarrido(const Espera& espera) const override {
    ibclr(DispositivoControlador);
    return espera.Pausa(0.3f) ? FinBarrido::Completo : FinBarrido::Parada;
  }
  std::vector<std::pair<std::string, float>> OrdenesBarrido(const std::string& n, const std::string& S,
                                                            const std::string& E, const std::string& I,
                                                            const std::string& V) const override {
    std::vector<std::pair<std::string, float>> ordenes;
    for (const std::string& c : {std::string("H<"), std::string("L<"), std::string("Daf<"), "Aa" + n + "<",
                                 "Pas" + S + "<", "Pab" + E + "<", "I" + I + "<", "Va" + V + "<", std::string("MR<"),
                                 std::string("H<"), std::string("G<")})
      ordenes.push_back({c, 0});
    return ordenes;
  }
};

}  // namespace

const UnidadControlador& UnidadJAR() {
  static const ControladorJAR unidad;
  return unidad;
}

}  // namespace corvane::acquisition
