#include "positioner/ParametrosEje.h"

#include <cmath>

#include "config/Configuracion.h"
#include "config/ModelosPosicionador.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace {

constexpr int kPulsosListo = 5;           // ready-check pulses before the drive is given up

// Writes one drive code, waits (0.1 s unless told otherwise) and says whether the drive took it.
bool Escribe(int n, int codigo, int subindice, double valor, int formato, float espera = 0.1f) {
  std::int32_t resultado = 0;
  EscribeCodigoDrive(static_cast<std::int16_t>(n), 1, static_cast<std::int16_t>(codigo),
                     static_cast<std::int16_t>(subindice), valor, static_cast<std::int16_t>(formato), resultado);
  EsperaSegundos(espera);
  return resultado == 0;
}

bool EscribeModo(int n, int modo, int perfil) {
  std::int32_t resultado = 0;
  EscribeModoGiroDrive(static_cast<std::int16_t>(n), 1, static_cast<std::int16_t>(modo),
                       static_cast<std::int16_t>(perfil), resultado);
  EsperaSegundos(0.1f);
  return resultado == 0;
}

bool EscribeControl(int n, int control, float espera = 0.1f) {
  std::int32_t resultado = EnviaControl(n, control);
  EsperaSegundos(espera);
  return resultado == 0;
}

// A position read from the drive; 0 when it does not answer (the result is not looked at).
double LeePosicion(int n) {
  double valor = 0;
  std::int32_t resultado = 0;
  LeeCodigoDrive(static_cast<std::int16_t>(n), 1, 2575, 0, valor, 2, resultado);
  return valor;
}

// A rotary limit brought into plus or minus half a turn, in degrees.
double LimiteRotativo(double grados) {
  if (grados < 0) grados += 360;
  if (grados > 180) grados -= 360;
  return grados;
}

// A drive position brought into the range the axis kind works in.
double PosicionEnRango(double valor, const std::string& tipo) {
  if (valor < 0) valor += kVuelta;
  if (tipo == "rotativo_limitado" && valor > kMediaVuelta) valor -= kVuelta;
  if (tipo == "rotativo_nolimitado" && valor == kVuelta) valor = 0;
  return valor;
}

int Perfil(int n, int k) { return (n - 1) * 3 + k; }

// Kind of travel, direction modes of the three profiles and, for a limited axis, its limits (axis
// values in, drive values written to `ida` and `ret`). The rotary limits of the controller file
// are each brought into plus or minus half a turn; those of a run (`comoRecorrido`) are written as
// the travel they describe (RecorridoRotativo). An axis type that is neither rotary nor linear is
// left as it was. False on the first exchange that fails.
bool PreparaRecorrido(int n, bool limitado, corvane::config::TipoEje tipoEje, double limiteIda, double limiteRet,
                      double& ida, double& ret, bool comoRecorrido = false) {
  const bool rotativo = tipoEje == corvane::config::TipoEje::Rotativo;
  if (!rotativo && tipoEje != corvane::config::TipoEje::Lineal) return true;
  const std::string tipo = std::string(rotativo ? "rotativo" : "lineal") + (limitado ? "_limitado" : "_nolimitado");
  TipoEjeMovimiento[n - 1] = tipo;
  const bool giroLibre = tipo == "rotativo_nolimitado";
  if (!Escribe(n, 2528, 0, giroLibre ? 2 : 1, 2)) return false;
  const int modos[3] = {giroLibre ? 15 : 1, giroLibre ? 15 : 1, giroLibre ? 11 : 1};
  for (int k = 0; k < 3; ++k)
    if (!EscribeModo(n, modos[k], Perfil(n, k + 1))) return false;
  if (limitado) {
    if (rotativo && comoRecorrido) {
      corvane::config::RecorridoRotativo(limiteIda, limiteRet, limiteIda, limiteRet);
    } else if (rotativo) {
      limiteIda = LimiteRotativo(limiteIda);
      limiteRet = LimiteRotativo(limiteRet);
    }
    ida = ValorDrive(limiteIda);
    ret = ValorDrive(limiteRet);
    if (!Escribe(n, 2701, 1, ida, 2)) return false;
    if (!Escribe(n, 2701, 2, ret, 2)) return false;
  }
  return Escribe(n, 3021, 0, giroLibre ? 360 : 32767, 1);
}

// The ready check: pulses of the acknowledge byte until the drive reports itself ready (code 2659
// subindex 9 = 1). A drive that answers anything else, or nothing, is given up after the fifth
// pulse.
bool EsperaListo(int n) {
  for (int pulsos = 0; pulsos < kPulsosListo; ++pulsos) {
    if (!EscribeControl(n, 32, 0.4f)) return false;
    std::int32_t resultado = EnviaControl(n, 0);
    if (resultado != 0) return false;
    double valor = -1;
    LeeCodigoDrive(static_cast<std::int16_t>(n), 1, 2659, 9, valor, 2, resultado);
    if (resultado == 0 && valor == 1) return true;
  }
  return false;
}

bool DescargaEje(int n) {
  const int i = n - 1;
  const corvane::config::EjeControlador& e = ControladoresActuales[static_cast<std::size_t>(i)];
  Escribe(n, 2, 0, 41, 2);
  if (!Escribe(n, 2700, 0, 0, 2)) return false;
  if (!Escribe(n, 2, 0, 41, 2, 0.5f)) return false;

  const bool limitado = e.limitado == corvane::config::Respuesta::Si;
  double ida = 0, ret = 0;
  if (!PreparaRecorrido(n, limitado, e.tipo, e.limiteSup.valor, e.limiteInf.valor, ida, ret)) return false;

  if (e.factor == corvane::config::FactorConv::Directo && !Escribe(n, 2527, 0, 0, 2)) return false;
  if (e.factor == corvane::config::FactorConv::Inverso && !Escribe(n, 2527, 0, 1, 2)) return false;

  if (!Escribe(n, 2, 0, 42, 2, 0.5f)) return false;
  if (!EscribeControl(n, 16)) return false;

  const std::string& tipo = TipoEjeMovimiento[i];
  if (e.cambiaOffset == corvane::config::Respuesta::Si) {
    if (!Escribe(n, 2642, 0, PosicionEnRango(ValorDrive(e.offset.valor), tipo), 2)) return false;
  } else {
    const double posicion = PosicionEnRango(LeePosicion(n), tipo);
    PosicionEjes[i] = posicion / 10000;
    if (!Escribe(n, 2642, 0, posicion, 3)) return false;
  }

  if (!EsperaListo(n)) return false;

  const double actual = LeePosicion(n);
  EsperaSegundos(0.1f);
  MuestraPosicionEje(n, actual / 10000);

  if (limitado && !Escribe(n, 2700, 0, 1, 2)) return false;
  if (!Escribe(n, 2708, 1, ValorDrive(e.velMax.valor * 6), 2)) return false;
  if (!Escribe(n, 3012, 0, ValorDrive(e.ventReg.valor), 2)) return false;
  for (int codigo : {2670, 2671, 2672})
    if (!Escribe(n, codigo, 0, ValorDrive(e.ventPos.valor / 2), 2)) return false;
  if (e.tipo == corvane::config::TipoEje::Lineal && !Escribe(n, 2525, 0, 0, 2)) return false;
  if (e.tipo == corvane::config::TipoEje::Rotativo && !Escribe(n, 2525, 0, 7, 2)) return false;
  for (int k = 1; k <= 3; ++k)
    if (!Escribe(n, 4704, Perfil(n, k), e.distAcel.valor * 1000, 2)) return false;
  if (!EscribeModo(n, tipo == "rotativo_nolimitado" ? 15 : 1, (n - 1) * 2 + 19)) return false;
  return Escribe(n, 2, 0, 42, 2, 0.5f);
}

bool PreparaEjeAdquisicion(int n, const LimitesEjeAdquisicion& limites) {
  const int i = n - 1;
  Escribe(n, 2, 0, 41, 2);
  if (!Escribe(n, 2, 0, 41, 2, 0.5f)) return false;
  if (!Escribe(n, 2700, 0, 0, 2)) return false;

  const bool limitado = limites.limitar;
  double ida = 0, ret = 0;
  if (!PreparaRecorrido(n, limitado, ControladoresActuales[i].tipo, limites.limIda, limites.limRet, ida, ret, true))
    return false;
  if (limitado) {
    LimiteIdaDrive[i] = ida;
    LimiteRetDrive[i] = ret;
  }

  if (!Escribe(n, 2, 0, 42, 2, 0.5f)) return false;
  if (!EscribeControl(n, 16)) return false;
  const double posicion = LeePosicion(n);
  PosicionEjes[i] = posicion / 10000;
  // The axis box tells where the axis stands from here on, not what it showed before (a resumed
  // run: where the stopped one last saw it, or nothing since corvane started) until the first move.
  MuestraPosicionEje(n, PosicionEjes[i]);
  if (!Escribe(n, 2642, 0, posicion, 3)) return false;
  if (!EscribeControl(n, 32, 0.4f)) return false;
  if (!EscribeControl(n, 0)) return false;

  if (limitado && !Escribe(n, 2700, 0, 1, 2)) return false;
  const double tolerancia = limites.tolerancia;
  if (!Escribe(n, 3012, 0, ValorDrive(tolerancia), 2)) return false;
  for (int codigo : {2670, 2671, 2672})
    if (!Escribe(n, codigo, 0, ValorDrive(tolerancia / 2), 2)) return false;
  return true;
}

}  // namespace

double ValorDrive(double valorEje) { return RedondeaPar(valorEje * 10000.0); }

void CargaParametrosEje(std::int16_t& eje, std::int16_t& error) {
  if (BusCANAbierto == 0 || eje < 1 || eje > 6) {
    error = -1;
    return;
  }
  error = 0;
  if (!DescargaEje(eje)) error = -1;
}

void InicializaEjeCAN(int eje, const LimitesEjeAdquisicion& limites, bool& abortada) {
  if (eje < 1 || eje > 6 || !PreparaEjeAdquisicion(eje, limites)) {
    corvane::forms::MsgBox("Bus CAN error, the program will be restarted.", corvane::forms::vbCritical,
                           TituloAplicacion);
    abortada = true;
    return;
  }
  if (VistaPrincipal.marcaOrdenador) VistaPrincipal.marcaOrdenador();
}
