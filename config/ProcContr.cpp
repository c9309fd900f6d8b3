#include "config/ProcContr.h"

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

using namespace corvane::config;
using corvane::text::Val;

namespace corvane::config {

namespace {

int Estado(const std::string& texto) { return static_cast<int>(Val(texto)); }

// Rows 0, 1 and 4 are the check boxes; the others texts, in the order of kFilasControlador.
template <class V>
auto* Texto(V& v, int fila, int eje) {
  const auto filas = std::array{&v.limitSup, &v.limitInf, &v.offset,   &v.factorConv, &v.velMax,
                                &v.ventPos,  &v.ventReg,  &v.tipoEje,  &v.rangoSup,   &v.rangoInf,
                                &v.invLim,   &v.distAcel, &v.distDecel};
  static constexpr int kIndice[16] = {-1, -1, 0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  return &(*filas[kIndice[fila]])[eje];
}

template <class V>
auto* Casilla(V& v, int fila, int eje) {
  return fila == 0 ? &v.ejeAct[eje] : fila == 1 ? &v.ejeLim[eje] : &v.doreroOffset[eje];
}

bool EsCasilla(int fila) { return fila == 0 || fila == 1 || fila == 4; }

std::array<std::array<std::string, 6>*, 16> Tipados() {
  return {&EjeActivo, &EjeLimitado, &EjeLimiteSup, &EjeLimiteInf, &EjeDoreroOffset, &EjeOffset,
          &EjeFactorConv, &EjeVelMax, &EjeVentPos, &EjeVentReg, &EjeTipo, &EjeRangoSup,
          &EjeRangoInf, &EjeInvLim, &EjeDistAcel, &EjeDistDecel};
}

}  // namespace

std::array<std::string, 16> FilaEje(const ValoresControladores& v, int eje) {
  std::array<std::string, 16> fila;
  for (int f = 0; f < 16; ++f) fila[f] = EsCasilla(f) ? std::to_string(*Casilla(v, f, eje)) : *Texto(v, f, eje);
  return fila;
}

void PonFilaEje(ValoresControladores& v, int eje, const std::array<std::string, 16>& fila) {
  for (int f = 0; f < 16; ++f) {
    if (EsCasilla(f)) *Casilla(v, f, eje) = Estado(fila[f]);
    else *Texto(v, f, eje) = fila[f];
  }
}

ValoresControladores ValoresDesdeConfigControladores() {
  ValoresControladores v;
  for (int eje = 0; eje < 6; ++eje) {
    std::array<std::string, 16> fila;
    for (int f = 0; f < 16; ++f) fila[f] = ConfigControladores[kFilasControlador[f].grupo + eje];
    PonFilaEje(v, eje, fila);
  }
  return v;
}

ValoresControladores ValoresDesdeControladoresActuales() {
  ValoresControladores v;
  auto tipados = Tipados();
  for (int eje = 0; eje < 6; ++eje) {
    std::array<std::string, 16> fila;
    for (int f = 0; f < 16; ++f) fila[f] = (*tipados[f])[eje];
    PonFilaEje(v, eje, fila);
  }
  return v;
}

std::string TextoFicheroControladores(const ValoresControladores& v) {
  const std::string crlf(corvane::text::kCrLf);
  std::string t = LineaZonas({"EJES", "EJE_1", "EJE_2", "EJE_3", "EJE_4", "EJE_5", "EJE_6"}) + crlf;
  std::array<std::array<std::string, 16>, 6> filas;
  for (int eje = 0; eje < 6; ++eje) filas[eje] = FilaEje(v, eje);
  for (int f = 0; f < 16; ++f) {
    const bool sn = EsCasilla(f);
    std::vector<std::string> campos{kFilasControlador[f].clave};
    for (int eje = 0; eje < 6; ++eje) campos.push_back(sn ? EscribeSN(Estado(filas[eje][f])) : filas[eje][f]);
    t += LineaZonas(campos, sn) + crlf;
  }
  return t + "FIN" + crlf;
}

}  // namespace corvane::config

bool LeeFicheroControladores(const std::string& ruta) {
  auto& c = ConfigControladores;
  c.fill("");
  for (int i = 0; i <= 11; ++i) c[i] = "0";
  for (int i = 90; i <= 95; ++i) c[i] = "0";
  bool aviso = false, suya = false;
  LectorConfig f(ruta, "No existe el fichero o está dañado", "ERROR CONTROLADORES");
  f.Vigila(aviso);
  std::string linea;
  do {
    f.LeeLinea(linea);
    std::string clave = PrimeraPalabra(linea);
    std::string resto = RestoLinea(linea);
    // A file of its kind has a line of its own keys ("FIN" and comments end every kind).
    if (clave == "EJES") suya = true;
    if (clave.empty() || clave == " " || clave == "#" || clave == "EJES" || clave == "FIN") continue;
    int fila = 0;
    while (fila < 16 && clave != kFilasControlador[fila].clave) ++fila;
    if (fila == 16) {
      aviso = true;
      continue;
    }
    suya = true;
    const int grupo = kFilasControlador[fila].grupo;
    for (int eje = 0; eje < 6; ++eje) {
      std::string palabra = SiguientePalabra(resto);
      if (fila == 0 || fila == 1 || fila == 4) c[grupo + eje] = RespuestaSN(palabra, aviso);
      else if (fila == 6 || fila == 10 || fila == 13) c[grupo + eje] = palabra;
      else c[grupo + eje] = FiltraNumero(palabra);
    }
  } while (!f.FinFichero());
  return TerminaLectura(f, suya, "a controller file", "AVISO CONTROLADORES", false);
}

bool EscribeFicheroControladores(const std::string& ruta, const ValoresControladores& v) {
  return GuardaFichero(ruta, TextoFicheroControladores(v), "ERROR CONTROLADORES");
}

bool CargaControladores(const std::string& ruta) {
  bool resultado = true;
  // A file its reader refused (its box) leaves the defaults, every drive axis disabled, which
  // pass: as for a missing file, no editor is forced.
  LeeFicheroControladores(ruta);
  auto tipados = Tipados();
  for (int f = 0; f < 16; ++f)
    for (int eje = 0; eje < 6; ++eje) (*tipados[f])[eje] = ConfigControladores[kFilasControlador[f].grupo + eje];

  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i + 1);
    if (Val(EjeActivo[i]) != 1) continue;
    // An axis of unknown type has no bounds to check against; its type alone fails the load.
    const bool rotativo = EjeTipo[i] == "rotativo", conTipo = rotativo || EjeTipo[i] == "lineal";
    const std::string minimo = rotativo ? "-360" : "0", maximo = rotativo ? "360" : "10000";
    const std::string unidad = rotativo ? " (°)" : " (cm)";
    auto comprueba = [&](bool dependeTipo, const std::string& valor, const std::string& mn, const std::string& mx,
                         const std::string& nombre, const std::string& simbolo, const std::string& unidades,
                         const std::string& titulo) {
      if (dependeTipo && !conTipo) return;
      if (!CompruebaRangoReal(valor, mn, mx, nombre, simbolo, unidades, titulo)) resultado = false;
    };
    if (Val(EjeLimitado[i]) == 1) {
      comprueba(true, EjeLimiteSup[i], minimo, maximo, "LIM SUP.", "Lim sup(" + n + ")", unidad, "LIMITES");
      comprueba(true, EjeLimiteInf[i], minimo, maximo, "LIM INF.", "Lim inf(" + n + ")", unidad, "LIMITES");
    }
    if (Val(EjeDoreroOffset[i]) == 1)
      comprueba(true, EjeOffset[i], minimo, maximo, "OFFSET", "Offset(" + n + ")", unidad, "LIMITES");
    comprueba(false, EjeVelMax[i], "0", "10000", "VELOCIDADES MÁXIMAS", "Vmax", " (rpm)", "LIMITES ");
    comprueba(true, EjeVentPos[i], minimo, maximo, "VENTANA POS.", "ventana pos.", unidad, "LIMITES ");
    comprueba(true, EjeVentReg[i], minimo, maximo, "VENTANA REG.", "ventana Reg.", unidad, "LIMITES");
    comprueba(true, EjeRangoSup[i], minimo, maximo, "RANGO SUP.", "rango sup(" + n + ")", unidad, "LIMITES");
    comprueba(true, EjeRangoInf[i], minimo, maximo, "RANGO INF.", "rango inf(" + n + ")", unidad, "LIMITES");
    comprueba(false, EjeDistAcel[i], "0", "5", "DIST. ACEL", "dist. acel(" + n + ")", "seg", "LIMITES");
    comprueba(false, EjeDistDecel[i], "0", "5", "DIST. DECEL", "dist. decel(" + n + ")", "seg", "LIMITES");
    double factor = 0;
    if (!ValorNumericoCompleto(EjeFactorConv[i], factor) || (factor != 1 && factor != -1)) {
      EjeFactorConv[i] = "";
      resultado = false;
    }
    if (EjeTipo[i] != "lineal" && EjeTipo[i] != "rotativo") {
      EjeTipo[i] = "";
      resultado = false;
    }
    if (EjeInvLim[i] != "NO" && EjeInvLim[i] != "SI") {
      EjeInvLim[i] = "";
      resultado = false;
    }
  }
  return resultado;
}

void AsignaControladores(const std::string& ruta, const ValoresControladores& v) {
  FicheroControladoresActual = ruta;
  auto tipados = Tipados();
  for (int eje = 0; eje < 6; ++eje) {
    std::array<std::string, 16> fila = FilaEje(v, eje);
    for (int f = 0; f < 16; ++f) (*tipados[f])[eje] = fila[f];
    if (Val(EjeLimitado[eje]) != 1) {
      EjeLimiteSup[eje] = "360";
      EjeLimiteInf[eje] = "-360";
    }
    if (Val(EjeDoreroOffset[eje]) != 1) EjeOffset[eje] = "-360";
  }
}
