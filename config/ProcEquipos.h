#pragma once
// The equipment file EQUIPOS.EQU: reader, writer, loader and assigner.
#include <array>
#include <string>

namespace corvane::config {

// What the equipment editor's controls hold: check boxes as their value 0, 1 or 2, texts as typed.
struct ValoresEquipos {
  std::array<int, 5> analizadores{};  // chkAnaliz(0..4)
  std::string analizadorOtro;         // txtAnalizOtro
  std::array<int, 3> controladores{};  // chkPosic(0..2)
  std::array<int, 4> sistemas{};       // chkSistMedida(0..3)
  std::array<int, 24> ejes{};          // chkEjes(6 * system + axis)
  std::array<int, 2> rf{};             // chkRF(0..1)
  std::array<std::string, 6> direcciones;  // txtDirecc(0..5)
};

// Captions the editor gives its model and controller boxes; the writer names the lines by them.
inline constexpr std::array<const char*, 4> kModelosAnalizador{"8510", "8530", "ZVA", "PNA"};
inline constexpr std::array<const char*, 3> kModelosControlador{"ORBIT", "JAR", "LENZE"};

// The editor's view of the raw array (opened on a file) and of the typed values (otherwise).
ValoresEquipos ValoresDesdeConfigEquipos();
ValoresEquipos ValoresDesdeEquiposActuales();
// The file's bytes for the given values.
std::string TextoFicheroEquipos(const ValoresEquipos& v);

}  // namespace corvane::config

// Reads the file into the raw array; false after the box of a file it could not take (missing,
// empty, of another kind, or with a value it refused), true otherwise (its warning shown).
bool LeeFicheroEquipos(const std::string& ruta);
// Writes the file; false after its one error box, with any existing file left as it was.
bool EscribeFicheroEquipos(const std::string& ruta, const corvane::config::ValoresEquipos& v);
bool CargaEquipos(const std::string& ruta);
void AsignaEquipos(const std::string& ruta, const corvane::config::ValoresEquipos& v);
