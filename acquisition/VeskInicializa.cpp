#include "acquisition/VeskInicializa.h"

#include <optional>

#include "acqdef/RevisionRango.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace forms = corvane::forms;
namespace gpib = corvane::gpib;
namespace text = corvane::text;

namespace {

bool EscribeProgramador(const std::string& comando) {
  ibwrt(DispositivoControlador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  AbandonaAdquisicion(kMensajeBusGPIB + text::kCrLf + TextoEstadoGPIB(ibsta, iberr));
  return false;
}

bool Argumento(corvane::config::OrdenControlador orden, double valor, std::string& campo) {
  const std::optional<std::string> argumento = corvane::config::ArgumentoOrden(orden, valor);
  if (argumento) {
    campo = *argumento;
    return true;
  }
  AbandonaAdquisicion("Valor no admitido por el controlador: " + text::FormatDecimal(valor));
  return false;
}

// The controllers take a negative limit as its positive angle.
double LimitePositivo(double limite) { return limite < 0 ? limite + 360 : limite; }

// The LENZE start-up of the slots in use: control byte 16 and device command 42 to each drive.
bool ArrancaDrives() {
  using text::kCrLf;
  for (std::size_t s = 0; s < 6; ++s) {
    if (ProgramadorRanura(s) == 0) continue;
    const int n = ProgramadorRanura(s);
    if (!(n >= 1 && n <= 6)) {
      AbandonaAdquisicion(kMensajeBusCAN + kCrLf + "Eje de accionamiento no valido: " + std::to_string(n));
      return false;
    }
    const auto eje = static_cast<std::int16_t>(n);
    ControlEje[static_cast<std::size_t>(eje - 1)] = 16;
    std::int32_t resultado = 0;
    EnviaControlEje(eje, {16, 0, 0, 0, 0, 0, 0, 0}, resultado);
    EsperaSegundos(0.1f);
    if (resultado == 0) EscribeCodigoDrive(eje, 1, 2, 0, 42, 2, resultado);
    EsperaSegundos(1);
    if (resultado != 0) {
      std::string texto;
      if (resultado == 128) texto = "El accionamiento " + std::to_string(eje) + " rechaza la orden 42" + kCrLf;
      else TextoEstadoCAN(resultado, texto);
      AbandonaAdquisicion(kMensajeBusCAN + kCrLf + texto);
      return false;
    }
  }
  return true;
}

// The LENZE drives of the slots in use, prepared from the run's limits file. The first axis that
// fails ends the preparation: the run is abandoned before anything moves.
void InicializaDrivesCAN() {
  for (std::size_t s = 0; s < 6; ++s) {
    if (ProgramadorRanura(s) == 0) continue;
    InicializaEjeCAN(ProgramadorRanura(s),
                     LimitesEjeAdquisicion{RanuraLimitada(s), LimitesAdq.limIda[s].valor, LimitesAdq.limRet[s].valor,
                                           LimitesAdq.tolerancia[s].valor},
                     AdquisicionAbortada);
    if (AdquisicionAbortada) return;
  }
}

}  // namespace

std::int16_t CuentaPuntosEje(double a, double b, double d) {
  // The span is taken to the hundredth the values are kept to, from the start up to the end: the
  // definition's rules refuse an end below the start and an increment of 0 before a run counts.
  const std::optional<double> puntos = corvane::acqdef::PuntosFila(a, b, d);
  return puntos ? text::CInt(*puntos) : 1;
}

void CalculaPuntosMedida() {
  RetornoBarrido = false;

  const bool refA1 = LimitesAdq.testSet[0] == corvane::config::Puerto::a1;
  const bool prinB1 = LimitesAdq.testSet[1] == corvane::config::Puerto::b1;
  ParametroS = refA1 ? (prinB1 ? "S11" : "S21") : (prinB1 ? "S12" : "S22");

  using corvane::acqdef::ClaseMedida;
  const ClaseMedida tipo = TipoMedidaAdq;
  if (tipo == ClaseMedida::CPCal) {
    PuntosBarrido = CuentaPuntosEje(BarridoTheta.inicio.valor, BarridoTheta.fin.valor, BarridoTheta.incremento.valor);
    NumeroBarridos = 2;
  } else if (tipo != ClaseMedida::Ninguna &&
             !(tipo == ClaseMedida::CPCA && BarridoAdq.eje == corvane::acqdef::ClaseEje::Ninguno)) {
    // A cylinder is counted by its sweep axis, rotary or linear: none leaves the counts as they were.
    PuntosBarrido = CuentaPuntosEje(BarridoAdq.inicio.valor, BarridoAdq.fin.valor, BarridoAdq.incremento.valor);
    NumeroBarridos = CuentaPuntosEje(SaltoAdq.inicio.valor, SaltoAdq.fin.valor, SaltoAdq.incremento.valor);
  }
}

void InicializaControladores() {
  PonTextoVesk("COMPROBANDO EL POSICIONADOR..." + text::kCrLf);
  const bool jar = TipoPosicionador == corvane::config::Controlador::JAR;
  const bool orbit = TipoPosicionador == corvane::config::Controlador::ORBIT;
  int intentos = 0;
  for (;;) {
    if (!CompruebaPosicionador()) return;
    if (!jar && !orbit) {
      if (ArrancaDrives()) PonTextoConect("Todos los controladores han sido inicializados correctamente");
      return;
    }
    LineaFichero = "   ";
    ibclr(DispositivoControlador);
    EsperaSegundos(0.3f);
    ibwrt(DispositivoControlador, ProtocoloControladorGPIB::kPresencia);
    if (jar) {
      if ((ibsta & gpib::kErr) == 0) ibrd(DispositivoControlador, LineaFichero);
    } else {
      EsperaSegundos(0.3f);
    }
    const int estado = ibsta;
    corvane::DoEvents();
    if ((estado & (gpib::kTimo | gpib::kErr)) == 0) break;
    Pitido();
    int respuesta = forms::MsgBox("Please switch on the controller and press Aceptar.",
                                  forms::vbExclamation | forms::vbOKCancel, TituloAplicacion);
    corvane::DoEvents();
    if (respuesta == forms::vbCancel || ParadaSolicitada) return AbandonaAdquisicionSinAviso();
    if (++intentos >= kIntentosConexion) return AbandonaAdquisicion(kMensajeBusGPIB + text::kCrLf + TextoEstadoGPIB(estado, iberr));
  }
  int byte = 0;
  ibrsp(DispositivoControlador, byte);
  PonTextoVesk("INICIALIZANDO LAS DIRECCIONES DE BUS DE LOS EQUIPOS...");
}

void InicializaProgramador() {
  const bool jar = TipoPosicionador == corvane::config::Controlador::JAR;
  if (!jar && TipoPosicionador != corvane::config::Controlador::ORBIT) {
    InicializaDrivesCAN();
    return;
  }
  PonTextoVesk(" INICIALIZANDO EL PROGRAMADOR DE POSICIONES...");
  // Where the axes stand is not known until the run has taken them somewhere.
  LugarEjes.fill(std::nullopt);
  const std::vector<std::string> inicio =
      jar ? std::vector<std::string>{"H<", "L<", "Fe<", "Dad<", "Ded<"} : std::vector<std::string>{"HL<", "Fe<", "Dad<Ded<"};
  for (const std::string& c : inicio)
    if (!EscribeProgramador(c)) return;
  for (std::size_t s = 0; s < 6; ++s) {
    const double ida = LimitePositivo(LimitesAdq.limIda[s].valor);
    const double ret = LimitePositivo(LimitesAdq.limRet[s].valor);
    const int eje = ProgramadorRanura(s);
    bool conLimites;
    using corvane::acqdef::ClaseMedida;
    if (jar && ((TipoMedidaAdq == ClaseMedida::CPPA && (eje == 4 || eje == 5)) ||
                (TipoMedidaAdq == ClaseMedida::CPCA && eje == 5)))
      conLimites = true;
    else if (eje == 0)
      continue;
    else
      conLimites = RanuraLimitada(s);
    std::string t, f, r;
    using corvane::config::OrdenControlador;
    if (!Argumento(OrdenControlador::Tolerancia, LimitesAdq.tolerancia[s].valor, t)) return;
    std::string linea = ProtocoloControladorGPIB::EjeSinLimites(std::to_string(eje), t);
    if (conLimites) {
      if (!Argumento(OrdenControlador::LimiteIda, ida, f) || !Argumento(OrdenControlador::LimiteRetorno, ret, r))
        return;
      linea = ProtocoloControladorGPIB::EjeConLimites(std::to_string(eje), t, f, r);
    }
    if (!EscribeProgramador(linea)) return;
  }
  EscribeProgramador(ProtocoloControladorGPIB::kParada);
}
