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
#include <string>
#include <vector>

#include "config/ClavesFichero.h"

// The processing record. Elements of DatosProcesado: 0 acquisition definition (.MED), 1 unused,
// 2 QUINDAL, 3 excitation text, 4 spherical transformation, 5 TRAMUL, 6 MOLTEP, 7 KARVO, 8 RAVUN,
// 9 LISOT, 10 BENTRA, 11 compact QUINDAL (selections "1"/"0"; 5 and 6 also "True"/"False" after
// GuardaDatosProcesado: read them with corvane::processing::ValorBooleano).
inline std::array<std::string, 12> DatosProcesado;
// LISOT: 0-1 theta start and end, 2-3 phi start and end, 4 probe correction "1"/"0", 5 probe
// calibration measurement (.RNF), 6 probe coefficient file (.PRB), 7 Z position-error correction
// "1"/"0", 8 position-error measurement (.REF), 9 insertion losses (dB).
inline std::array<std::string, 10> DatosLisot;
// BENTRA: 0 polarisation centring and rotation ("1" on, "0" off, "2" unreadable), 1 rotation
// angle, 2 transformation text, 3 output components text, 4 output format text, 5 reference
// level (dB), 6 theta step, 7 theta margin, 8 phi step, 9 and 10 U and V expansion factors.
inline std::array<std::string, 11> DatosBentra;
// DatosTramulMoltep, DatosKarvo and DatosRavun live in shell/Globales.h: the acquisition
// definition parser fills their scan elements.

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

// The code of a text (exact comparison); empty for a text that is not in the table.
template <std::size_t N>
std::string CodigoDe(const Codigo (&tabla)[N], const std::string& texto) {
  for (const Codigo& c : tabla)
    if (texto == c.texto) return c.codigo;
  return "";
}

// The probe types the TRAMUL/MOLTEP window offers: the codes a definition's probe lines may hold.
inline constexpr Codigo kTiposSondaVentana[] = {kTiposSonda[0], kTiposSonda[1], kTiposSonda[2]};

// ---- The keys of a processing definition, declared once (config/ClavesFichero.h): the reader
// dispatches on them, and a test can put any value into any of them.
using config::ClaveLinea;
using config::Dato;
using config::ValorLinea;
// Every key, in the order the writer writes them.
const std::vector<ClaveLinea>& ClavesProcesado();

// A selection held as "True"/"False" or as a number (true when not zero).
bool ValorBooleano(const std::string& texto);

// What the processing window shows, as the file writer and GuardaDatosProcesado read it.
struct VentanaProcesado {
  std::string vesk;                      // txtVesk: the acquisition definition
  std::vector<std::string> frecuencias;  // lstFrecuencias, in list order
  std::string excitacion;                // cboTExcitacion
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
// each value read by the reader of its kind (ClavesProcesado). Unknown keywords are passed over and
// give one "AVISO PROCESADO DE DATOS" box at the end, naming the file, the line and its text. A
// file that cannot be read gives one "ERROR PROCESADO DE DATOS" box and false; so does any value
// its reader refuses (a number that is not wholly one, a code its table does not hold, a value
// missing or one too many on its line, a path that cannot be used, a damaged frequency list), with
// the file, the line and the value in the box, and then no frequency is kept. The record holds each number
// as the plain decimal the file wrote, which reads back as the same value. The file is never
// changed.
bool LeeFicheroProcesado(const std::string& ruta);
// Writes the .PDD of the window and the tool arrays, replacing an existing file only once the
// whole text is written; false after one "ERROR PROCESADO DE DATOS" box.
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
