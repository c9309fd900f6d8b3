// The ORBIT controller: each move asks the axis's position ("X1<") and sends its target in a set
// direction mode on a limited axis (config::SentidoLimitadoORBIT), the shorter way ("Dad<") on any
// other; a sweep is one "MR" run forwards from its start to its end (its set-up sends "Daf<"). The
// same query says where each limited axis stands against its travel before anything moves.
#include <cmath>
#include <optional>

#include "acquisition/instrumentos/ControladorGPIB.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "acquisition/instrumentos/UnidadesControlador.h"
#include "config/ModelosPosicionador.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

bool LeePosicionORBIT(const std::string& campo, std::optional<double>& posicion) {
  posicion.reset();
  if (campo.empty() || campo[0] != 'O') return true;
  const std::optional<long> milesimas = campo.size() < 7 ? std::nullopt : text::ParseWhole(text::LTrim(text::Right(campo, 6)));
  if (!milesimas) return false;
  posicion = static_cast<double>(*milesimas) / 1000.0;
  return true;
}

namespace {

// The position query of the axis selected ("X1<"), asked again while the reply is not valid, at
// most kConsultasPosicionORBIT times in all (`consultas` counts them): Llegada with the position,
// Fallo with the failure, or Parada when `espera` heard a STOP in one of its pauses (its halt
// discarded the reply the query waits for).
FinMovimiento ConsultaPosicion(const Espera& espera, int& consultas, double& actual, Fallo& fallo) {
  constexpr FinMovimiento kFallo = FinMovimiento::Fallo, kParada = FinMovimiento::Parada;
  for (;;) {
    ++consultas;
    if (!EscribeControlador(ProtocoloControladorGPIB::kPosicion, fallo)) return kFallo;
    if (!espera.Pausa(0.1f)) return kParada;
    std::string respuesta(11, ' ');
    ibrd(DispositivoControlador, respuesta);
    if ((ibsta & gpib::kErr) != 0) return fallo = FalloDeBus(TextoEstadoGPIB(ibsta, iberr)), kFallo;
    if (!espera.Pausa(0.1f)) return kParada;
    ibclr(DispositivoControlador);
    if ((ibsta & gpib::kErr) != 0) return fallo = FalloDeBus(TextoEstadoGPIB(ibsta, iberr)), kFallo;
    if (!espera.Pausa(0.1f)) return kParada;
    int estado = 0;
    ibrsp(DispositivoControlador, estado);
    std::optional<double> posicion;
    if (!LeePosicionORBIT(respuesta, posicion)) {
      fallo = FalloDeRespuesta("ORBIT controller", ProtocoloControladorGPIB::kPosicion, respuesta,
                               "\"O\" and the position in thousandths in its last six characters");
      return kFallo;
    }
    if (posicion) {
      actual = *posicion;
      return FinMovimiento::Llegada;
    }
    if (consultas >= kConsultasPosicionORBIT) {
      fallo = FalloDeBus("Respuesta de posicion no valida del controlador: \"" + text::QuoteForBox(text::RTrim(respuesta)) +
                         "\"" + text::kCrLf);
      return kFallo;
    }
  }
}

// The travel the set-up gave a limited rotary axis (by the limits of its slot).
config::RecorridoGiro RecorridoDe(const EjesCorrida& e, int eje) {
  const std::size_t s = static_cast<std::size_t>(e.Ranura(eje));
  return config::RecorridoControlador(e.limites.limIda[s].valor, e.limites.limRet[s].valor);
}

class ControladorORBIT final : public ControladorGPIB {
 public:
  // A limited axis where its position query puts it: a rotary one on the travel its set-up gave
  // it, a linear one straight against its limits as the rules of the definition hold its moves to
  // them (none when they are one value: the rules hold it to none).
  bool LugarEnRecorrido(const EjesCorrida& e, int eje, const Espera& espera, std::optional<LugarEje>& lugar,
                        Fallo& fallo) const override {
    lugar.reset();
    if (!e.Limitado(eje)) return true;
    const std::size_t s = static_cast<std::size_t>(e.Ranura(eje));
    const double ida = e.limites.limIda[s].valor, ret = e.limites.limRet[s].valor;
    const bool lineal = EjeLineal(e, eje);
    if (lineal && ida == ret) return true;
    // A STOP in a pause leaves nothing to judge: the run, which moves nothing after it, says so.
    ibclr(DispositivoControlador);
    if (!espera.Pausa(0.1f)) return true;
    if (!EscribeControlador("Aa" + std::to_string(eje) + "<Ae0<", fallo)) return false;
    if (!espera.Pausa(0.1f)) return true;
    int consultas = 0;
    double actual = 0;
    switch (ConsultaPosicion(espera, consultas, actual, fallo)) {
      case FinMovimiento::Fallo: return false;
      case FinMovimiento::Parada: return true;
      case FinMovimiento::Llegada: break;
    }
    const char* aMano = "from the ORBIT controller itself";
    if (lineal) {
      const double inferior = ida > ret ? ret : ret - 360;
      // Within a thousandth, the resolution of the reply.
      lugar = LugarEje{actual, inferior, ida, actual >= inferior - 1e-3 && actual <= ida + 1e-3, aMano};
      return true;
    }
    const config::RecorridoGiro r = RecorridoDe(e, eje);
    lugar = LugarEje{actual, r.Inferior(), r.Inferior() + r.largo, r.Dentro(actual), aMano};
    return true;
  }


 protected:
  void TrasPresencia(const Espera& espera) const override { espera.Pausa(0.3f); }
  std::vector<std::string> InicioProgramador() const override { return {"HL<", "Fe<", "Dad<Ded<"}; }
  bool LimitesDeOficio(const EjesCorrida&, int) const override { return false; }

  // The preamble, the position query and the move command. Each pause lets window events through:
  // a STOP there has halted the controller (and so discarded the reply a position query waits
  // for), and the move ends before its next command, the axis never started.
  FinMovimiento OrdenMovimiento(const EjesCorrida& e, int eje, float destino, bool retorno, const std::string& T,
                                const std::string& V, const Espera& espera, int& consultas, double& distancia,
                                Fallo& fallo) const override {
    constexpr FinMovimiento kFallo = FinMovimiento::Fallo, kParada = FinMovimiento::Parada;
    const std::string n = std::to_string(eje);
    if (!espera.Pausa(1)) return kParada;
    ibclr(DispositivoControlador);
    if (!espera.Pausa(0.1f)) return kParada;
    for (const char* c : {"H", "L", "MT"}) {
      if (!EscribeControlador(c, fallo)) return kFallo;
      if (!espera.Pausa(0.1f)) return kParada;
    }
    if (!EscribeControlador("Aa" + n + "<Ae0<", fallo)) return kFallo;
    if (!espera.Pausa(0.1f)) return kParada;

    double actual = 0;
    if (const FinMovimiento f = ConsultaPosicion(espera, consultas, actual, fallo); f != FinMovimiento::Llegada) return f;

    // The direction: "Dad<", the shorter way, on a free axis; on a limited one (by LIMITAR of the
    // slot the limits give this controller axis, the one its set-up gave travel limits by) the
    // run's rule, "Daf<" counting the angle from 0 to 360 without passing 0 and "Dar<" from -180 to
    // 180 without passing 180, or the other mode where the rule's way would leave the travel.
    const bool lineal = EjeLineal(e, eje);
    char modo = 'd';
    if (e.Limitado(eje)) {
      const std::optional<char> elegido =
          lineal ? std::optional<char>(config::ReglaSentidoORBIT(actual, destino, retorno))
                 : config::SentidoLimitadoORBIT(actual, destino, retorno, RecorridoDe(e, eje));
      if (!elegido) {
        fallo = FalloDeBus("El eje " + n + " no puede ir de " + text::FormatDecimal(actual) + " a " +
                           text::FormatSingle(destino) + " sin salir de su recorrido" + text::kCrLf);
        return kFallo;
      }
      modo = *elegido;
    }
    const std::string sentido = std::string("Da") + modo + "<";
    distancia = lineal ? std::fabs(destino - actual) : std::fabs(config::CaminoGiro(actual, destino, modo));
    for (const std::string& c : {"Pat" + T + "<", sentido, "Va" + V + "<", std::string("H")}) {
      if (!EscribeControlador(c, fallo)) return kFallo;
      if (!espera.Pausa(0.1f)) return kParada;
    }
    return EscribeControlador("G", fallo) ? FinMovimiento::Llegada : kFallo;
  }

  FinBarrido PreambuloBarrido(const Espera& espera) const override {
    return espera.Pausa(1) ? FinBarrido::Completo : FinBarrido::Parada;
  }
  std::vector<std::pair<std::string, float>> OrdenesBarrido(const std::string& n, const std::string& S,
                                                            const std::string& E, const std::string& I,
                                                            const std::string& V) const override {
    return {{"HL<Aa" + n + "<Ae0<J00001<", 0.1f},
            {"Daf<", 0.1f},
            {"Pas" + S + "<Pab" + E + "<", 0.1f},
            {"I" + I + "<Va" + V + "<MR<H", 0.1f},
            {"G", 0}};
  }
};

}  // namespace

const UnidadControlador& UnidadORBIT() {
  static const ControladorORBIT unidad;
  return unidad;
}

}  // namespace corvane::acquisition
