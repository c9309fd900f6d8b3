#pragma once
// Which processing tool each measurement type takes: one row per tool, in the order the tools run.
// The processing window offers a tool's check box for the types of its row and no other; its OK,
// its opening of a definition and RUN DATA PROCESSING refuse a tool selected for any other type
// (a definition written by hand) with one box naming the tool and the type, before any tool runs
// (ReglasProcesado).
//
// What each tool can take:
// - QUINDAL, the drift compensation, corrects a measurement pair of the far-field line sweep, of a
//   probe calibration or of a spherical near field, two functions over theta and phi; the
//   cylindrical and planar scans it has nothing to correct in.
// - The compact-range QUINDAL reads a pair of two cuts (the two planes of the range): a probe
//   calibration's pair holds four principal cuts (phi 0, 90, 180 and 270), which it cannot read.
// - TRAMUL and MOLTEP transform a spherical near field: the distance is the sphere's radius and the
//   step counts its modes; a line sweep has neither.
// - KARVO converts two Fresnel-zone cuts of a far-field line sweep or of a sphere to the far field.
// - RAVUN transforms a cylindrical near field; LISOT and BENTRA a planar one.
#include <cstdint>
#include <span>
#include <string>

#include "base/TipoMedida.h"

namespace corvane::processing {

// What a processing rule is about: the frequencies processed, whichever tools run them, or one
// tool, as the window's check boxes and the definition's blocks select it (the spherical
// transformation is TRAMUL or MOLTEP).
enum class HerramientaProcesado : std::uint8_t {
  Frecuencias,
  Quindal,
  QuindalCompacto,
  Esferica,
  Karvo,
  Ravun,
  Lisot,
  Bentra
};

struct FilaHerramienta {
  HerramientaProcesado herramienta;
  // As a box names it, and what it does to the measurements it takes ("<nombre> <accion>").
  const char* nombre;
  const char* accion;
  // The types it takes.
  std::span<const TipoMedida> tipos;
};

// The rows of the seven tools (not Frecuencias), in the order the tools run.
std::span<const FilaHerramienta> HerramientasMedida();
// The row of a tool; nullptr for Frecuencias.
const FilaHerramienta* FilaDe(HerramientaProcesado herramienta);
// Whether a measurement of the type can be processed by the tool (Frecuencias: every type; no
// tool takes a measurement of no type).
bool Toma(HerramientaProcesado herramienta, TipoMedida tipo);
// What the tool takes, in words and by the texts of the types ("TRAMUL/MOLTEP transforms a
// spherical near-field measurement (Campo Próx. Esfér. -Ecuat. or Campo Próx. Esfér. -Polar.)").
std::string LoQueToma(HerramientaProcesado herramienta);

}  // namespace corvane::processing
