#pragma once
// The acquisition definition file (.MED): its reader for the definition window, and the parser
// through which other windows and runs learn what a definition is about. The record and the names
// its files are placed by are DefinicionAdquisicion.h's, the writer EscrituraDefinicion.h's, what
// they publish DefinicionEnUso.h's, the window's own steps frmVESK.h's.
//
// File layout, one keyword line each, fields in 14-column print zones, CR LF, Windows-1252:
//   FECHA date time / OPERADOR / CLASIF / DESCRIPCION first line, then "# " lines / DIRECTORIO
//   client\project\antenna (a calibration: the probe alone) / FICHDATOS / LIMITES / SONDA probe
//   polarisation cal-set / MODO / NO_FREC n, then n lines with the frequency from column 15 /
//   POTENCIA / NO_PROM / TIPO_MEDIDA code / the type's message alone / the type's scan lines
//   (SALTO and BARRIDO; a calibration BARR_THETA and BARR_PHI) with DISTANCIA, RADIO_ABP,
//   NUMMODOS (and SOFTWARE for a calibration) / FIN.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/DefinicionEnUso.h"
#include "acqdef/EscrituraDefinicion.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

// Slot of an axis name, -1 for any other text.
int RanuraEje(const std::string& eje);

// Frequencies in GHz compared as numbers, so that 9.500 lies below 12.500. A text that holds no
// number within the range of a double ("1e999") lies neither below nor above any other.
bool FrecuenciaMenor(const std::string& a, const std::string& b);
// The lowest and highest of the frequencies as numbers, starting from the limits file's usable
// range the other way round: the highest starts at its lowest frequency, the lowest at its highest,
// so an empty list leaves them so.
void ExtremosFrecuencia(const std::vector<std::string>& frecuencias, std::string& minima, std::string& maxima);

// The Cancel of every definition window: the file that was current before the window opened
// (FicheroProcesoAnterior) is current again and read again by its kind, an acquisition
// definition by AnalizaFicheroAdquisicion, the others by `lectores`. `releer` false: that file is
// the one the window has just refused, with its box, and is not read (nor boxed) again.
//
// A file that can no longer be read, or that is no definition at all, does not stay current: the
// project and the measurement type are forgotten with it. The window, its project dialog or a
// file named in it may already have replaced the names, the type and the frequency list in use,
// and a damaged file cannot give them back; left current, it would have the main window show one
// definition's file beside another's type, folder and data files. Its reader's box has said why.
// Returns whether the previous file is current again.
bool RestauraDefinicionAnterior(const RelecturaDefiniciones& lectores, bool releer = true);

}  // namespace corvane::acqdef

// Reads a definition file (LeeDefinicion) into DefinicionVentana and FrecuenciasAdquisicion (a file without frequencies leaves the list empty; an axis the equipment cannot
// move for the type is left out) and sets the project names, NombreFicheroDatos and the
// measurement type. A definition the reader refuses gives one "ERROR VESK" box (kCabeceraLectura
// and where and why) and false, the record holding what was read; entries passed over one "AVISO
// VESK" box naming the first. The file is never changed.
bool LeeFicheroAdquisicion(const std::string& ruta);
// The same on a definition its reader has read (LeeDefinicion). `soloEjesDelEquipo` false keeps
// every axis of the type, whatever the equipment moves (the definition of data on disc, opened for
// processing); `avisaPasadas` false leaves the entries passed over to the caller's one box (the
// definition window's, CajaLectura).
bool TomaLecturaAdquisicion(const corvane::acqdef::LecturaDefinicion& lectura, bool soloEjesDelEquipo = true,
                            bool avisaPasadas = true);
// Parses a definition file (LeeDefinicion) and publishes its type, project names, data-file
// prefix, frequency extremes, scan values, distance, radius and mode limits, each value as the
// definition window writes it. A definition the reader
// refuses, or that has no valid type, data-file prefix or folder names (FallosNombres), is refused
// with one box: nothing is published and the answer is false. Entries the reader passes over are
// passed over without remark. The mode counts are held at the bounds of a 16-bit integer; a step
// of 0, or none, allows no maximum, which then keeps its old value without a box (the rule of the
// step increment refuses such a definition, at the window's OK, at RUN and in processing).
bool AnalizaFicheroAdquisicion(const std::string& ruta);
// The same on a definition its reader has read (LeeDefinicion), for a caller that judges the
// reading first.
bool AnalizaDefinicion(const corvane::acqdef::LecturaDefinicion& lectura);
// Everything the two readers above publish: taken as it stands and published again later, a
// utility that reads another definition for its own use leaves the current one as it found it;
// the parser gathers what it finds in one and publishes it only when the file is accepted.
struct EstadoDefinicion {
  corvane::acqdef::DefinicionAdquisicion definicion;
  std::vector<std::string> frecuencias;
  std::int16_t codigo = 0;
  std::string cliente, proyecto, antena, ficheroDatos, ficheroDatosActual;
  std::string frecuenciaMinima, frecuenciaMaxima;
  corvane::text::Numero paso, inicio, fin, distancia, radio;
  std::int16_t modosMinimo = 0, modosMaximo = 0;

  static EstadoDefinicion Actual();
  void Publica() const;
};
