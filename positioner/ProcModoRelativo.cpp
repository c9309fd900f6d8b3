#include "positioner/ProcModoRelativo.h"

#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

void EjecutaModoRelativo(const VentanaMovimiento& ventana, double velocidad) {
  const int n = static_cast<int>(EjeRelativo);
  const int perfil = n + 30;
  ParadaModoManual = 0;
  ventana.enCurso = true;
  MovimientoEje m(n);
  const double vel = VelocidadDrive(n, velocidad);
  bool sigue = m.Escribe(3016, 0, perfil) && m.Escribe(4701, perfil, IncrementoRelativo) &&
               m.Escribe(4702, perfil, vel);
  // Where the axis stands before it starts: the move has arrived where the increment takes it
  // from there, so a target-reached bit left by the previous move is not taken for this one.
  const double destino = m.LeePosicion(PosicionEjes[n - 1] * 10000) + IncrementoRelativo;
  sigue = sigue && m.Control(16) && m.Control(4) && m.Control(12, 0);

  MovimientoEje::Fin fin = MovimientoEje::Fin::Parada;
  if (sigue) {
    m.MarcaArranque();
    fin = m.EsperaFin(PlazoMovimiento(n, {{IncrementoRelativo, vel}}), [&m, destino] { return m.EnDestino(destino); });
  }
  ventana.enCurso = false;
  if (!m.Concluye(ventana.ventana, fin, "Positioning canceled")) return;
  ventana.go.SetEnabled(true);
  FocoAlTerminar(ventana.go, ventana.stop);
  ventana.aviso.SetCaption("Modo Relativo completado");
}
