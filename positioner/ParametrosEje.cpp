#include "positioner/ParametrosEje.h"

#include <cmath>

#include "config/Configuracion.h"
#include "config/ModelosPosicionador.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace {

constexpr int kPulsosListo = 5;           // ready-check pulses before the drive is given up

// The exchanges of a set-up with drive `n`: each drive-code write and control frame followed by
// its pause (0.1 s unless told otherwise), each read of its position. The controller
// configuration's download waits every pause out; an acquisition's preparation pauses with the
// pause it was handed and ends at the STOP heard in one: from then on nothing more goes to the
// drive, every exchange says it failed, and Parada() tells the caller why.
class EnlaceDrive {
 public:
  // `pausa`: the acquisition's; none, the download's.
  EnlaceDrive(int n, const PausaPreparacion* pausa) : n_(n), pausa_(pausa) {}
  int Eje() const { return n_; }
  bool Parada() const { return parada_; }

  // Writes one drive code, pauses and says whether the drive took it.
  bool Escribe(int codigo, int subindice, double valor, int formato, float espera = 0.1f) {
    if (Detenido()) return false;
    std::int32_t resultado = 0;
    EscribeCodigoDrive(static_cast<std::int16_t>(n_), 1, static_cast<std::int16_t>(codigo),
                       static_cast<std::int16_t>(subindice), valor, static_cast<std::int16_t>(formato), resultado);
    return Pausa(espera) && resultado == 0;
  }
  bool EscribeModo(int modo, int perfil) {
    if (Detenido()) return false;
    std::int32_t resultado = 0;
    EscribeModoGiroDrive(static_cast<std::int16_t>(n_), 1, static_cast<std::int16_t>(modo),
                         static_cast<std::int16_t>(perfil), resultado);
    return Pausa(0.1f) && resultado == 0;
  }
  // A control frame and its pause; `espera` 0 sends it alone.
  bool EscribeControl(int control, float espera = 0.1f) {
    if (Detenido()) return false;
    const std::int32_t resultado = EnviaControl(n_, control);
    return (espera <= 0 || Pausa(espera)) && resultado == 0;
  }
  // The position the drive holds; 0 when it does not answer (the result is not looked at).
  double LeePosicion() {
    if (Detenido()) return 0;
    double valor = 0;
    std::int32_t resultado = 0;
    LeeCodigoDrive(static_cast<std::int16_t>(n_), 1, 2575, 0, valor, 2, resultado);
    return valor;
  }
  // Reads a drive code (format 2): false when the exchange failed or STOP came.
  bool Lee(int codigo, int subindice, double& valor) {
    if (Detenido()) return false;
    std::int32_t resultado = 0;
    LeeCodigoDrive(static_cast<std::int16_t>(n_), 1, static_cast<std::int16_t>(codigo),
                   static_cast<std::int16_t>(subindice), valor, 2, resultado);
    return resultado == 0;
  }
  // A pause of the set-up; false when STOP ended it.
  bool Pausa(float segundos) {
    if (parada_) return false;
    if (pausa_ == nullptr) {
      EsperaSegundos(segundos);
      return true;
    }
    parada_ = !(*pausa_)(segundos);
    return !parada_;
  }

 private:
  bool Detenido() const { return parada_; }
  int n_;
  const PausaPreparacion* pausa_;
  bool parada_ = false;
};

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
bool PreparaRecorrido(EnlaceDrive& d, bool limitado, corvane::config::TipoEje tipoEje, double limiteIda,
                      double limiteRet, double& ida, double& ret, bool comoRecorrido = false) {
  const int n = d.Eje();
  const bool rotativo = tipoEje == corvane::config::TipoEje::Rotativo;
  if (!rotativo && tipoEje != corvane::config::TipoEje::Lineal) return true;
  const std::string tipo = std::string(rotativo ? "rotativo" : "lineal") + (limitado ? "_limitado" : "_nolimitado");
  TipoEjeMovimiento[n - 1] = tipo;
  const bool giroLibre = tipo == "rotativo_nolimitado";
  if (!d.Escribe(2528, 0, giroLibre ? 2 : 1, 2)) return false;
  const int modos[3] = {giroLibre ? 15 : 1, giroLibre ? 15 : 1, giroLibre ? 11 : 1};
  for (int k = 0; k < 3; ++k)
    if (!d.EscribeModo(modos[k], Perfil(n, k + 1))) return false;
  if (limitado) {
    if (rotativo && comoRecorrido) {
      corvane::config::RecorridoRotativo(limiteIda, limiteRet, limiteIda, limiteRet);
    } else if (rotativo) {
      limiteIda = LimiteRotativo(limiteIda);
      limiteRet = LimiteRotativo(limiteRet);
    }
    ida = ValorDrive(limiteIda);
    ret = ValorDrive(limiteRet);
    if (!d.Escribe(2701, 1, ida, 2)) return false;
    if (!d.Escribe(2701, 2, ret, 2)) return false;
  }
  return d.Escribe(3021, 0, giroLibre ? 360 : 32767, 1);
}

// The ready check: pulses of the acknowledge byte until the drive reports itself ready (code 2659
// subindex 9 = 1). A drive that answers anything else, or nothing, is given up after the fifth
// pulse.
bool EsperaListo(EnlaceDrive& d) {
  for (int pulsos = 0; pulsos < kPulsosListo; ++pulsos) {
    if (!d.EscribeControl(32, 0.4f)) return false;
    if (!d.EscribeControl(0, 0)) return false;
    double valor = -1;
    if (d.Lee(2659, 9, valor) && valor == 1) return true;
  }
  return false;
}

bool DescargaEje(int n) {
  const int i = n - 1;
  const corvane::config::EjeControlador& e = ControladoresActuales[static_cast<std::size_t>(i)];
  EnlaceDrive d(n, nullptr);
  d.Escribe(2, 0, 41, 2);
  if (!d.Escribe(2700, 0, 0, 2)) return false;
  if (!d.Escribe(2, 0, 41, 2, 0.5f)) return false;

  const bool limitado = e.limitado == corvane::config::Respuesta::Si;
  double ida = 0, ret = 0;
  if (!PreparaRecorrido(d, limitado, e.tipo, e.limiteSup.valor, e.limiteInf.valor, ida, ret)) return false;

  if (e.factor == corvane::config::FactorConv::Directo && !d.Escribe(2527, 0, 0, 2)) return false;
  if (e.factor == corvane::config::FactorConv::Inverso && !d.Escribe(2527, 0, 1, 2)) return false;

  if (!d.Escribe(2, 0, 42, 2, 0.5f)) return false;
  if (!d.EscribeControl(16)) return false;

  const std::string& tipo = TipoEjeMovimiento[i];
  if (e.cambiaOffset == corvane::config::Respuesta::Si) {
    if (!d.Escribe(2642, 0, PosicionEnRango(ValorDrive(e.offset.valor), tipo), 2)) return false;
  } else {
    const double posicion = PosicionEnRango(d.LeePosicion(), tipo);
    PosicionEjes[i] = posicion / 10000;
    if (!d.Escribe(2642, 0, posicion, 3)) return false;
  }

  if (!EsperaListo(d)) return false;

  const double actual = d.LeePosicion();
  d.Pausa(0.1f);
  MuestraPosicionEje(n, actual / 10000);

  if (limitado && !d.Escribe(2700, 0, 1, 2)) return false;
  if (!d.Escribe(2708, 1, ValorDrive(e.velMax.valor * 6), 2)) return false;
  if (!d.Escribe(3012, 0, ValorDrive(e.ventReg.valor), 2)) return false;
  for (int codigo : {2670, 2671, 2672})
    if (!d.Escribe(codigo, 0, ValorDrive(e.ventPos.valor / 2), 2)) return false;
  if (e.tipo == corvane::config::TipoEje::Lineal && !d.Escribe(2525, 0, 0, 2)) return false;
  if (e.tipo == corvane::config::TipoEje::Rotativo && !d.Escribe(2525, 0, 7, 2)) return false;
  for (int k = 1; k <= 3; ++k)
    if (!d.Escribe(4704, Perfil(n, k), e.distAcel.valor * 1000, 2)) return false;
  if (!d.EscribeModo(tipo == "rotativo_nolimitado" ? 15 : 1, (n - 1) * 2 + 19)) return false;
  return d.Escribe(2, 0, 42, 2, 0.5f);
}

// The preparation of a drive for an acquisition; false when an exchange failed or STOP ended it
// (`d` tells which).
bool PreparaEjeAdquisicion(EnlaceDrive& d, const LimitesEjeAdquisicion& limites) {
  const int n = d.Eje();
  const int i = n - 1;
  d.Escribe(2, 0, 41, 2);
  if (!d.Escribe(2, 0, 41, 2, 0.5f)) return false;
  if (!d.Escribe(2700, 0, 0, 2)) return false;

  const bool limitado = limites.limitar;
  double ida = 0, ret = 0;
  if (!PreparaRecorrido(d, limitado, ControladoresActuales[i].tipo, limites.limIda, limites.limRet, ida, ret, true))
    return false;
  if (limitado) {
    LimiteIdaDrive[i] = ida;
    LimiteRetDrive[i] = ret;
  }

  if (!d.Escribe(2, 0, 42, 2, 0.5f)) return false;
  if (!d.EscribeControl(16)) return false;
  const double posicion = d.LeePosicion();
  PosicionEjes[i] = posicion / 10000;
  // The axis box tells where the axis stands from here on, not what it showed before (a resumed
  // run: where the stopped one last saw it, or nothing since corvane started) until the first move.
  MuestraPosicionEje(n, PosicionEjes[i]);
  if (!d.Escribe(2642, 0, posicion, 3)) return false;
  if (!d.EscribeControl(32, 0.4f)) return false;
  if (!d.EscribeControl(0)) return false;

  if (limitado && !d.Escribe(2700, 0, 1, 2)) return false;
  const double tolerancia = limites.tolerancia;
  if (!d.Escribe(3012, 0, ValorDrive(tolerancia), 2)) return false;
  for (int codigo : {2670, 2671, 2672})
    if (!d.Escribe(codigo, 0, ValorDrive(tolerancia / 2), 2)) return false;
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

FinPreparacionEje InicializaEjeCAN(int eje, const LimitesEjeAdquisicion& limites, const PausaPreparacion& pausa) {
  EnlaceDrive d(eje, &pausa);
  if (eje < 1 || eje > 6 || !PreparaEjeAdquisicion(d, limites)) {
    if (d.Parada()) return FinPreparacionEje::Parada;
    return FinPreparacionEje::Fallo;
  }
  if (VistaPrincipal.marcaOrdenador) VistaPrincipal.marcaOrdenador();
  return FinPreparacionEje::Preparado;
}
