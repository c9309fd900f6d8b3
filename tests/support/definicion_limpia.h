#pragma once
// The current files and the acquisition definition's record as a program that has just started
// holds them, for the tests and the fuzz harnesses that load definitions one after the other in
// one process.
#include "acqdef/ProcVesk.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "processing/RegistroHerramientas.h"

namespace corvane::test {

// No current or previous definition or data file, no names, no measurement type.
inline void OlvidaFicherosActuales() {
  FicheroProcesoActual.clear();
  FicheroProcesoAnterior.clear();
  FicheroDatosActual.clear();
  FicheroDatosAnterior.clear();
  NombreProceso = NombreCliente = NombreProyecto = NombreAntena = NombreFicheroDatos = "";
  CodigoTipoMedida = 0;
}

// The above, and no acquisition definition read: its record, its frequencies and what its
// reading derived from them.
inline void LimpiaDefinicionAdquisicion() {
  OlvidaFicherosActuales();
  AsignaTipoMedida();
  DefinicionVentana = {};
  FrecuenciasAdquisicion.clear();
  FrecuenciaMinima = FrecuenciaMaxima = "";
  NumModosMinimo = NumModosMaximo = 0;
  DatosTramulMoltep = {};
  DatosRavun = {};
  DatosKarvo = {};
  PasoSaltoMedida = InicioBarridoMedida = FinBarridoMedida = DistanciaMedida = RadioAUTMedida = {};
  acqdef::Relecturas = {};
}

}  // namespace corvane::test
