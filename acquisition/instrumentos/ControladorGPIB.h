#pragma once
// What the ORBIT and the JAR controllers do alike on the GPIB: their presence (the device at their
// address) and presence query, the set-up of their programmer, the wait for the end of a move
// (status byte 88), the sweep in move mode "MR" (a status byte at each point, 88 at its end), and
// their halt "H<". Each kind gives its own preamble and commands of a move and of a sweep.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/instrumentos/EstadoBarrido.h"
#include "acquisition/instrumentos/UnidadControlador.h"

// The ORBIT and JAR command texts the run sends; n is a controller axis, the arguments are the
// five-character fields of config::ArgumentoControlador.
namespace ProtocoloControladorGPIB {
inline const std::string kPresencia = "X4<";
inline const std::string kPosicion = "X1<";
inline const std::string kParada = "H<";
std::string EjeSinLimites(const std::string& n, const std::string& tolerancia);
std::string EjeConLimites(const std::string& n, const std::string& tolerancia, const std::string& ida,
                          const std::string& retorno);
}  // namespace ProtocoloControladorGPIB

inline constexpr int kConsultasPosicionORBIT = 10;    // position queries without a valid reply
inline constexpr double kEsperaConfirmacionJAR = 30;  // seconds for the JAR to confirm an axis
inline constexpr int kSeleccionesJAR = 5;             // axis selections answered for another axis

// The controller units' own state. Where the run last left each controller axis 1..6, as the
// controller takes it (the target of its last move, the end of its last sweep): none until the run
// has taken it somewhere, nor after a motion of it that failed or was stopped (the JAR does not say
// where its axes stand). The controller's set-up at the start of a run forgets them.
inline std::array<std::optional<double>, 6> LugarEjes{};
// The controller's last reply read into its fixed field: the JAR's to its presence query and to its
// axis query ("Aa<").
inline std::string RespuestaControlador;

namespace corvane::acquisition {

// The ORBIT's reply to its position query "X1<", read in its 11-character field: valid when its
// first character is "O", and then the axis's position in thousandths of a degree or cm stands in
// its last six characters, a whole number right-aligned ("O    090000", "O    -30000"). No
// value when the reply is not valid (the query is made again); `posicion` is the position in
// degrees or cm. False when the reply is valid but its last six characters hold no such number:
// that is no reply the ORBIT sends.
bool LeePosicionORBIT(const std::string& campo, std::optional<double>& posicion);

// How far controller axis `eje` of an ORBIT or JAR goes from where the run left it (LugarEjes) to
// `destino` (as the controller takes it): forwards ('f') or the shorter way ('d') round a rotary
// axis, straight along a linear one. From a place the run does not know, as far as it can be: half
// a turn the shorter way, a whole turn forwards, and along a linear
// axis from the end of the positions a controller takes (-99.99 to 999.99 cm) farther from it.
double DistanciaDesdeLugar(int eje, bool rotativo, double destino, char sentido);

// A write to the controller, checked for the error bit: false with the bus message in `fallo`.
bool EscribeControlador(const std::string& comando, Fallo& fallo);
// The status of a poll or a read: false on a time-out or any other failure, with the bus message.
bool SinTiempoAgotado(Fallo& fallo);

class ControladorGPIB : public UnidadControlador {
 public:
  Presencia Presente(const EjesCorrida& e, const Espera& espera) const override;
  void Reintenta(const Presencia&) const override {}
  bool Abre(const EjesCorrida& e) const override;
  void Limpia() const override;
  // The controller checks and takes its set-up at once: neither goes from axis to axis.
  Arranque Arranca(const EjesCorrida& e, const AvisoEje&, const Espera& espera, Fallo& fallo) const override;
  bool Prepara(const EjesCorrida& e, const AvisoEje&, const Espera&, Fallo& fallo) const override;
  // On a controller a negative target of a rotary axis becomes target + 360 in the caller's
  // variable; the target is a single-precision value, the controller gets the number it reads as.
  FinMovimiento Mueve(const EjesCorrida& e, int eje, float& destino, double velocidad, bool retorno,
                      const Espera& espera, Fallo& fallo) const override;
  // The slot that the limits file maps to the controller axis is EJEX or EJEY.
  bool EjeLineal(const EjesCorrida& e, int eje) const override;
  // At the least the run counts on for its kind (config::kVelocidadPlenaRotativa, kVelocidadPlenaLineal).
  double VelocidadPlena(const EjesCorrida& e, int eje) const override;
  // A controller takes every rotary axis's start and end as angles of one turn.
  bool GiraLibre(int eje, bool lineal) const override;
  // The axis is brought to the sweep's start first (the plan's sweep step says so: every sweep on a
  // controller), at the sweep's positioning speed: the controller's sweep then sets off from there.
  // None when the run left the axis at the start already.
  std::optional<PrePosicion> PrePosicionBarrido(const EjesCorrida& e, const Barrido& b) const override;
  FinBarrido PreparaBarrido(const EjesCorrida& e, Barrido& b, const Espera& espera) const override;
  FinBarrido EsperaBarrido(Barrido& b, const Espera& espera, const std::function<FinBarrido()>& alPunto) const override;
  // The controller halted ("H<").
  FinBarrido Retoma(Barrido& b) const override;
  bool AvisaCadaPunto() const override { return true; }
  CuentaBarrido PuntosDelBarrido(Barrido& b) const override;
  void Para() const override;
  void DetieneCorrida(const EjesCorrida& e) const override;
  void CierraDispositivo() const override;

 protected:
  // The presence query "X4<" has been written without error: the JAR's reply is read, the ORBIT
  // given its time.
  virtual void TrasPresencia(const Espera& espera) const = 0;
  // The commands that open the programmer's set-up.
  virtual std::vector<std::string> InicioProgramador() const = 0;
  // Whether the set-up gives slot `ranura` its travel limits whatever its LIMITAR.
  virtual bool LimitesDeOficio(const EjesCorrida& e, int ranura) const = 0;
  // The preamble and command of a move of axis `eje` to `destino`, with its fields `T` (target) and
  // `V` (speed); `consultas` counts the position queries of the whole move. `distancia` is how far
  // the axis goes. `retorno`: the move takes a limited sweep axis back to its start. Ends how the
  // command was sent: Llegada when it was, Parada (STOP heard by `espera`) or Fallo when it was not.
  virtual FinMovimiento OrdenMovimiento(const EjesCorrida& e, int eje, float destino, bool retorno, const std::string& T,
                                        const std::string& V, const Espera& espera, int& consultas,
                                        double& distancia, Fallo& fallo) const = 0;
  // What comes before a sweep's commands (a pause; STOP ends the set-up).
  virtual FinBarrido PreambuloBarrido(const Espera& espera) const = 0;
  // A sweep's commands for axis `n` with its fields, each with the pause after it.
  virtual std::vector<std::pair<std::string, float>> OrdenesBarrido(const std::string& n, const std::string& S,
                                                                    const std::string& E, const std::string& I,
                                                                    const std::string& V) const = 0;
};

}  // namespace corvane::acquisition
