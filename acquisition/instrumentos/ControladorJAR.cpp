// The JAR controller: each move selects its axis and waits for the controller to confirm it (it
// answers "Aa<" with the axis it holds), then sends its target the shorter way ("Dad<"); a sweep
// is one "MR" run forwards ("Daf<") from its start to its end. The set-up of a planar or a
// cylindrical run gives the linear axes their travel limits whatever their LIMITAR.
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/ControladorGPIB.h"
#include "acquisition/instrumentos/UnidadesControlador.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "base/Procedimientos.h"

namespace corvane::acquisition {

namespace {

enum class Orden { Enviada, Parada, Fallo };

// The preamble, the controller's confirmation of the axis and the move command.
Orden OrdenJAR(int eje, const std::string& T, const std::string& V) {
  const std::string n = std::to_string(eje);
  for (int selecciones = 0;; ++selecciones) {
    DoEvents();
    if (ParadaSolicitada) return Orden::Parada;
    ibclr(DispositivoControlador);
    for (const std::string& c : {std::string("H<"), std::string("L<"), std::string("MT<"), "Aa" + n + "<"})
      if (!EscribeControlador(c)) return Orden::Fallo;
    float inicio = TheClock().Timer();
    // The JAR confirms the selection with a status byte; a controller that keeps silent is opened
    // anew on every round after 5 s, and given up after kEsperaConfirmacionJAR.
    for (;;) {
      DoEvents();
      if (ParadaSolicitada) return Orden::Parada;
      float t = TheClock().TimerSince(inicio);
      if (t > kEsperaConfirmacionJAR) {
        FallaMovimiento("El controlador no confirma el eje " + n + text::kCrLf);
        return Orden::Fallo;
      }
      if (t > 5) {
        ibonl(DispositivoControlador, 0);
        EsperaSegundos(0.1f);
        DispositivoControlador = static_cast<std::int16_t>(AbreDispositivoGPIB(DireccionControlador));
        EsperaSegundos(0.7f);
        ibclr(DispositivoControlador);
      }
      int estado = 0;
      ibrsp(DispositivoControlador, estado);
      if (!SinTiempoAgotado()) return Orden::Fallo;
      EsperaSegundos(0.3f);
      if (estado != 0) break;
    }
    if (!EscribeControlador("S<")) return Orden::Fallo;
    LineaFichero = "    ";
    if (!EscribeControlador("Aa<")) return Orden::Fallo;
    ibrd(DispositivoControlador, LineaFichero);
    if (!SinTiempoAgotado()) return Orden::Fallo;
    // The fourth character of the reply is the axis the JAR has selected.
    const char seleccionado = LineaFichero.size() >= 4 ? LineaFichero[3] : ' ';
    if (seleccionado < '1' || seleccionado > '6') {
      RechazaRespuesta("JAR controller", "Aa<", LineaFichero, "the selected axis (1 to 6) as its fourth character");
      return Orden::Fallo;
    }
    if (seleccionado - '0' == eje) break;
    if (selecciones + 1 >= kSeleccionesJAR) {
      FallaMovimiento("El controlador responde por otro eje: \"" + text::QuoteForBox(LineaFichero) +
                      "\", se esperaba el eje " + n + text::kCrLf);
      return Orden::Fallo;
    }
  }
  for (const std::string& c : {std::string("L<"), "Pat" + T + "<", std::string("Dad<"), "Va" + V + "<", std::string("G")})
    if (!EscribeControlador(c)) return Orden::Fallo;
  return Orden::Enviada;
}

class ControladorJAR final : public ControladorGPIB {
 protected:
  // The JAR answers its presence query: the reply is read.
  void TrasPresencia() const override {
    if ((ibsta & gpib::kErr) == 0) ibrd(DispositivoControlador, LineaFichero);
  }
  std::vector<std::string> InicioProgramador() const override { return {"H<", "L<", "Fe<", "Dad<", "Ded<"}; }
  // A planar set-up sends the line with limits for EJEX and EJEY, a cylindrical one for EJEY.
  bool LimitesDeOficio(int ranura) const override {
    using acqdef::ClaseMedida;
    return config::LimitesDeOficio(config::Controlador::JAR, ranura, TipoMedidaAdq == ClaseMedida::CPPA,
                                   TipoMedidaAdq == ClaseMedida::CPCA);
  }

  bool OrdenMovimiento(int eje, float destino, const std::string& T, const std::string& V, int&,
                       double& distancia) const override {
    if (OrdenJAR(eje, T, V) != Orden::Enviada) return false;
    // The JAR goes the shorter way ("Dad<") from where the run left the axis.
    distancia = DistanciaDesdeLugar(eje, destino, 'd');
    return true;
  }

  FinBarrido PreambuloBarrido() const override {
    ibclr(DispositivoControlador);
    return Pausa(0.3f) ? FinBarrido::Completo : FinBarrido::Parada;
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
