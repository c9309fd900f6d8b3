#pragma once
// The processing definition: its record (which acquisition, which frequencies, which tools with
// which parameters) and its file, the .PDD.
//
// File layout, one keyword line each, fields in 14-column print zones, CR LF, Windows-1252:
//   VESK <acquisition definition> (padded to the next zone), an empty line / NO_FREC n, then n
//   lines with the frequency from column 15 / two empty lines / one block per selected tool, in
//   the order QUINDAL, QUINDAL COMPACTO, TRAMUL or MOLTEP, KARVO, RAVUN, LISOT, BENTRA: 30 stars,
//   the title from column 15, 30 stars, INI_<tool>, its parameter lines, FIN_<tool> (padded to
//   the next zone), an empty line / FIN.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "config/ClavesFichero.h"
#include "processing/RegistroHerramientas.h"

namespace corvane::processing {

// The definition's own elements (DatosProcesado; element 1 is not used).
struct DefinicionProcesado {
  paths::CheckedPath adquisicion;  // 0: the acquisition definition (.MED) it processes
  // The tools chosen, as their check boxes hold them (Ilegible: a greyed box): 2 QUINDAL, 4 the
  // spherical transformation, 7 KARVO, 8 RAVUN, 9 LISOT, 10 BENTRA, 11 compact QUINDAL.
  config::Respuesta quindal = config::Respuesta::No;
  config::Respuesta esferica = config::Respuesta::No;
  config::Respuesta karvo = config::Respuesta::No;
  config::Respuesta ravun = config::Respuesta::No;
  config::Respuesta lisot = config::Respuesta::No;
  config::Respuesta bentra = config::Respuesta::No;
  config::Respuesta quindalCompacto = config::Respuesta::No;
  Eleccion excitacion;  // 3: the excitation of the QUINDAL runs
  bool tramul = false;  // 5: TRAMUL chosen
  bool moltep = false;  // 6: MOLTEP chosen
  // Whether the frequency list in use (FrecuenciasProcesado) was found for the definition: its own
  // (NO_FREC), or for a new one its acquisition definition's (LeeFrecuenciasAdquisicion).
  bool frecuenciasEncontradas = false;

  // Chooses no tool, the rest as it is: what the processing window's Cancel, New data processing,
  // start-up and RESET leave of the definition in use until one is read or opened.
  void SinHerramientas() {
    quindal = quindalCompacto = esferica = karvo = ravun = lisot = bentra = config::Respuesta::No;
    tramul = moltep = false;
  }
};

// Whether a tool's box, as the record keeps it, runs the tool: ticked (a greyed box runs none).
// A run, the window's checks and the control files take the tools the record chooses so; the
// spherical transformation runs when TRAMUL or MOLTEP is chosen (TRAMUL when both are).
inline bool Elegida(config::Respuesta casilla) { return casilla == config::Respuesta::Si; }

// LISOT, elements 0 to 9 of its record.
struct ParametrosLisot {
  text::Numero thetaInicio, thetaFin;  // 0, 1 (°)
  text::Numero phiInicio, phiFin;      // 2, 3 (°)
  config::Respuesta correccionSonda = config::Respuesta::No;  // 4
  paths::CheckedPath calibracion;      // 5: the probe calibration measurement (.RNF)
  paths::CheckedPath coeficientes;     // 6: the probe coefficient file (.PRB)
  config::Respuesta correccionZ = config::Respuesta::No;      // 7
  paths::CheckedPath errorPosicion;    // 8: the position-error measurement (.REF)
  text::Numero perdidas;               // 9: insertion losses (dB)
  bool operator==(const ParametrosLisot&) const = default;
};

// BENTRA, elements 0 to 10 of its record.
struct ParametrosBentra {
  // 0: polarisation centring and rotation ("S", "N", or neither: Ilegible, which the window asks about).
  config::Respuesta centrarGirar = config::Respuesta::No;
  text::Numero anguloGiro;                     // 1 (°)
  Eleccion transformacion;                     // 2
  Eleccion componentes;                        // 3: the output components
  Eleccion formato;                            // 4: the output format
  text::Numero nivelReferencia;                // 5 (dB)
  text::Numero thetaPaso, thetaMargen;         // 6, 7 (°)
  text::Numero phiPaso;                        // 8 (°)
  text::Numero factorU, factorV;               // 9, 10: the U and V expansion factors
  bool operator==(const ParametrosBentra&) const = default;
};

// A frequency of the definition's list is read as an acquisition definition's list reads it
// (config::LeeFrecuencia: given to the MHz below 100 GHz), and keeps the text it stands written
// with, which the file and the window's list keep.
using FrecuenciaProcesado = config::FrecuenciaMHz;

}  // namespace corvane::processing

// The processing record: the definition's own elements, its frequencies in processing order, and
// the parameters of LISOT and BENTRA (those of TRAMUL/MOLTEP, KARVO and RAVUN live with their
// records, processing/RegistroHerramientas.h).
inline corvane::processing::DefinicionProcesado DatosProcesado;
inline std::vector<corvane::processing::FrecuenciaProcesado> FrecuenciasProcesado;
inline corvane::processing::ParametrosLisot DatosLisot;
inline corvane::processing::ParametrosBentra DatosBentra;

namespace corvane::processing {

// A text of the record and the code the files hold for it.
using Codigo = config::CodigoDeclarado;
inline constexpr Codigo kExcitaciones[] = {{"Lineal X", "1"}, {"Lineal Y", "2"}, {"Circular", "3"}};
inline constexpr Codigo kTiposSonda[] = {{"Simple", "1"},
                                         {"Doble", "2"},
                                         {"Dipolo de Hertz según X", "-1"},
                                         {"Fuente de Huygens", "-2"},
                                         {"Dipolo Magnético sobre X", "-3"}};
inline constexpr Codigo kTransformaciones[] = {{"Sin dorero de malla", "1"}, {"Con dorero a malla polar", "2"}};
inline constexpr Codigo kComponentes[] = {{"Cmpte. A, Cmpte E", "0"},
                                          {"Cmpte. THETA, Cmpte. PHI", "1"},
                                          {"Cmpte. CP-X, Cmpte. CP-Y", "2"},
                                          {"Cmpte. RH, Cmpte. LH", "3"},
                                          {"Cmpte. Eje Mayor, Cmpte. Eje Menor", "4"}};
inline constexpr Codigo kFormatos[] = {{"Unidades Naturales (Real-Imag.)", "0"},
                                       {"dBi", "1"},
                                       {"dB respecto al valor máximo", "2"},
                                       {"dB respecto a un nivel exterior", "3"}};

// The probe types the TRAMUL/MOLTEP window offers (the first of kTiposSonda): the codes a
// definition's probe lines may hold.
inline constexpr std::size_t kTiposSondaVentana = 3;
// The "Simple" and "Doble" probes, the ones with a coefficient file.
inline bool SondaConFichero(Eleccion sonda) { return sonda.miembro == &kTiposSonda[0] || sonda.miembro == &kTiposSonda[1]; }

// ---- The keys of a processing definition, declared once (config/ClavesFichero.h): the one
// reader of keyword files reads a .PDD by them, and a test can put any value into any of them.

// The record a processing definition fills: the definition's own elements, its frequencies and
// the tools' parameters.
struct RegistroProcesado {
  DefinicionProcesado& definicion;
  std::vector<FrecuenciaProcesado>& frecuencias;
  ParametrosTramulMoltep& tramulMoltep;
  ParametrosKarvo& karvo;
  ParametrosRavun& ravun;
  ParametrosLisot& lisot;
  ParametrosBentra& bentra;
};
using ClaveProcesado = config::Clave<RegistroProcesado>;
// Every key, in the order the writer writes them (a tool block's line of stars first).
const std::vector<ClaveProcesado>& ClavesProcesado();

// What the processing window shows, as the file writer and GuardaDatosProcesado take it, each
// value read by the reader of its kind.
struct VentanaProcesado {
  paths::CheckedPath vesk;                       // txtVesk: the acquisition definition
  std::vector<FrecuenciaProcesado> frecuencias;  // lstFrecuencias, in list order
  Eleccion excitacion;                           // cboTExcitacion
  int quindal = 0;                       // chkQUINDAL (0, 1, or 2 greyed)
  int quindalCompacto = 0;               // chkQUINDALC
  int esferica = 0;                      // chkCPE
  bool tramul = false;                   // optTRAMUL
  bool moltep = false;                   // optMOLTEP
  int karvo = 0;                         // chkFresnel
  int ravun = 0;                         // chkCPC
  int lisot = 0;                         // chkCPP
  int bentra = 0;                        // chkCoord
};

// The window as it shows the record (the processing window fills its controls so).
VentanaProcesado VentanaDesdeRegistro();
// The file's bytes for a window and the tool arrays.
std::string TextoFicheroProcesado(const VentanaProcesado& ventana);

}  // namespace corvane::processing

// Reads a .PDD into the record: resets it (the frequency list included, so that a file without
// frequencies never runs those of the definition read before), then sets what each line says,
// each value read by the reader of its kind (ClavesProcesado). Unknown keywords, words after a
// line's last value and lines outside any list are passed over and give one "AVISO PROCESADO DE
// DATOS" box at the end, naming the file, the line, its text and why. A file that cannot be read
// gives one "ERROR PROCESADO DE DATOS" box and false; so does any value its reader refuses (a
// number that is not wholly one, a code its table does not hold, a value missing on its line, a
// path that cannot be used, a damaged frequency list or one that holds a frequency twice, in any
// form, as an acquisition definition's list is refused), with the file, the line and the value in
// the box, and then no frequency is kept. The record holds each number
// as the plain decimal the file wrote, which reads back as the same value. The file is never
// changed.
bool LeeFicheroProcesado(const std::string& ruta);
// Writes the .PDD of the window and the tool arrays, replacing an existing file only once the
// whole text is written; false after one "ERROR PROCESADO DE DATOS" box. A list that holds a
// frequency twice, which the reader refuses, is not written (the box names it).
bool EscribeFicheroProcesado(const std::string& ruta, const corvane::processing::VentanaProcesado& ventana);
// Copies the window into the record and makes the path the current process file.
void GuardaDatosProcesado(const std::string& ruta, const corvane::processing::VentanaProcesado& ventana);
// Reads the frequency list of an acquisition definition (.MED), as the one reader of a definition
// reads it (acqdef::LeeDefinicion), into FrecuenciasProcesado as the definition window lists it,
// and its lowest and highest frequency (compared as numbers) into FrecuenciaMinima and
// FrecuenciaMaxima. A definition that reader refuses (a file that cannot be read, a damaged count
// or list, a frequency that is none or is not given to the MHz or is listed twice, a measurement
// type that is no number) gives one "ERROR PROCESADO DE DATOS" box naming the file, the line and
// the word, changes nothing and answers false.
bool LeeFrecuenciasAdquisicion(const std::string& ruta);
