#include "positioner/ModosEje.h"

#include <cmath>

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "shell/Funciones.h"
#include "shell/Procedimientos.h"

using namespace corvane::forms;
using corvane::text::Val;

namespace {

constexpr double kPlazoBase = 30;  // seconds every move may take beyond its travel

}  // namespace

bool PermiteMovimientoManual() { return !AdquisicionEnCurso || !AdquisicionEnCurso(); }

int NumeroEje(const std::string& texto) {
  if (!corvane::text::NumeroLegible(texto)) return 0;
  const double v = Val(texto);
  if (v < 1 || v > 6 || v != std::floor(v)) return 0;
  return static_cast<int>(v);
}

EstadoCajaEje CompruebaCajaEje(TextBox& caja, const std::string& avisoInactivo) {
  if (!CompruebaRangoEnteroEje(caja.Text(), "1", "6", "ID. EJE", "Id. Eje", "", "")) {
    caja.SetText("1");
    corvane::config::PonFoco(caja);
    return EstadoCajaEje::Rechazado;
  }
  const int n = NumeroEje(caja.Text());
  if (n == 0 || EjeActivo[n - 1] == corvane::config::Respuesta::No) {
    MsgBox(avisoInactivo, vbExclamation, "DISABLED AXIS");
    corvane::config::PonFoco(caja);
    caja.SetSelStart(0);
    return EstadoCajaEje::Inactivo;
  }
  return EstadoCajaEje::Valido;
}

RangoValor RangoDeEje(const std::string& textoEje, bool conLimites) {
  const int n = NumeroEje(textoEje);
  if (n == 0) return {};
  RangoValor rango;
  if (EjeTipo[n - 1] == corvane::config::TipoEje::Rotativo) rango = {"-360", "360", " (°)"};
  else if (EjeTipo[n - 1] == corvane::config::TipoEje::Lineal) rango = {"0", "10000", " (cm)"};
  if (conLimites && TipoEjeMovimiento[n - 1] == "rotativo_limitado") {
    rango.minimo = EjeLimiteInf[n - 1].texto;
    rango.maximo = EjeLimiteSup[n - 1].texto;
  }
  return rango;
}

bool CompruebaCajaValor(TextBox& caja, const RangoValor& rango, const std::string& nombre, const std::string& simbolo,
                        const std::string& comparado) {
  const std::string valor = comparado.empty() ? caja.Text() : comparado;
  const bool valido =
      CompruebaRangoRealEje(valor, rango.minimo, rango.maximo, nombre, simbolo, rango.unidades, "");
  if (!valido) {
    caja.SetText(rango.maximo);
    corvane::config::PonFoco(caja);
  }
  caja.SetText(ComaAPunto(corvane::text::Format(Val(caja.Text()), "0.0000")));
  caja.SetSelStart(0);
  return valido;
}

bool CompruebaCajaVelocidad(TextBox& caja, const std::string& nombre, const std::string& simbolo,
                            const std::string& titulo) {
  const bool valido = CompruebaRangoRealEje(caja.Text(), "0", "100", nombre, simbolo, "%", titulo);
  if (!valido) {
    caja.SetText("100");
    corvane::config::PonFoco(caja);
  }
  if (!caja.Text().empty()) caja.SetText(ComaAPunto(corvane::text::Format(Val(caja.Text()), "0.0000")));
  caja.SetSelStart(0);
  return valido;
}

double VelocidadDrive(int eje, const std::string& porcentaje) {
  return ValorDrive(Val(porcentaje) / 100 * EjeVelMax[eje - 1].valor * 6);
}

bool DentroDeVentana(int eje, double posicion, double objetivoDrive) {
  double distancia = std::fabs(posicion - objetivoDrive / 10000);
  if (EjeTipo[eje - 1] == corvane::config::TipoEje::Rotativo) {
    distancia = std::fmod(distancia, 360.0);
    distancia = std::min(distancia, 360.0 - distancia);
  }
  return distancia <= EjeVentPos[eje - 1].valor / 2;
}

void MarcaEjeEnMovimiento(int eje, bool enMovimiento) {
  if (VistaPrincipal.colorEje) VistaPrincipal.colorEje(eje - 1, enMovimiento ? vbRed : vbBlack);
}

bool MovimientoEje::Escribe(int codigo, int subindice, double valor, float espera) {
  std::int32_t resultado = 0;
  EscribeCodigoDrive(static_cast<std::int16_t>(eje_), 1, static_cast<std::int16_t>(codigo),
                     static_cast<std::int16_t>(subindice), valor, 2, resultado);
  if (resultado != 0) fallo_ = true;
  return Espera(espera);
}

bool MovimientoEje::Modo(int modo, int perfil, float espera) {
  std::int32_t resultado = 0;
  EscribeModoGiroDrive(static_cast<std::int16_t>(eje_), 1, static_cast<std::int16_t>(modo),
                       static_cast<std::int16_t>(perfil), resultado);
  if (resultado != 0) fallo_ = true;
  return Espera(espera);
}

bool MovimientoEje::Control(int control, float espera) {
  if (EnviaControl(eje_, control) != 0) fallo_ = true;
  return Espera(espera);
}

bool MovimientoEje::Espera(float segundos) {
  if (segundos > 0 && !Abandonado()) EsperaSegundos(segundos);
  return !Abandonado();
}

bool MovimientoEje::Abandonado() const { return fallo_ || ParadaModoManual == -1; }

double MovimientoEje::LeePosicion(double porDefecto) const {
  double valor = porDefecto;
  std::int32_t resultado = 0;
  LeeCodigoDrive(static_cast<std::int16_t>(eje_), 1, 2575, 0, valor, 2, resultado);
  return valor;
}

double MovimientoEje::MarcaArranque() {
  MarcaEjeEnMovimiento(eje_, true);
  const double posicion = LeePosicion();
  MuestraPosicionEje(eje_, posicion / 10000);
  LeeEstadoEje(static_cast<std::int16_t>(eje_));
  return posicion;
}

MovimientoEje::Fin MovimientoEje::EsperaFin(double plazo, const std::function<bool()>& llegada) {
  const double inicio = corvane::TheClock().Now();
  for (;;) {
    corvane::DoEvents();
    if (ParadaModoManual == -1) return Fin::Parada;
    if (corvane::TheClock().Now() - inicio > plazo) return Fin::Plazo;
    LeeEstadoEje(static_cast<std::int16_t>(eje_));
    if (llegada()) return Fin::Llegada;
  }
}

void CancelaMovimiento(Form& ventana, int eje, const std::string& texto, MovimientoEje::Fin fin) {
  EnviaControl(eje, 2);
  std::string aviso = texto;
  if (fin == MovimientoEje::Fin::Plazo)
    aviso += std::string(corvane::text::kCrLf) + "The axis has not ended its move in time.";
  MsgBox(aviso, vbExclamation, "ERROR CONTROLLER");
  if (ventana.IsLoaded()) Unload(ventana);
}

bool MovimientoEje::EnDestino(double objetivo) const {
  return EstadoEjes[eje_ - 1][2] == -1 && DentroDeVentana(eje_, PosicionEjes[eje_ - 1], objetivo);
}

bool MovimientoEje::Concluye(Form& ventana, Fin fin, const std::string& aviso) {
  if (fin != Fin::Llegada) {
    CancelaMovimiento(ventana, eje_, aviso, fin);
    return false;
  }
  EsperaSegundos(0.2f);
  EnviaControl(eje_, 0);
  MarcaEjeEnMovimiento(eje_, false);
  EsperaSegundos(0.1f);
  return true;
}

double PlazoMovimiento(int eje, std::initializer_list<std::pair<double, double>> tramos) {
  double plazo = kPlazoBase;
  const double rampa = EjeDistAcel[eje - 1].valor;
  for (const auto& [distancia, velocidad] : tramos) {
    plazo += 2 * rampa;
    if (velocidad > 0) plazo += 2 * std::fabs(distancia) / velocidad;
  }
  return plazo;
}
