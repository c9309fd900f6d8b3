/*
 * Builds the names dorero reads and writes for one frequency, and the control file text that lists
 * them.
 */
#include "shell/ProcDorero.h"

#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "shell/ProcUtilidades.h"

namespace corvane::shell {

NombresDorero NombresCambioSistema(const std::string& definicion, const std::string& prefijoDatos,
                                   const std::string& prefijoNuevo, const std::string& frecuencia) {
  const std::size_t barra = definicion.rfind('\\');
  // Everything up to and including the last backslash; a definition without one gives bare names.
  // With "D:\m\X.MED" and prefixes "P" and "Q", the names are "D:\m\P_<code>.RNF",
  // "D:\m\Q_<code>.RNF" and "D:\m\Q_<code>.BNF".
  const std::string carpeta = barra == std::string::npos ? "" : definicion.substr(0, barra + 1);
  const std::string codigo = CodigoMHz(frecuencia);
  return {carpeta + prefijoDatos + "_" + codigo + ".RNF", carpeta + prefijoNuevo + "_" + codigo + ".RNF",
          carpeta + prefijoNuevo + "_" + codigo + ".BNF"};
}

std::string TextoFicheroDorero(const NombresDorero& nombres, const std::string& caso) {
  const std::string fin(corvane::text::kCrLf);
  // The case line goes in as given, without apostrophes.
  return "#" + fin + NombreEntreApostrofes(nombres.entrada) + fin + caso + fin +
         NombreEntreApostrofes(nombres.cabecera) + fin + NombreEntreApostrofes(nombres.binario) + fin;
}

}  // namespace corvane::shell
