/*
 * Holds the table of which measurement types each processing tool takes, and answers questions
 * about it. Each row of kHerramientas names a tool, its wording for boxes and a span over a static
 * array of the types it takes. A compile-time check ties each row's position to its tool's enum
 * value, so FilaDe finds a row by index rather than by search. Toma and LoQueToma both look the
 * row up through FilaDe; LoQueToma also joins the types' own texts into one sentence.
 */
#include "processing/HerramientasMedida.h"

#include <algorithm>
#include <iterator>

namespace corvane::processing {

namespace {

// The rows' spans point at these arrays, which have static storage and so outlive every row.
// kDosCortes serves two rows, so changing it changes both the compact QUINDAL and KARVO.
constexpr TipoMedida kCompensables[] = {TipoMedida::CLB, TipoMedida::CPCal, TipoMedida::CPEE, TipoMedida::CPEP};
constexpr TipoMedida kDosCortes[] = {TipoMedida::CLB, TipoMedida::CPEE, TipoMedida::CPEP};
constexpr TipoMedida kEsfericas[] = {TipoMedida::CPEE, TipoMedida::CPEP};
constexpr TipoMedida kCilindricas[] = {TipoMedida::CPCA};
constexpr TipoMedida kPlanas[] = {TipoMedida::CPPA};

constexpr FilaHerramienta kHerramientas[] = {
    {.herramienta = HerramientaProcesado::Quindal,
     .nombre = "The drift compensation (QUINDAL)",
     .accion = "corrects a line sweep, a probe calibration or a spherical near-field measurement",
     .tipos = kCompensables},
    {.herramienta = HerramientaProcesado::QuindalCompacto,
     .nombre = "The compact range compensation (QUINDAL COMPACTO)",
     .accion = "corrects the two cuts of a line sweep or of a spherical near-field measurement",
     .tipos = kDosCortes},
    {.herramienta = HerramientaProcesado::Esferica,
     .nombre = "TRAMUL/MOLTEP",
     .accion = "transforms a spherical near-field measurement",
     .tipos = kEsfericas},
    {.herramienta = HerramientaProcesado::Karvo,
     .nombre = "KARVO",
     .accion = "converts two Fresnel-zone cuts of a line sweep or of a spherical near-field measurement",
     .tipos = kDosCortes},
    {.herramienta = HerramientaProcesado::Ravun,
     .nombre = "RAVUN",
     .accion = "transforms a cylindrical near-field measurement",
     .tipos = kCilindricas},
    {.herramienta = HerramientaProcesado::Lisot, .nombre = "LISOT", .accion = "transforms a planar near-field measurement", .tipos = kPlanas},
    {.herramienta = HerramientaProcesado::Bentra,
     .nombre = "BENTRA",
     .accion = "changes the coordinates of a planar near-field measurement",
     .tipos = kPlanas},
};

// Each row stands after Frecuencias at its tool's place: FilaDe indexes by it.
constexpr bool FilasEnOrden() {
  for (std::size_t k = 0; k < std::size(kHerramientas); ++k)
    if (static_cast<std::size_t>(kHerramientas[k].herramienta) != k + 1) return false;
  return true;
}
// Row k must hold the tool whose enum value is k + 1, since Frecuencias is 0 and has no row.
// Reordering the table or the enum without the other stops the build here, instead of FilaDe
// quietly returning another tool's row.
static_assert(FilasEnOrden());

}  // namespace

std::span<const FilaHerramienta> HerramientasMedida() { return kHerramientas; }

const FilaHerramienta* FilaDe(HerramientaProcesado herramienta) {
  const auto k = static_cast<std::size_t>(herramienta);
  // For example, Lisot is 6 and maps to kHerramientas[5]. Frecuencias (0), and any value past the
  // seventh row, give nullptr.
  return k >= 1 && k <= std::size(kHerramientas) ? &kHerramientas[k - 1] : nullptr;
}

bool Toma(HerramientaProcesado herramienta, TipoMedida tipo) {
  // A type with no row of its own is taken by no tool, not even Frecuencias. A tool with no row
  // (Frecuencias) takes every type that has one.
  if (FilaTipo(tipo) == nullptr) return false;
  const FilaHerramienta* fila = FilaDe(herramienta);
  return fila == nullptr || std::find(fila->tipos.begin(), fila->tipos.end(), tipo) != fila->tipos.end();
}

std::string LoQueToma(HerramientaProcesado herramienta) {
  const FilaHerramienta* fila = FilaDe(herramienta);
  if (fila == nullptr) return "";
  std::string tipos;
  for (std::size_t k = 0; k < fila->tipos.size(); ++k) {
    // Items are separated by ", ", and the last by " or ": two types give "A or B", three give "A,
    // B or C".
    if (k > 0) tipos += k + 1 == fila->tipos.size() ? " or " : ", ";
    tipos += FilaTipo(fila->tipos[k])->texto;
  }
  return std::string(fila->nombre) + " " + fila->accion + " (" + tipos + ")";
}

}  // namespace corvane::processing
