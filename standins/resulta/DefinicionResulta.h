#pragma once
// RESULTA's own reading of a representation definition (.RDR): the keyword lines the
// representation window writes, each value checked as the results program takes it, and what the
// stand-in draws from them. It judges a definition on its own, not with corvane's reader, and
// speaks as the main program's reader does, so that the operator reads one set of messages:
//  - a value that is none of its kind (a number that is not wholly one, an answer that is neither
//    S nor N, a code of no list, a path that cannot be used, a count that is none or promises more
//    entries than the file holds), a normalisation without its level and a list of no measurement
//    refuse the file: "<file>, line <n>: <why>";
//  - a line of no key, a key of no representation definition and words after a line's last value
//    are passed over, the first of them named as a warning: "<file>, line <n>: <why>";
//  - a file of no line of a definition, or of no MEDIDAS line, is refused as a whole.
#include <array>
#include <string>
#include <vector>

#include "platform/text/vbtext.h"

namespace corvane::resulta {

// The cuts at a constant argument: asked for, all of them, or the values listed.
struct CortesDefinicion {
  bool pedidos = false;
  bool todos = false;
  bool lista = false;  // the values below are the definition's
  std::vector<text::Numero> valores;
};

// An axis of the plots: fixed (from its minimum to its maximum by its step) or automatic.
struct EjeDefinicion {
  bool fijo = false;
  text::Numero minimo, maximo, paso;
};

// A parameter the results program computes, and whether the definition asks for it.
struct ParametroDefinicion {
  const char* clave;
  const char* nombre;  // as the summary lists it
  bool pedido = false;
};

struct DefinicionResulta {
  std::vector<std::string> ficheros;  // the measurement files, in list order
  bool compara = false;               // drawn together
  std::string galibo;                 // the marker file (envelope mask)
  bool interpolacion = false;
  std::string tipoInterpolacion;      // "SPLINES", "FFT", or none
  bool graficos = false;
  bool tresD = false, zonasNivel = false, curvasNivel = false;
  CortesDefinicion cortesArg3, cortesArg4;
  bool modulo = false, fase = false, componente1 = false, componente2 = false;
  bool xpd = false, relacionAxial = false, salvar = false;
  std::string titulo, etiquetaComponente1, etiquetaComponente2, etiquetaGalibo, etiquetaY;
  EjeDefinicion ejeX, ejeY;
  bool rejilla = false, rejillaFina = false;
  // The transformation, with the lists' choices as the window names them.
  std::string componentesSalida, polarizacion;
  bool giro = false;
  std::string anguloGiro;
  bool euler = false, centraEuler = false;
  std::array<std::string, 3> angulosEuler;  // alfa, beta, gamma as written
  std::string normalizacion;
  double nivelNormalizacion = 0;
  bool ascii = false, intercambia = false;
  std::array<ParametroDefinicion, 8> parametros = {{{"DIRECTIVIDAD", "DIRECTIVIDAD"},
                                                    {"GANANCIA", "GANANCIA"},
                                                    {"ANCHO_HAZ", "ANCHO DE HAZ"},
                                                    {"TILT", "TILT"},
                                                    {"CENTRO_FASE", "CENTRO DE FASE"},
                                                    {"XPD", "XPD"},
                                                    {"RELAC._CP/XP", "RELACION CP/XP"},
                                                    {"SLL", "NIVEL DE LOBULOS SECUNDARIOS (SLL)"}}};
};

// The window's texts of the normalisations RESULTA tells apart.
inline constexpr const char* kSinNormalizar = "Sin Normalizar";
inline constexpr const char* kModuloTotal = "Normalizado respecto Módulo Total";
inline constexpr const char* kComponente2 = "Normalizado respecto componente 2";
inline constexpr const char* kValorExterior = "Normalizado respecto valor exterior";
// The output components that leave the file's components as they are.
inline constexpr const char* kThetaPhi = "Theta-Phi ---> Theta-Phi";
inline constexpr const char* kCopolarContrapolar = "Copolar-Contrapolar ---> Copolar-Contrapolar";

// What the reading found: the definition, or why it was refused (the file that could not be
// read, or "<file>, line <n>: <why>"), and the first entry passed over.
struct LecturaDefinicion {
  DefinicionResulta definicion;
  std::string rechazo;
  std::string aviso;
};

// Reads the definition at a host path; the messages name the file by that path.
LecturaDefinicion LeeDefinicionResulta(const std::string& ruta);

}  // namespace corvane::resulta
