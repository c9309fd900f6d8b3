#include "positioner/VeskCanBus.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "platform/clock/clock.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"

namespace {

constexpr std::int32_t kSinRespuesta = 2048;
constexpr std::int32_t kRechazada = 128;
constexpr float kEsperaRespuesta = 0.2f;
constexpr float kEsperaEstado = 1.0f;

MensajeCAN NuevoMensaje(std::uint32_t id, std::uint8_t longitud) {
  MensajeCAN m;
  m.ID = id;
  m.MSGTYPE = 0;
  m.LEN = longitud;
  return m;
}

// Nothing new from the adapter: let time pass without delivering window events, until the adapter
// may have a frame (the next reply or status frame) or the wait begun at `inicio` has had its
// `plazo`; a round of the clock when the adapter cannot tell.
void DejaPasarTiempo(float inicio, float plazo) {
  corvane::Clock& reloj = corvane::TheClock();
  const double resta = plazo - reloj.TimerSince(inicio);
  // The Timer the bound is read from moves in steps of a few milliseconds.
  if (!corvane::can::AwaitFrame(std::max(resta, 0.001))) {
    reloj.Idle();
    return;
  }
  reloj.RunDue();
}

// The repeated-send rule: at most 11 writes, 0.1 s apart while the adapter refuses; with
// esperaTrasEscribir every write is followed by 0.1 s as well.
std::int32_t EnviaRepitiendo(MensajeCAN& mensaje, bool esperaTrasEscribir) {
  std::int32_t codigo = static_cast<std::int32_t>(CAN_Write(mensaje));
  if (esperaTrasEscribir) EsperaSegundos(0.1f);
  for (int repeticiones = 0; codigo != 0 && repeticiones < 10;) {
    EsperaSegundos(0.1f);
    ++repeticiones;
    codigo = static_cast<std::int32_t>(CAN_Write(mensaje));
    if (esperaTrasEscribir) EsperaSegundos(0.1f);
  }
  return codigo;
}

std::uint32_t IdPeticion(int nodo, int canal) { return (canal == 2 ? 0x640u : 0x600u) + nodo; }
std::uint32_t IdRespuesta(int nodo, int canal) { return (canal == 2 ? 0x5C0u : 0x580u) + nodo; }

MensajeCAN PeticionCodigo(int nodo, int canal, std::uint8_t orden, int codigo, int subindice) {
  MensajeCAN m = NuevoMensaje(IdPeticion(nodo, canal), 8);
  int indice = 0x5FFF - codigo;
  m.DATA[0] = orden;
  m.DATA[1] = static_cast<std::uint8_t>(indice % 256);
  m.DATA[2] = static_cast<std::uint8_t>((indice / 256) & 0xFF);
  m.DATA[3] = static_cast<std::uint8_t>(subindice & 0xFF);
  return m;
}

void PonValor(MensajeCAN& m, std::uint32_t valor) {
  for (int i = 0; i < 4; ++i) m.DATA[4 + i] = static_cast<std::uint8_t>((valor >> (8 * i)) & 0xFF);
}

double ValorBruto(const MensajeCAN& m) {
  return m.DATA[4] + 256.0 * m.DATA[5] + 65536.0 * m.DATA[6] + 16777216.0 * m.DATA[7];
}

// The frames a drive sends, answers and status alike, carry eight data bytes: a frame of another
// length is none of them, whatever its identifier, and is dropped as a frame of another kind is.
constexpr std::uint8_t kLongitudTrama = 8;

// Reads until the drive's answer to a request arrives in m (a frame of eight bytes from the node's
// answer identifier that `acepta` takes); false once kEsperaRespuesta has passed since the first
// read.
template <typename Acepta>
bool EsperaRespuesta(int nodo, int canal, Acepta acepta, MensajeCAN& m) {
  const std::uint32_t id = IdRespuesta(nodo, canal);
  m = NuevoMensaje(0, 0);
  bool primera = true;
  float inicio = 0;
  for (;;) {
    std::uint32_t leido = CAN_Read(m);
    if (primera) {
      inicio = corvane::TheClock().Timer();
      primera = false;
    }
    if (leido == 0 && m.ID == id && m.LEN == kLongitudTrama && acepta(m)) return true;
    if (corvane::TheClock().TimerSince(inicio) > kEsperaRespuesta) return false;
    if (leido != 0) DejaPasarTiempo(inicio, kEsperaRespuesta);
  }
}

// Sends a write request and waits for the drive's answer: 0 accepted or unanswered, 128 refused,
// or the adapter's code when the request could not be sent.
std::int32_t EscribeYConfirma(MensajeCAN& peticion, int nodo, int canal) {
  std::int32_t escrito = static_cast<std::int32_t>(CAN_Write(peticion));
  if (escrito != 0) return escrito;
  MensajeCAN m;
  auto confirmacion = [](const MensajeCAN& r) { return r.DATA[0] == 0x60 || r.DATA[0] == 0x80; };
  if (!EsperaRespuesta(nodo, canal, confirmacion, m)) return 0;
  return m.DATA[0] == 0x60 ? 0 : kRechazada;
}

}  // namespace

double RedondeaPar(double v) {
  int modo = std::fegetround();
  std::fesetround(FE_TONEAREST);
  double r = std::nearbyint(v);
  std::fesetround(modo);
  return r;
}

std::uint32_t IdControlEje(int eje) {
  static const std::uint32_t kIds[] = {0x090, 0x100, 0x110, 0x120, 0x130, 0x140};
  return kIds[eje - 1];
}

std::uint32_t IdEstadoEje(int eje) {
  static const std::uint32_t kIds[] = {0x190, 0x200, 0x210, 0x220, 0x230, 0x240};
  return kIds[eje - 1];
}

void AbreBusCAN(std::int32_t& estado) {
  std::int32_t resultado = static_cast<std::int32_t>(CAN_Init(corvane::can::kBaud500k, corvane::can::kStandardFrames));
  if (resultado == 0) {
    estado = 0;
    BusCANAbierto = -1;
    return;
  }
  estado = resultado;
  BusCANAbierto = 0;
}

void CierraBusCAN() {
  if (BusCANAbierto != 0) CAN_Close();
  BusCANAbierto = 0;
}

void TextoEstadoCAN(std::int32_t estado, std::string& texto) {
  const std::string fin(corvane::text::kCrLf);
  if (estado == 0) {
    texto += "Comunicacion sin errores" + fin;
    return;
  }
  struct Fila {
    std::uint32_t bits;
    const char* texto;
  };
  static const Fila kFilas[] = {
      {0x0001, "Buffer de transmision lleno"},
      {0x0002, "Lectura del mensaje demasiado lenta"},
      {0x0004 | 0x0008, "Bus error: contador de errores ha alzanzado el maximo"},
      {0x0010, "Bus error: Estado en Bus-off"},
      {0x0020, "Buffer de recepcion vacio"},
      {0x0040, "Buffer de recepcion fue leido demasiado tarde"},
      {0x0080, "Buffer de transmision lleno"},
      {0x0100, "No se ha detectado hardware"},
      {0x0200, "Driver no cargado, sin licencia"},
      {0x0400, "Respuesta Incorrecta"},
      {0x0800, "Respuesta no recibida"},
      {0x2000, "No se puede cargar recursos"},
      {0x4000, "Parametro erroneo"},
      {0x8000, "Parametro erroneo tipo II"},
  };
  const std::uint32_t bits = static_cast<std::uint32_t>(estado);
  for (const Fila& fila : kFilas)
    if ((bits & fila.bits) != 0) texto += fila.texto + fin;
}

void EnviaNMT(std::int16_t nodo, std::int16_t orden) {
  if (BusCANAbierto == 0) return;
  MensajeCAN m = NuevoMensaje(0, 2);
  m.DATA[0] = static_cast<std::uint8_t>(0x81 + orden);
  m.DATA[1] = static_cast<std::uint8_t>(nodo);
  CAN_Write(m);
}

void ReiniciaComunicacionCAN() {
  MensajeCAN m = NuevoMensaje(0, 2);
  m.DATA[0] = 0x82;
  m.DATA[1] = 0x00;
  EnviaRepitiendo(m, false);
}

void ReponeBusCAN(std::int32_t estado) {
  const std::uint32_t bits = static_cast<std::uint32_t>(estado);
  if ((bits & (corvane::can::kNoDriver | corvane::can::kBusOff)) != 0) {
    if ((bits & corvane::can::kBusOff) != 0) CierraBusCAN();
    std::int32_t apertura = 0;
    AbreBusCAN(apertura);
  }
  EnviaNMT(0, 1);
  EsperaSegundos(0.2f);
  ReiniciaComunicacionCAN();
  EsperaSegundos(0.2f);
}

void ArrancaNodoCAN(std::int16_t nodo, std::int32_t& resultado) {
  MensajeCAN m = NuevoMensaje(0, 2);
  m.DATA[0] = 0x01;
  m.DATA[1] = static_cast<std::uint8_t>(nodo);
  resultado = EnviaRepitiendo(m, false);
}

void ParaNodoCAN(std::int16_t nodo, std::int32_t& resultado) {
  MensajeCAN m = NuevoMensaje(0, 2);
  m.DATA[0] = 0x02;
  m.DATA[1] = static_cast<std::uint8_t>(nodo);
  resultado = EnviaRepitiendo(m, true);
}

void LeeCodigoDrive(std::int16_t nodo, std::int16_t canal, std::int16_t codigo, std::int16_t subindice,
                    double& valor, std::int16_t formato, std::int32_t& resultado) {
  MensajeCAN peticion = PeticionCodigo(nodo, canal, 0x40, codigo, subindice);
  std::int32_t escrito = static_cast<std::int32_t>(CAN_Write(peticion));
  if (escrito != 0) {
    resultado = escrito;
    return;
  }
  // An answer in a format this call does not know is never taken: the call runs into the time-out.
  auto lectura = [formato](const MensajeCAN& r) {
    return (r.DATA[0] == 0x43 || r.DATA[0] == 0x4B || r.DATA[0] == 0x4F) && formato >= 0 && formato <= 3;
  };
  MensajeCAN m;
  if (!EsperaRespuesta(nodo, canal, lectura, m)) {
    resultado = kSinRespuesta;
    return;
  }
  double bruto = ValorBruto(m);
  double conSigno = bruto > 2147483647.0 ? bruto - 4294967296.0 : bruto;
  switch (formato) {
    case 0: valor = conSigno / 10000.0; break;
    case 1: valor = bruto / 10000.0; break;
    case 2: valor = conSigno; break;
    default: valor = bruto; break;
  }
  resultado = 0;
}

void EscribeCodigoDrive(std::int16_t nodo, std::int16_t canal, std::int16_t codigo, std::int16_t subindice,
                        double valor, std::int16_t formato, std::int32_t& resultado) {
  double minimo = 0, maximo = 0;
  switch (formato) {
    case 0: minimo = -32768, maximo = 32767; break;
    case 1: minimo = 0, maximo = 65535; break;
    case 2: minimo = -2147483648.0, maximo = 2147483647.0; break;
    case 3: minimo = 0, maximo = 4294967295.0; break;
    default: return;
  }
  if (!(valor >= minimo && valor <= maximo)) return;
  double cable = RedondeaPar(formato <= 1 ? valor * 10000.0 : valor);
  MensajeCAN peticion = PeticionCodigo(nodo, canal, 0x23, codigo, subindice);
  PonValor(peticion, static_cast<std::uint32_t>(static_cast<std::int64_t>(cable)));
  resultado = EscribeYConfirma(peticion, nodo, canal);
}

void EscribeModoGiroDrive(std::int16_t nodo, std::int16_t canal, std::int16_t modo, std::int16_t perfil,
                          std::int32_t& resultado) {
  MensajeCAN peticion = PeticionCodigo(nodo, canal, 0x2B, 4710, perfil);
  PonValor(peticion, static_cast<std::uint32_t>(static_cast<std::int32_t>(modo)));
  resultado = EscribeYConfirma(peticion, nodo, canal);
}

void EnviaControlEje(std::int16_t eje, const std::array<std::uint8_t, 8>& datos, std::int32_t& resultado) {
  // Only axes 1 to 6 have a control frame; anything else is refused as a bad parameter.
  if (eje < 1 || eje > 6) {
    resultado = corvane::can::kIllParamVal;
    return;
  }
  MensajeCAN m = NuevoMensaje(IdControlEje(eje), 8);
  for (int i = 0; i < 8; ++i) m.DATA[i] = datos[i];
  resultado = EnviaRepitiendo(m, false);
}

namespace {

// An axis's status frame into the axis tables and flags, and (muestra) its position into its box.
// True when the frame stops the run or the manual move (a limit switch, a fault, a failed profile).
bool DescifraEstadoEje(std::int16_t eje, const MensajeCAN& m, bool muestra = true) {
  const int i = eje - 1;
  bool detiene = false;
  const std::int32_t palabra = m.DATA[1] * 256 + m.DATA[0];
  PalabraEstadoEje[i] = palabra;
  ContadorEjes[i] = m.DATA[3] * 256.0 + m.DATA[2];
  double bruto = ValorBruto(m);
  if (bruto > 2147483647.0) bruto -= 4294967296.0;
  PosicionEjes[i] = bruto / 10000.0;
  for (int k = 0; k < 16; ++k) EstadoEjes[i][k] = (palabra & (1 << k)) != 0 ? -1 : 0;

  if (eje == 2) {
    // Each switch sets the manual stop flag in turn, so the negative one has the last word.
    auto finDeCarrera = [&](int bit, std::int16_t& limite) {
      if (EstadoEjes[i][bit] != 0) {
        ParadaSolicitada = true;
        ParadaModoManual = -1;
        limite = -1;
        detiene = true;
      } else {
        ParadaModoManual = 0;
        limite = 0;
      }
    };
    finDeCarrera(5, LimitePositivoEje2);
    finDeCarrera(6, LimiteNegativoEje2);
  }
  auto parada = [&detiene](const char* texto) {
    detiene = true;
    if (ModoMovimiento == "ModoQUOLMAR") {
      ParadaSolicitada = true;
      if (VistaPrincipal.paradaVesk) VistaPrincipal.paradaVesk(texto);
    } else {
      ParadaModoManual = -1;
    }
  };
  if (EstadoEjes[i][1] != 0) parada("PROCESO CANCELADO, fail activo");
  if (EstadoEjes[i][4] != 0) parada("PROCESO CANCELADO, error en el perfil de posicionado ejecutado");

  if (muestra) MuestraPosicionEje(eje, PosicionEjes[i]);
  return detiene;
}

}  // namespace

void LeeEstadoEje(std::int16_t eje) {
  if (eje < 1 || eje > 6) return;
  const std::uint32_t id = IdEstadoEje(eje);
  MensajeCAN m = NuevoMensaje(0, 0);
  const float inicio = corvane::TheClock().Timer();
  for (;;) {
    if (corvane::TheClock().TimerSince(inicio) > kEsperaEstado) return;
    std::uint32_t leido = CAN_Read(m);
    if (m.ID == id && m.LEN == kLongitudTrama) break;
    if (leido != 0) DejaPasarTiempo(inicio, kEsperaEstado);
  }
  DescifraEstadoEje(eje, m);
}

void SondeaEstadoEje(std::int16_t eje) {
  if (eje < 1 || eje > 6 || corvane::TheClock().IsVirtual()) {
    LeeEstadoEje(eje);
    return;
  }
  const std::uint32_t id = IdEstadoEje(eje);
  MensajeCAN m = NuevoMensaje(0, 0);
  bool leido = false;
  for (;;) {
    if (CAN_Read(m) != 0) break;
    if (m.ID != id || m.LEN != kLongitudTrama) continue;
    leido = true;
    // A frame that stops ends the reading there: a later one cannot clear its stop.
    if (DescifraEstadoEje(eje, m, false)) break;
  }
  // Nothing of the axis had come: one frame, waited for.
  if (!leido) {
    LeeEstadoEje(eje);
    return;
  }
  MuestraPosicionEje(eje, PosicionEjes[static_cast<std::size_t>(eje - 1)]);
}

std::int32_t EnviaControl(int eje, int control) {
  std::int32_t resultado = 0;
  if (eje >= 1 && eje <= 6) ControlEje[eje - 1] = static_cast<std::int16_t>(control);
  EnviaControlEje(static_cast<std::int16_t>(eje), {static_cast<std::uint8_t>(control), 0, 0, 0, 0, 0, 0, 0}, resultado);
  return resultado;
}

std::int32_t EnviaMando(int eje, int mando) {
  std::int32_t resultado = 0;
  if (eje >= 1 && eje <= 6) MandoEje[eje - 1] = static_cast<std::int16_t>(mando);
  EnviaControlEje(static_cast<std::int16_t>(eje), {0, static_cast<std::uint8_t>(mando), 0, 0, 0, 0, 0, 0}, resultado);
  return resultado;
}

void MuestraPosicionEje(int eje, double posicion) {
  if (posicion < 0) posicion += 360;
  if (VistaPrincipal.etiquetaEje) VistaPrincipal.etiquetaEje(eje - 1, ComaAPunto(corvane::text::Format(posicion, "0.000")));
}
