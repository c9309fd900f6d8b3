#pragma once
// The acquisition definition in use: what its reader and its parser (ProcVesk.h) publish and the
// definition window shows, and where the parser puts what other subsystems keep of it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "acqdef/DefinicionAdquisicion.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

// What restores the other definitions when a definition window's Cancel makes one of them the
// current file again. Each subsystem that owns a kind of definition sets its reader here when the
// program starts (the processing definitions their LeeFicheroProcesado, the representation
// definitions their LeeFicheroRepresentacion); a kind whose reader is not set is not read again.
// A reader returns false when it refused the file, after its box.
struct RelecturaDefiniciones {
  bool (*procesado)(const std::string& ruta) = nullptr;       // .PDD
  bool (*representacion)(const std::string& ruta) = nullptr;  // .RDR
};
inline RelecturaDefiniciones Relecturas;


}  // namespace corvane::acqdef

// The definition the window shows: as its reader read it (LeeFicheroAdquisicion), as OK took it
// from the window's fields.
inline corvane::acqdef::DefinicionAdquisicion DefinicionVentana;

// What the parser (and the definition window) found out about a definition.
inline std::string FrecuenciaMinima;  // lowest and highest frequency text, compared as texts
inline std::string FrecuenciaMaxima;
inline std::int16_t NumModosMinimo = 0;
inline std::int16_t NumModosMaximo = 0;
// The step increment, the sweep's start and end, the distance and the AUT radius, each a number with
// the text the definition gives it.
inline corvane::text::Numero PasoSaltoMedida;
inline corvane::text::Numero InicioBarridoMedida;
inline corvane::text::Numero FinBarridoMedida;
inline corvane::text::Numero DistanciaMedida;
inline corvane::text::Numero RadioAUTMedida;
// The limits file that was current before the definition window last switched it.
inline std::string FicheroLimitesAnterior;

// The reading Load has just judged (AnalizaDefinicion) and made current, for the definition window
// it opens: the window takes it rather than reading the file a second time. Its opening takes it
// and leaves none; a reading of another file than the current one is not taken.
inline std::optional<corvane::acqdef::LecturaDefinicion> LecturaCargada;
