#pragma once
// karvo's main routine: control file, measurement pair, conversion, listing and result pair.
#include <string>
#include <vector>

#include "tools/common/consola.h"
#include "tools/karvo/fresnel_a_lejano.h"

namespace corvane::karvo {

inline constexpr const char* kFicheroControl = "karvo.DAT";
inline constexpr std::size_t kAnchoNombre = 100;  // file names are held in 100 characters
inline constexpr const char* kTituloSalida = "CONVERSION ZONA DE FRESNEL A CAMPO LEJANO";

// What the control file gives.
struct ControlKarvo {
  std::string cabecera_entrada;
  std::string listado;
  std::string cabecera_salida;
  std::string binario_salida;
  double g_sonda = 0.0;
  double c_sonda = 0.0;
  double r0 = 0.0;
  double lfi0 = 0.0;
  double lfi90 = 0.0;
};

// Reads "karvo.DAT" in the current folder; a file that is missing or breaks the layout ends the
// program.
ControlKarvo LeeControlKarvo(tools::Console& con);

// The 16 lines of the parameter listing (ListadoKarvo).
std::vector<std::string> LineasListado(const std::string& cabecera_entrada, int n1,
                                       const ParametrosCortes& parametros);

// The run, from the control file in the current folder to the final text; every failure ends
// it through the console's stop (what main hands to RunTool).
void PROGRAMA_KARVO(tools::Console& con);

}  // namespace corvane::karvo
