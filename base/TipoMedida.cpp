/*
 * Keeps the six measurement types in one constant table whose position k holds code k+1, and
 * answers every lookup from it: by code, by enum value or by key. The compile-time check stops a
 * reordered or missing row from building, which keeps the index arithmetic right. The flag queries
 * return false, and GiroModos returns 180, for any type that has no row.
 */
#include "base/TipoMedida.h"

#include <cstddef>
#include <iterator>

namespace corvane {

namespace {

// Each row names only the flags it sets; the others keep the member defaults of FilaTipoMedida.
constexpr FilaTipoMedida kTiposMedida[] = {
    {.tipo = TipoMedida::CLB,
     .clave = "CLB",
     .texto = "Campo Lej. -Barr. Líneas",
     .mensaje = "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS",
     .tituloFichero = "MEDIDA EN CAMPO LEJANO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.",
     .extensionCabecera = "CAB",
     .extensionBinario = "BIN",
     .funciones = {.hv = {"E_TH", "E_PH"}, .h = "E_PH", .v = "E_TH", .cx = {"E_CP", "E_XP"}},
     .copolarCruzada = true},
    // A calibration's pair holds both functions, whatever polarisation it measured.
    {.tipo = TipoMedida::CPCal,
     .clave = "CPCal",
     .texto = "Campo Próx. -Calib.",
     .mensaje = "MEDIDA DE CAMPO PROXIMO --> CALIBRACION",
     .tituloFichero = "CALIBRACIÓN DE SONDA. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.",
     .extensionCabecera = "RNF",
     .extensionBinario = "BNF",
     .funciones = {.hv = {"E_TH", "E_PH"}},
     .calibracion = true,
     .conModos = true},
    {.tipo = TipoMedida::CPEE,
     .clave = "CPEE",
     .texto = "Campo Próx. Esfér. -Ecuat.",
     .mensaje = "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL",
     .tituloFichero = "MEDIDA EN CAMPO CERCANO ESFÉRICO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.",
     .extensionCabecera = "RNF",
     .extensionBinario = "BNF",
     .funciones = {.hv = {"E_PH", "E_TH"}, .h = "E_PH", .v = "E_TH"},
     .conModos = true},
    {.tipo = TipoMedida::CPEP,
     .clave = "CPEP",
     .texto = "Campo Próx. Esfér. -Polar.",
     .mensaje = "MEDIDA DE CAMPO PROXIMO ESFERICO --> POLAR",
     .tituloFichero = "MEDIDA EN CAMPO CERCANO ESFÉRICO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.",
     .extensionCabecera = "RNF",
     .extensionBinario = "BNF",
     .funciones = {.hv = {"E_PH", "E_TH"}, .h = "E_PH", .v = "E_TH"},
     .conModos = true},
    {.tipo = TipoMedida::CPCA,
     .clave = "CPCA",
     .texto = "Campo Próx. Cilind. -Adqui.",
     .mensaje = "MEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION",
     .tituloFichero = "MEDIDA EN CAMPO CILÍNDRICO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.",
     .extensionCabecera = "RNF",
     .extensionBinario = "BNF",
     .funciones = {.hv = {"E_PH", "E_Z"}, .h = "E_PH", .v = "E_Z"},
     .conModos = true,
     .vueltaEntera = true},
    {.tipo = TipoMedida::CPPA,
     .clave = "CPPA",
     .texto = "Campo Próx. Plano. -Adqui.",
     .mensaje = "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION",
     .tituloFichero = "MEDIDA EN CAMPO PLANO. CADA FRECUENCIA SE ALMACENA EN UN FICHERO.",
     .extensionCabecera = "RNF",
     .extensionBinario = "BNF",
     .funciones = {.hv = {"E_H", "E_V"}, .h = "E_H", .v = "E_V"}},
};

// Each row stands at its code: the lookups below index by it.
constexpr bool FilasEnOrden() {
  // Code k+1 must sit at index k, since FilaTipo and MedidaDeCodigo subtract 1 from a code to
  // index the table.
  for (std::size_t k = 0; k < std::size(kTiposMedida); ++k)
    if (static_cast<std::size_t>(kTiposMedida[k].tipo) != k + 1) return false;
  return true;
}
static_assert(FilasEnOrden());

}  // namespace

std::span<const FilaTipoMedida> TiposMedida() { return kTiposMedida; }

const FilaTipoMedida* FilaTipo(int codigo) {
  // Codes 0 and 7 give null, and code 1 gives the CLB row.
  return codigo >= 1 && codigo <= static_cast<int>(std::size(kTiposMedida)) ? &kTiposMedida[codigo - 1] : nullptr;
}

const FilaTipoMedida* FilaTipo(TipoMedida tipo) { return FilaTipo(static_cast<int>(tipo)); }

TipoMedida MedidaDeCodigo(long codigo) {
  // Out of range gives Ninguna rather than an index outside the table.
  if (codigo < 1 || codigo > static_cast<long>(std::size(kTiposMedida))) return TipoMedida::Ninguna;
  return kTiposMedida[codigo - 1].tipo;
}

TipoMedida MedidaDeClave(std::string_view clave) {
  // The match is exact and case-sensitive: "clb" finds no row and gives Ninguna.
  for (const FilaTipoMedida& fila : kTiposMedida)
    if (clave == fila.clave) return fila.tipo;
  return TipoMedida::Ninguna;
}

std::string_view ClaveDe(TipoMedida tipo) {
  const FilaTipoMedida* fila = FilaTipo(tipo);
  // An empty key for a type without a row.
  return fila != nullptr ? fila->clave : "";
}

bool EsCalibracion(TipoMedida tipo) {
  const FilaTipoMedida* fila = FilaTipo(tipo);
  return fila != nullptr && fila->calibracion;
}

bool ConModos(TipoMedida tipo) {
  const FilaTipoMedida* fila = FilaTipo(tipo);
  return fila != nullptr && fila->conModos;
}

bool AdmiteCopolarCruzada(TipoMedida tipo) {
  const FilaTipoMedida* fila = FilaTipo(tipo);
  return fila != nullptr && fila->copolarCruzada;
}

int GiroModos(TipoMedida tipo) {
  const FilaTipoMedida* fila = FilaTipo(tipo);
  // 360 only for rows marked vueltaEntera (CPCA here); 180 for the others and for a type without a
  // row.
  return fila != nullptr && fila->vueltaEntera ? 360 : 180;
}

}  // namespace corvane
