#pragma once
// The main window's Configuration menu: New and Load of each configuration file, and the
// start-up loading of the four files with their editors forced on failure.
#include <string>

#include "platform/forms/forms.h"

namespace corvane::config {

enum class TipoConfiguracion { Equipos, Director, Limites, Controladores };

// New <kind>: the editor on the configuration in use.
void NuevaConfiguracion(TipoConfiguracion tipo, forms::Form& principal);
// Load <kind>: the open dialog on the main window's dialog, the reader, then the editor on what
// was read. A step that fails at run time gets a box titled `tituloAplicacion` that names the file
// and the kind of file it concerns.
void CargaConfiguracion(TipoConfiguracion tipo, forms::CommonDialog& dialogo, forms::Form& principal,
                        const std::string& tituloAplicacion);

// Start-up: the equipment file (its editor forced when it fails).
void CargaEquiposArranque(forms::Form* principal);
// Start-up, once the program folders are set: the path file, the working folders, the limits
// file and the controller file, in this order, each failing one forcing its editor.
void CargaRestoArranque(forms::Form* principal);

}  // namespace corvane::config
