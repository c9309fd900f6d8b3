#pragma once
// The measurement files a representation definition (.RDR) names: its MEDIDAS list and its REDUDO
// marker file. The representation's own reader declares those two lines with the fields given
// here, and a pair that is set aside finds through them the representations that drew from it
// (base/FicherosDerivados.h), reading them as that reader does.
#include <string>
#include <vector>

#include "config/ClavesFichero.h"

namespace corvane::config {

// The fields of a MEDIDAS line: the count of the paths that follow it, a line each, and the
// comparison switch.
std::vector<Campo> CamposMedidasRepresentacion();
// The field of a REDUDO line: the path of the marker file.
Campo CampoMarcadorRepresentacion();

// The measurement files the representation definition at `ruta` names, in its order, its marker
// file last, read by the one reader of keyword files with the fields above; every other line is
// passed over, and nothing is shown. A file that cannot be read names nothing, and so does a list
// its reader refuses.
std::vector<std::string> MedidasDeRepresentacion(const std::string& ruta);

}  // namespace corvane::config
