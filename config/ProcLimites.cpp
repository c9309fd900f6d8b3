#include "config/ProcLimites.h"

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

using namespace corvane::config;
using corvane::text::Val;

namespace {

// Six values through the number filter into a group of the raw array.
void LeeGrupo(std::string resto, int inicio, int cuantos = 6) {
  for (int i = 0; i < cuantos; ++i) ConfigLimites[inicio + i] = FiltraNumero(SiguientePalabra(resto));
}

void AvisoOrden(const std::string& texto) {
  corvane::forms::MsgBox(texto, corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "FUERA DE RANGO: LIMITES");
}

std::string CodigoArmonico(const std::string& modo) {
  if (modo == kArmonicoFundamental) return "1";
  if (modo == kArmonicoMultiplicador) return "2";
  if (modo == kArmonicoMezcla) return "3";
  return "";
}

}  // namespace

namespace corvane::config {

TipoRanura RanuraLimites(int ranura) {
  if (ranura < 4) return {"-360", "360", " (°)", " (rpm)"};
  return {"0", "10000", " (cm)", " (cm/s)"};
}

bool OrdenRoto(const std::string& valor, const std::string& anterior, bool (*enOrden)(double, double)) {
  const auto v = corvane::text::ValInRange(valor), a = corvane::text::ValInRange(anterior);
  return v && a && !enOrden(*v, *a);
}

ValoresLimites ValoresDesdeConfigLimites() {
  ValoresLimites v;
  const auto& c = ConfigLimites;
  for (int i = 0; i < 6; ++i) {
    v.prog[i] = c[i];
    v.velMax[i] = c[6 + i];
    v.tolera[i] = c[12 + i];
    v.ptoRep[i] = c[18 + i];
    v.limIda[i] = c[24 + i];
    v.limRet[i] = c[30 + i];
    v.limitar[i] = static_cast<int>(Val(c[36 + i]));
    v.limFrec[i] = c[44 + i];
    v.limPot[i] = c[50 + i];
  }
  v.analizador = c[42];
  v.posicionador = c[43];
  v.frecMin = c[56];
  v.frecMax = c[57];
  for (int k = 0; k < 3; ++k) v.testSet[k] = c[58 + k];
  v.armonico = c[61];
  v.factorMultip = c[62];
  v.subArmon = c[63];
  return v;
}

ValoresLimites ValoresDesdeLimitesActuales() {
  ValoresLimites v;
  v.prog = LimProgramador;
  v.velMax = LimVelMax;
  v.tolera = LimTolerancia;
  v.ptoRep = LimPtoReposo;
  v.limIda = LimIda;
  v.limRet = LimRet;
  for (int i = 0; i < 6; ++i) v.limitar[i] = static_cast<int>(Val(LimLimitar[i]));
  v.analizador = LimAnalizador;
  v.posicionador = LimPosicionador;
  v.limFrec = LimFrec;
  v.limPot = LimPot;
  v.frecMin = LimFrecMin;
  v.frecMax = LimFrecMax;
  v.testSet = LimTestSet;
  v.armonico = LimArmonico;
  v.factorMultip = LimFactorMultip;
  v.subArmon = LimSubArmonico;
  return v;
}

std::string TextoFicheroLimites(const ValoresLimites& v) {
  const std::string crlf(corvane::text::kCrLf);
  auto fila = [&](const char* clave, const std::array<std::string, 6>& valores, bool vacia = false) {
    std::vector<std::string> campos{clave};
    campos.insert(campos.end(), valores.begin(), valores.end());
    return LineaZonas(campos, vacia) + crlf;
  };
  std::array<std::string, 6> limitar;
  for (int i = 0; i < 6; ++i) limitar[i] = EscribeSN(v.limitar[i]);
  std::string t = LineaZonas({"POSIC", "AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"}) + crlf;
  t += fila("PROGRAMADOR", v.prog) + fila("VEL_MAX", v.velMax) + fila("TOLERANCIA", v.tolera);
  t += fila("PTOREPOSO", v.ptoRep) + fila("LIM_IDA", v.limIda) + fila("LIM_RET", v.limRet);
  t += fila("LIMITAR", limitar, true);
  t += LineaZonas({"ANALIZADOR", v.analizador}) + crlf;
  t += LineaZonas({"POSICIONADOR", v.posicionador}, true) + crlf;
  t += fila("LIMFREC", v.limFrec) + fila("LIMPOT", v.limPot);
  t += LineaZonas({"MARGENFREC", v.frecMin, v.frecMax}, true) + crlf;
  t += LineaZonas({"SEÑALES", "S_REF", "S_PRIN", "S_SEC"}) + crlf;
  t += LineaZonas({"TEST-SET", v.testSet[0], v.testSet[1], v.testSet[2]}) + crlf;
  t += LineaZonas({"ARMONICO", CodigoArmonico(v.armonico), v.factorMultip, v.subArmon}, true) + crlf;
  return t + "FIN" + crlf;
}

}  // namespace corvane::config

bool LeeFicheroLimites(const std::string& ruta) {
  ConfigLimites.fill("");
  bool aviso = false, suya = false;
  LectorConfig f(ruta, "No existe el fichero o está dañado", "ERROR LIMITES");
  f.Vigila(aviso);
  std::string linea;
  do {
    f.LeeLinea(linea);
    std::string clave = PrimeraPalabra(linea);
    std::string resto = RestoLinea(linea);
    if (clave.empty() || clave == " ") continue;
    // A file of its kind has a line of its own keys ("FIN" and comments end every kind).
    if (clave == "#" || clave == "FIN") continue;
    if (clave == "POSIC" || clave == "SEÑALES") {
    } else if (clave == "PROGRAMADOR") LeeGrupo(resto, 0);
    else if (clave == "VEL_MAX") LeeGrupo(resto, 6);
    else if (clave == "TOLERANCIA") LeeGrupo(resto, 12);
    else if (clave == "PTOREPOSO") LeeGrupo(resto, 18);
    else if (clave == "LIM_IDA") LeeGrupo(resto, 24);
    else if (clave == "LIM_RET") LeeGrupo(resto, 30);
    else if (clave == "LIMITAR") {
      for (int i = 0; i < 6; ++i) ConfigLimites[36 + i] = RespuestaSN(SiguientePalabra(resto), aviso);
    } else if (clave == "ANALIZADOR") ConfigLimites[42] = resto;
    else if (clave == "POSICIONADOR") ConfigLimites[43] = resto;
    else if (clave == "LIMFREC") LeeGrupo(resto, 44);
    else if (clave == "LIMPOT") LeeGrupo(resto, 50);
    else if (clave == "MARGENFREC") LeeGrupo(resto, 56, 2);
    else if (clave == "TEST-SET") {
      for (int k = 0; k < 3; ++k) ConfigLimites[58 + k] = SiguientePalabra(resto);
    } else if (clave == "ARMONICO") {
      std::string codigo = SiguientePalabra(resto);
      ConfigLimites[61] = codigo == "1"   ? kArmonicoFundamental
                          : codigo == "2" ? kArmonicoMultiplicador
                          : codigo == "3" ? kArmonicoMezcla
                                          : "";
      ConfigLimites[62] = FiltraNumero(SiguientePalabra(resto));
      ConfigLimites[63] = FiltraNumero(SiguientePalabra(resto));
    } else {
      aviso = true;
      continue;
    }
    suya = true;
  } while (!f.FinFichero());
  ConfigLimitesRechazada = !TerminaLectura(f, suya, "a limits file", "AVISO LIMITES", false);
  return !ConfigLimitesRechazada;
}

bool EscribeFicheroLimites(const std::string& ruta, const ValoresLimites& v) {
  return GuardaFichero(ruta, TextoFicheroLimites(v), "ERROR LÍMITES");
}

bool CargaLimites(const std::string& ruta) {
  bool resultado = true;
  const bool leido = LeeFicheroLimites(ruta);
  LimitesRechazados = !leido;
  const auto& c = ConfigLimites;
  for (int i = 0; i < 6; ++i) {
    LimProgramador[i] = c[i];
    LimVelMax[i] = c[6 + i];
    LimTolerancia[i] = c[12 + i];
    LimPtoReposo[i] = c[18 + i];
    LimIda[i] = c[24 + i];
    LimRet[i] = c[30 + i];
    LimLimitar[i] = c[36 + i];
    LimFrec[i] = c[44 + i];
    LimPot[i] = c[50 + i];
  }
  LimAnalizador = c[42];
  LimPosicionador = c[43];
  LimFrecMin = c[56];
  LimFrecMax = c[57];
  for (int k = 0; k < 3; ++k) LimTestSet[k] = c[58 + k];
  LimArmonico = c[61];
  LimFactorMultip = c[62];
  LimSubArmonico = c[63];
  // A file its reader refused has had its box: the empty values it left are not judged.
  if (!leido) return false;

  const std::string crlf(corvane::text::kCrLf);
  for (int s = 0; s < 6; ++s) {
    const TipoRanura tipo = RanuraLimites(s);
    const std::string eje = kNombresEje[s];
    const std::string ss = std::to_string(s);
    if (LimProgramador[s] != "0" && EjeEnUso[s] == 0) {
      AvisoOrden("Se ha cambiado la configuración de " + crlf + "PROGRAMADORES en LIMITES" + crlf +
                 "debido a que no coincide con su" + crlf + "configuración de EQUIPAMIENTO" + crlf + "Prog(" + ss +
                 ") = " + LimProgramador[s] + " ------> " + "Prog(" + ss + ") = " + "0");
      resultado = false;
    } else if (EjeEnUso[s] != 0) {
      if (!CompruebaRangoEntero(LimProgramador[s], "1", "6", "PROGRAMADORES", "Prog(" + ss + ")", "", "LIMITES"))
        resultado = false;
      if (!CompruebaRangoReal(LimVelMax[s], "0", "100", "VELOCIDADES MÁXIMAS", "Vmax", tipo.unidadVelocidad,
                              "LIMITES " + eje))
        resultado = false;
      if (!CompruebaRangoReal(LimTolerancia[s], "0.01", "0.99", "TOLERANCIAS", "T", tipo.unidadPosicion,
                              "LIMITES " + eje))
        resultado = false;
      if (!CompruebaRangoReal(LimPtoReposo[s], tipo.minimo, tipo.maximo, "PTO. de REPOSO", "Pto. Rep.",
                              tipo.unidadPosicion, eje))
        resultado = false;
      if (!CompruebaRangoReal(LimIda[s], tipo.minimo, tipo.maximo, "LIM. de IDA", "Lim. Ida.", tipo.unidadPosicion,
                              "LIMITES " + eje))
        resultado = false;
      if (!CompruebaRangoReal(LimRet[s], tipo.minimo, tipo.maximo, "LIM. de RET.", "Lim. Ret.", tipo.unidadPosicion,
                              "LIMITES " + eje))
        resultado = false;
      for (const std::string& limitar : LimLimitar)
        if (limitar == "2") resultado = false;
    }
    if (!CompruebaRangoReal(LimFrec[s], "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "LIMITES")) resultado = false;
    if (s > 0 && OrdenRoto(LimFrec[s], LimFrec[s - 1], [](double v, double a) { return v > a; })) {
      AvisoOrden("Los LÍMITES de FRECUENCIA deben tener" + crlf + "valores ascendentes");
      resultado = false;
    }
    if (!CompruebaRangoReal(LimPot[s], "-50", "50", "POTENCIAS", "P", " (dBm)", "LIMITES")) resultado = false;
    if (s > 0 && OrdenRoto(LimPot[s], LimPot[s - 1], [](double v, double a) { return v < a; })) {
      AvisoOrden("Los LÍMITES de POTENCIA deben tener" + crlf + "valores descendentes");
      resultado = false;
    }
  }
  if (LimAnalizador != "8530" && LimAnalizador != "8510" && LimAnalizador != "ZVA" && LimAnalizador != "PNA") {
    LimAnalizador = "";
    resultado = false;
  }
  if (LimPosicionador != "JAR" && LimPosicionador != "ORBIT" && LimPosicionador != "LENZE") {
    LimPosicionador = "";
    resultado = false;
  }
  if (!CompruebaRangoReal(LimFrecMin, "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "LIMITES")) resultado = false;
  if (!CompruebaRangoReal(LimFrecMax, "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "LIMITES")) resultado = false;
  if (OrdenRoto(LimFrecMax, LimFrecMin, [](double v, double a) { return !(v < a); })) {
    AvisoOrden("La FREC. MÁX. debe ser mayor o igual que la FREC. MÍN." + crlf + "fmin <= fmax");
    resultado = false;
  }
  if (LimTestSet[0] != "a2" && LimTestSet[0] != "a1") {
    LimTestSet[0] = "";
    resultado = false;
  }
  for (int k = 1; k < 3; ++k)
    if (LimTestSet[k] != "b2" && LimTestSet[k] != "b1") {
      LimTestSet[k] = "";
      resultado = false;
    }
  if (!(LimArmonico == kArmonicoFundamental || (LimArmonico == kArmonicoMultiplicador && EquiposRF[0] == 1) ||
        (LimArmonico == kArmonicoMezcla && EquiposRF[1] == 1))) {
    LimArmonico = "";
    resultado = false;
  }
  if (!CompruebaRangoEntero(LimFactorMultip, "1", "1000", "FACTOR de MULTIPLICACIÓN", "Fm", "", "LIMITES"))
    resultado = false;
  if (!CompruebaRangoEntero(LimSubArmonico, "1", "10", "SUBARMÓNICO", "Ns", "", "LIMITES")) resultado = false;
  return resultado;
}

void AsignaLimites(const std::string& ruta, const ValoresLimites& v) {
  FicheroLimitesActual = ruta;
  LimitesRechazados = false;
  for (int i = 0; i < 6; ++i) {
    LimLimitar[i] = std::to_string(v.limitar[i]);
    if (v.limitar[i] != 0) {
      LimIda[i] = v.limIda[i];
      LimRet[i] = v.limRet[i];
    } else {
      LimIda[i] = "360";
      LimRet[i] = "-360";
    }
    LimProgramador[i] = v.prog[i];
    LimVelMax[i] = v.velMax[i];
    LimTolerancia[i] = v.tolera[i];
    LimPtoReposo[i] = v.ptoRep[i];
    LimFrec[i] = v.limFrec[i];
    LimPot[i] = v.limPot[i];
  }
  for (int k = 0; k < 3; ++k) LimTestSet[k] = ConfigLimites[58 + k] = v.testSet[k];
  LimAnalizador = v.analizador;
  LimPosicionador = v.posicionador;
  LimFrecMin = v.frecMin;
  LimFrecMax = v.frecMax;
  LimArmonico = v.armonico;
  LimFactorMultip = v.factorMultip;
  LimSubArmonico = v.subArmon;
}
