#include "config/ProcEquipos.h"

#include <functional>

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

using namespace corvane::config;

namespace {

const std::array<const char*, 4> kClavesSistema{"RANG_COMPACT", "ESFERICO", "CILINDRICO", "PLANO"};

std::int16_t Entero(const std::string& texto) { return static_cast<std::int16_t>(corvane::text::Val(texto)); }

// Every key of the file: those the reader acts on, its header keys, and a comment line.
bool EsClaveEquipos(const std::string& palabra) {
  for (const char* c : {"ANALIZADOR", "POSICIONADOR", "SIST_MEDIDA", "RANG_COMPACT", "ESFERICO", "CILINDRICO", "PLANO",
                        "EQ_RF", "MULTIP", "SUBARMON", "EQUIPOS", "DIRECCIONES", "FIN", "#"})
    if (palabra == c) return true;
  return false;
}

// The items of an ANALIZADOR or POSICIONADOR list, each handed to `toma`. The count is read as
// every count of a file is; the list ends before its count at a keyword line or at the end of the
// file, with one box, and what follows is read as the lines they are (a count larger than its
// list once took the POSICIONADOR line for the name of another analyzer). An empty line is an
// entry: the writer counts an unnamed other analyzer and writes it as a line of blanks.
void LeeItems(LectorConfig& f, const std::string& clave, const std::string& resto,
              const std::function<void(const std::string&)>& toma) {
  const std::size_t lineaCuenta = f.Linea();
  const long n = f.Cuenta(clave, PrimeraPalabra(resto)).value_or(0);
  for (long i = 0; i < n; ++i) {
    std::string siguiente, item;
    if (!f.Mira(siguiente) || EsClaveEquipos(PrimeraPalabra(siguiente))) {
      f.ListaIncompleta(clave, lineaCuenta, n, i);
      return;
    }
    f.LeeElemento(item);
    toma(item);
  }
}

void CalculaEjesEnUso() {
  for (int a = 0; a < 6; ++a)
    EjeEnUso[a] = static_cast<std::int16_t>(EjesSistema[a] + EjesSistema[a + 6] + EjesSistema[a + 12] + EjesSistema[a + 18]);
}

void ActualizaBotonCalibracion() {
  if (Principal.HabilitaCalibracion)
    Principal.HabilitaCalibracion(SistemasMedida[1] == 1 || SistemasMedida[2] == 1 || SistemasMedida[3] == 1);
}

}  // namespace

bool LeeFicheroEquipos(const std::string& ruta) {
  ConfigEquipos.fill("0");
  ConfigEquipos[5] = ConfigEquipos[9] = "";
  for (int d = 40; d <= 45; ++d) ConfigEquipos[d] = "";
  bool aviso = false, suya = false;
  LectorConfig f(ruta, "No existe fichero o está dañado", "ERROR EQUIPOS");
  f.Vigila(aviso);
  std::string linea;
  do {
    f.LeeLinea(linea);
    std::string clave = PrimeraPalabra(linea);
    std::string resto = RestoLinea(linea);
    // A file of its kind has a line of its own keys ("FIN" and comments end every kind).
    if (EsClaveEquipos(clave) && clave != "FIN" && clave != "#") suya = true;
    if (clave.empty() || clave == " " || clave == "#" || clave == "SIST_MEDIDA" || clave == "EQ_RF" ||
        clave == "EQUIPOS" || clave == "FIN") {
    } else if (clave == "ANALIZADOR") {
      LeeItems(f, clave, resto, [](const std::string& item) {
        if (item == "8510") ConfigEquipos[0] = "1";
        else if (item == "8530") ConfigEquipos[1] = "1";
        else if (item == "ZVA") ConfigEquipos[2] = "1";
        else if (item == "PNA") ConfigEquipos[3] = "1";
        else if (!item.empty()) {
          ConfigEquipos[4] = "1";
          ConfigEquipos[5] = item;
        }
      });
    } else if (clave == "POSICIONADOR") {
      LeeItems(f, clave, resto, [](const std::string& item) {
        if (item == "ORBIT") ConfigEquipos[6] = "1";
        else if (item == "JAR") ConfigEquipos[7] = "1";
        else if (item == "LENZE") ConfigEquipos[8] = "1";
      });
    } else if (clave == kClavesSistema[0] || clave == kClavesSistema[1] || clave == kClavesSistema[2] ||
               clave == kClavesSistema[3]) {
      int s = 0;
      while (clave != kClavesSistema[s]) ++s;
      ConfigEquipos[10 + s] = "1";
      for (int a = 0; a < 6; ++a) ConfigEquipos[14 + 6 * s + a] = RespuestaSN(SiguientePalabra(resto), aviso);
    } else if (clave == "MULTIP") {
      ConfigEquipos[38] = RespuestaSN(resto, aviso);
    } else if (clave == "SUBARMON") {
      ConfigEquipos[39] = RespuestaSN(resto, aviso);
    } else if (clave == "DIRECCIONES") {
      for (int d = 0; d < 6; ++d) ConfigEquipos[40 + d] = FiltraNumero(SiguientePalabra(resto));
    } else {
      aviso = true;
    }
  } while (!f.FinFichero());
  return TerminaLectura(f, suya, "an equipment file", "AVISO EQUIPOS", true);
}

namespace corvane::config {

ValoresEquipos ValoresDesdeConfigEquipos() {
  ValoresEquipos v;
  for (int i = 0; i < 5; ++i) v.analizadores[i] = Entero(ConfigEquipos[i]);
  v.analizadorOtro = ConfigEquipos[5];
  for (int i = 0; i < 3; ++i) v.controladores[i] = Entero(ConfigEquipos[6 + i]);
  for (int i = 0; i < 4; ++i) v.sistemas[i] = Entero(ConfigEquipos[10 + i]);
  for (int i = 0; i < 24; ++i) v.ejes[i] = Entero(ConfigEquipos[14 + i]);
  for (int i = 0; i < 2; ++i) v.rf[i] = Entero(ConfigEquipos[38 + i]);
  for (int d = 0; d < 6; ++d) v.direcciones[d] = ConfigEquipos[40 + d];
  return v;
}

ValoresEquipos ValoresDesdeEquiposActuales() {
  ValoresEquipos v;
  for (int i = 0; i < 5; ++i) v.analizadores[i] = AnalizadoresDisponibles[i];
  v.analizadorOtro = NombreAnalizadorOtro;
  for (int i = 0; i < 3; ++i) v.controladores[i] = ControladoresDisponibles[i];
  for (int i = 0; i < 4; ++i) v.sistemas[i] = SistemasMedida[i];
  for (int i = 0; i < 24; ++i) v.ejes[i] = EjesSistema[i];
  for (int i = 0; i < 2; ++i) v.rf[i] = EquiposRF[i];
  v.direcciones = DireccionesGPIB;
  return v;
}

std::string TextoFicheroEquipos(const ValoresEquipos& v) {
  const std::string crlf(corvane::text::kCrLf);
  std::string modelos, otro;
  int cuenta = 0;
  for (int i = 0; i < 4; ++i)
    if (v.analizadores[i] == 1) {
      modelos += LineaZonas({"", kModelosAnalizador[i]}) + crlf;
      ++cuenta;
    }
  if (v.analizadores[4] != 0) {
    ++cuenta;
    otro = v.analizadorOtro;
  }
  std::string t = LineaZonas({"ANALIZADOR", std::to_string(cuenta)}) + crlf + modelos;
  t += LineaZonas({"", otro}, true) + crlf;
  std::string controladores;
  cuenta = 0;
  for (int i = 0; i < 3; ++i)
    if (v.controladores[i] == 1) {
      controladores += LineaZonas({"", kModelosControlador[i]}) + crlf;
      ++cuenta;
    }
  t += LineaZonas({"POSICIONADOR", std::to_string(cuenta)}) + crlf + controladores;
  t += LineaZonas({"SIST_MEDIDA", "AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"}) + crlf;
  for (int s = 0; s < 4; ++s) {
    if (v.sistemas[s] == 0) continue;
    std::vector<std::string> campos{kClavesSistema[s]};
    for (int a = 0; a < 6; ++a) campos.push_back(EscribeSN(v.ejes[6 * s + a]));
    t += LineaZonas(campos) + crlf;
  }
  t += crlf + crlf;
  t += "EQ_RF" + crlf;
  t += LineaZonas({"MULTIP", EscribeSN(v.rf[0])}) + crlf;
  t += LineaZonas({"SUBARMON", EscribeSN(v.rf[1])}, true) + crlf;
  t += LineaZonas({"EQUIPOS", "ANALIZ.", "FUENTE", "T.SET", "CONMT.", "POSICI.", "OL"}) + crlf;
  std::vector<std::string> direcciones{"DIRECCIONES"};
  direcciones.insert(direcciones.end(), v.direcciones.begin(), v.direcciones.end());
  t += LineaZonas(direcciones, true) + crlf;
  t += "FIN" + crlf;
  return t;
}

}  // namespace corvane::config

bool EscribeFicheroEquipos(const std::string& ruta, const ValoresEquipos& v) {
  return GuardaFichero(ruta, TextoFicheroEquipos(v), "ERROR EQUIPOS");
}

bool CargaEquipos(const std::string& ruta) {
  bool resultado = true;
  const bool leido = LeeFicheroEquipos(ruta);
  for (int i = 0; i < 5; ++i) AnalizadoresDisponibles[i] = Entero(ConfigEquipos[i]);
  NombreAnalizadorOtro = ConfigEquipos[5];
  for (int i = 0; i < 3; ++i) ControladoresDisponibles[i] = Entero(ConfigEquipos[6 + i]);
  for (int i = 0; i < 4; ++i) SistemasMedida[i] = Entero(ConfigEquipos[10 + i]);
  for (int i = 0; i < 24; ++i) EjesSistema[i] = Entero(ConfigEquipos[14 + i]);
  CalculaEjesEnUso();
  for (int i = 0; i < 2; ++i) EquiposRF[i] = Entero(ConfigEquipos[38 + i]);
  ActualizaBotonCalibracion();
  for (int d = 0; d < 6; ++d) DireccionesGPIB[d] = ConfigEquipos[40 + d];
  // A file its reader refused has had its box: what it left is not judged.
  if (!leido) return false;
  for (int i = 0; i <= 39; ++i)
    if (ConfigEquipos[i] == "2") resultado = false;
  for (int d = 0; d < 6; ++d)
    if (!CompruebaRangoEntero(DireccionesGPIB[d], "0", "999", "DIRECCIONES", "D(" + std::to_string(d) + ")", "", ""))
      resultado = false;
  return resultado;
}

void AsignaEquipos(const std::string& ruta, const ValoresEquipos& v) {
  FicheroEquiposActual = ruta;
  for (int i = 0; i < 5; ++i) AnalizadoresDisponibles[i] = static_cast<std::int16_t>(v.analizadores[i]);
  NombreAnalizadorOtro = v.analizadorOtro;
  for (int i = 0; i < 3; ++i) ControladoresDisponibles[i] = static_cast<std::int16_t>(v.controladores[i]);
  for (int i = 0; i < 4; ++i) SistemasMedida[i] = static_cast<std::int16_t>(v.sistemas[i]);
  for (int i = 0; i < 24; ++i) EjesSistema[i] = static_cast<std::int16_t>(v.ejes[i]);
  CalculaEjesEnUso();
  for (int i = 0; i < 2; ++i) EquiposRF[i] = static_cast<std::int16_t>(v.rf[i]);
  ActualizaBotonCalibracion();
  DireccionesGPIB = v.direcciones;
}
