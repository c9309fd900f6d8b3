// The ORBIT controller: each move asks the axis's position ("X1<") and sends its target in a set
// direction on a limited axis, the shorter way ("Dad<") on any other; a sweep is one "MR" run
// forwards ("Daf<") from its start to its end.
#include <optional>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/ControladorGPIB.h"
#include "acquisition/instrumentos/UnidadesControlador.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "base/Procedimientos.h"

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

class ControladorORBIT final : public ControladorGPIB {
 protected:
  void TrasPresencia() const override { EsperaSegundos(0.3f); }
  std::vector<std::string> InicioProgramador() const override { return {"HL<", "Fe<", "Dad<Ded<"}; }
  bool LimitesDeOficio(int) const override { return false; }

  // The preamble, the position query and the move command.
  bool OrdenMovimiento(int eje, float destino, const std::string& T, const std::string& V, int& consultas,
                       double& distancia) const override {
    const std::string n = std::to_string(eje);
    EsperaSegundos(1);
    ibclr(DispositivoControlador);
    EsperaSegundos(0.1f);
    for (const char* c : {"H", "L", "MT"}) {
      if (!EscribeControlador(c)) return false;
      EsperaSegundos(0.1f);
    }
    if (!EscribeControlador("Aa" + n + "<Ae0<")) return false;
    EsperaSegundos(0.1f);

    double actual = 0;
    for (;;) {
      ++consultas;
      if (!EscribeControlador(ProtocoloControladorGPIB::kPosicion)) return false;
      EsperaSegundos(0.1f);
      std::string respuesta(11, ' ');
      ibrd(DispositivoControlador, respuesta);
      if ((ibsta & gpib::kErr) != 0) return FallaMovimiento(TextoEstadoGPIB(ibsta, iberr)), false;
      EsperaSegundos(0.1f);
      ibclr(DispositivoControlador);
      if ((ibsta & gpib::kErr) != 0) return FallaMovimiento(TextoEstadoGPIB(ibsta, iberr)), false;
      EsperaSegundos(0.1f);
      int estado = 0;
      ibrsp(DispositivoControlador, estado);
      std::optional<double> posicion;
      if (!LeePosicionORBIT(respuesta, posicion)) {
        RechazaRespuesta("ORBIT controller", ProtocoloControladorGPIB::kPosicion, respuesta,
                         "\"O\" and the position in thousandths in its last six characters");
        return false;
      }
      if (posicion) {
        actual = *posicion;
        break;
      }
      if (consultas >= kConsultasPosicionORBIT) {
        FallaMovimiento("Respuesta de posicion no valida del controlador: \"" + text::QuoteForBox(text::RTrim(respuesta)) + "\"" + text::kCrLf);
        return false;
      }
    }

    if (!EscribeControlador("Pat" + T + "<")) return false;
    EsperaSegundos(0.1f);
    std::string sentido;
    // The direction of a limited axis: LIMITAR of the slot the limits give this controller axis,
    // the one its set-up gave travel limits by.
    const bool limitado = EjeLimitadoAdq(eje);
    if (!limitado) {
      sentido = "Dad<";
    } else if (RetornoBarrido) {
      sentido = "Dar<";
      RetornoBarrido = false;
    } else if (destino >= 180) {
      sentido = destino > actual ? "Dar<" : "Daf<";
    } else {
      sentido = destino > actual ? "Daf<" : "Dar<";
    }
    distancia = DistanciaGiro(actual, destino, sentido[2], !EjeLineal(eje));
    if (!EscribeControlador(sentido)) return false;
    EsperaSegundos(0.1f);
    if (!EscribeControlador("Va" + V + "<")) return false;
    EsperaSegundos(0.1f);
    if (!EscribeControlador("H")) return false;
    EsperaSegundos(0.1f);
    return EscribeControlador("G");
  }

  FinBarrido PreambuloBarrido() const override { return Pausa(1) ? FinBarrido::Completo : FinBarrido::Parada; }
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
