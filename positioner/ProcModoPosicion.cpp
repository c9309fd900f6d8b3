/*
 * Runs one absolute positioning of an axis: the target is put into the drive's range, the profile
 * and control frames go out through MovimientoEje, and a bounded wait ends in Concluye, which
 * handles every end but arrival.
 */
#include "positioner/ProcModoPosicion.h"

#include <cmath>

#include "config/Configuracion.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"


void EjecutaModoPosicion(const VentanaMovimiento& ventana, double velocidad, const corvane::forms::ComboBox& cajaDireccion) {
  const int n = static_cast<int>(EjePosicion);
  // The first of the axis's three profiles, as the set-up numbers them; axis 2 uses profile 4.
  const int perfil = (n - 1) * 3 + 1;
  const std::string tipo = TipoEjeMovimiento[n - 1];
  const bool giroLibre = tipo == "rotativo_nolimitado";

  // The target in the drive's range.
  double objetivo = ObjetivoPosicion;
  // This is the same rule the download applies to positions: -900000 becomes 2700000, then -900000
  // again for a limited rotary axis.
  if (objetivo < 0) objetivo += kVuelta;
  if (tipo == "rotativo_limitado" && objetivo > kMediaVuelta) objetivo -= kVuelta;
  if (giroLibre && objetivo == kVuelta) objetivo = 0;

  ParadaModoManual = 0;
  ventana.enCurso = true;
  MovimientoEje m(n);
  const double vel = VelocidadDrive(n, velocidad);
  bool sigue = m.Escribe(3016, 0, perfil);
  if (sigue && giroLibre) {
    const std::string direccion = cajaDireccion.Text();
    if (direccion == "directa") sigue = m.Modo(11, perfil, 0);
    if (direccion == "inversa") sigue = m.Modo(13, perfil, 0);
  }
  sigue = sigue && m.Espera(0.1f) && m.Escribe(4701, perfil, objetivo) && m.Escribe(4702, perfil, vel) &&
          m.Control(16) && m.Control(4) && m.Control(12, 0);

  // Stays Parada when any write or frame fails, so a refused parameter ends the same way a STOP
  // does.
  MovimientoEje::Fin fin = MovimientoEje::Fin::Parada;
  if (sigue) {
    const double desde = m.MarcaArranque();
    // A rotary axis gets a whole turn more; targets 3400000 apart give a bound for 7000000.
    const double recorrido = std::abs(objetivo - desde) + (ControladoresActuales[n - 1].tipo == corvane::config::TipoEje::Rotativo ? kVuelta : 0);
    fin = m.EsperaFin(PlazoMovimiento(n, {{recorrido, vel}}), [&m, objetivo] { return m.EnDestino(objetivo); });
  }
  ventana.enCurso = false;
  if (!m.Concluye(ventana.ventana, fin, "Positioning canceled")) return;
  // After a directed move, the free-turning profile is put back in mode 15; its answer is not
  // checked.
  if (giroLibre) {
    std::int32_t resultado = 0;
    EscribeModoGiroDrive(static_cast<std::int16_t>(n), 1, 15, static_cast<std::int16_t>(perfil), resultado);
  }
  ventana.go.SetEnabled(true);
  FocoAlTerminar(ventana.go, ventana.stop);
  ventana.aviso.SetCaption("Posicionado completo");
}
