#pragma once
// The parameters of the processing tools TRAMUL/MOLTEP, RAVUN and KARVO as the program keeps them
// once a processing definition's reader or a tool window took them: numbers with the text they
// were written with, the choices of the code tables as their members, the check-like states, and
// paths checked where they were named. The measurement's own values (`medida`) are taken from the
// acquisition definition processing analyses (AnalizaAdquisicionProcesado); the processing windows
// own the rest. What goes out (a .PDD, a tool's control file) is written from these, each number as
// its text: nothing reads a kept text again.
// Header only; it also holds the three records in use.
#include <cstddef>
#include <string>
#include <string_view>

#include "config/ClavesFichero.h"
#include "config/TiposConfig.h"
#include "platform/paths/checked_path.h"
#include "platform/text/vbtext.h"

namespace corvane::processing {

// A choice of a code table: one of its members (its text as the record and the windows show it,
// its code as the file holds it), or none.
struct Eleccion {
  const config::CodigoDeclarado* miembro = nullptr;
  std::string Texto() const { return miembro != nullptr ? miembro->texto : ""; }
  std::string Codigo() const { return miembro != nullptr ? miembro->codigo : ""; }
  bool Ninguna() const { return miembro == nullptr; }
  friend bool operator==(Eleccion a, Eleccion b) { return a.miembro == b.miembro; }
};
// The member whose text (as a window's list shows it) or whose code (as a file holds it) is the
// one given, compared exactly; none for any other.
template <std::size_t N>
Eleccion EleccionDeTexto(const config::CodigoDeclarado (&tabla)[N], std::string_view texto) {
  for (const config::CodigoDeclarado& c : tabla)
    if (texto == c.texto) return {&c};
  return {};
}
template <std::size_t N>
Eleccion EleccionDeCodigo(const config::CodigoDeclarado (&tabla)[N], std::string_view codigo) {
  for (const config::CodigoDeclarado& c : tabla)
    if (codigo == c.codigo) return {&c};
  return {};
}

// One axis of the measurement as the acquisition definition scans it: its start, end and step (°,
// or cm along Z), each with the text the definition gives it.
struct EjeMedido {
  text::Numero inicio, fin, paso;
  bool operator==(const EjeMedido&) const = default;
};

// The measurement a tool transforms. The radius is the definition's distance; the first axis is
// the one the definition steps, the second the one it sweeps.
struct MedidaEsferica {
  text::Numero radio;  // of the measured sphere (cm)
  EjeMedido theta, phi;
  bool operator==(const MedidaEsferica&) const = default;
};
struct MedidaCilindrica {
  text::Numero radio;  // of the measured cylinder (cm)
  EjeMedido phi, z;
  bool operator==(const MedidaCilindrica&) const = default;
};
struct MedidaFresnel {
  EjeMedido theta;
  bool operator==(const MedidaFresnel&) const = default;
};

// TRAMUL/MOLTEP, elements 0 to 16 of its record.
struct ParametrosTramulMoltep {
  MedidaEsferica medida;                 // 0 the radius, 1 to 3 theta, 4 to 6 phi
  Eleccion sondaEntrada;                 // 7: input probe type
  paths::CheckedPath ficheroEntrada;     // 8: its coefficient file
  text::Numero radioSalida;              // 9: ROUT (cm); 0 is far field
  config::Respuesta campoLejano = config::Respuesta::No;  // 10
  text::Numero thetaPunto, thetaModos;   // 11, 12: theta directivity point (°), number of modes
  text::Numero phiPunto, phiModos;       // 13, 14: the same in phi
  Eleccion sondaSalida;                  // 15: output probe type
  paths::CheckedPath ficheroSalida;      // 16: its coefficient file
  bool operator==(const ParametrosTramulMoltep&) const = default;
};

// KARVO, elements 0 to 7 of its record.
struct ParametrosKarvo {
  MedidaFresnel medida;                // 0 to 2: theta
  text::Numero radio;                  // 3: R0, the radius of the Fresnel-zone measurement (cm)
  text::Numero longitudPhi0;           // 4: LFI0, the AUT length along phi = 0 (cm)
  text::Numero longitudPhi90;          // 5: LFI90, along phi = 90 (cm)
  text::Numero gananciaSonda;          // 6: GSonda (dB)
  text::Numero campoSonda;             // 7: CSonda (dB)
  bool operator==(const ParametrosKarvo&) const = default;
};

// RAVUN, elements 0 to 15 of its record.
struct ParametrosRavun {
  MedidaCilindrica medida;                  // 0 the radius, 1 to 3 phi, 4 to 6 Z
  text::Numero thetaSemiangulo, thetaPaso;  // 7, 8: output theta semi-angle and step (°)
  text::Numero phiSemiangulo, phiPaso;      // 9, 10: the same in phi
  // 11: automatic centring ("S", "N", or neither: Ilegible, which the window asks about).
  config::Respuesta centrado = config::Respuesta::No;
  text::Numero anguloCorreccion;            // 12 (°)
  text::Numero perdidas, gananciaSonda;     // 13, 14 (dB)
  paths::CheckedPath ficheroSonda;          // 15: the probe coefficient file (.PRB)
  bool operator==(const ParametrosRavun&) const = default;
};

}  // namespace corvane::processing


// The parameters in use. Processing takes their measurement values from the acquisition definition
// it analyses; the processing windows own the rest.
inline corvane::processing::ParametrosTramulMoltep DatosTramulMoltep;
inline corvane::processing::ParametrosRavun DatosRavun;
inline corvane::processing::ParametrosKarvo DatosKarvo;
