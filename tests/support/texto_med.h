#pragma once
// A measurement definition (.MED) laid out as the definition window writes it, for the tests and
// the fuzz harnesses that run acquisitions on it.
#include <initializer_list>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "platform/text/vbtext.h"

namespace corvane::test {

// The run's frequency list as the chain leaves it (element 0 unused), from frequencies as a
// definition writes them.
inline std::vector<config::FrecuenciaMHz> FrecuenciasRun(std::initializer_list<const char*> ghz) {
  std::vector<config::FrecuenciaMHz> v(1);
  for (const char* f : ghz) v.push_back(config::LeeFrecuencia(f).value());
  return v;
}

struct Definicion {
  std::string tipo = "1";
  std::string polarizacion = "H/V";
  std::string modo = "CW";
  std::vector<std::string> frecuencias = {"12", "9.5"};
  std::vector<std::string> salto = {"ROLL", "0", "90", "90", "50"};
  std::vector<std::string> barrido = {"AZIM", "-90", "90", "1", "50", "20", "C"};
  std::string directorio = "CLI\\PRO\\ANT";
  std::string prefijo = "AB";
  std::string mensaje = "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS";
  std::string potencia = "0";
  std::string promedios = "100";
  std::string calSet;
  // RADIO_ABP and NUMMODOS of a near-field type (a calibration's NUMMODOS 10 when none is given, any
  // other type's 1). The step increment must allow the modes the radius needs at the highest
  // frequency (180 or, for a cylinder, 360 over it, at least radius x 2 pi x GHz / 30 + 10).
  std::string radio = "20";
  std::string numModos;
};

// The .MED as the definition window writes it: print zones, integers with their sign blank.
inline std::string TextoMED(const Definicion& d) {
  auto zonas = [](const std::vector<std::string>& campos) {
    text::PrintLine l;
    for (std::size_t i = 0; i < campos.size(); ++i) {
      if (i > 0) l.Zone();
      l.Text(campos[i]);
    }
    return l.str() + "\r\n";
  };
  std::string t = zonas({"FECHA", "24/04/2006", "10:11:12"}) + zonas({"OPERADOR", "ana"}) + zonas({"CLASIF", "NC"}) +
                  zonas({"DESCRIPCION", "prueba de adquisicion"}) + zonas({"DIRECTORIO", d.directorio}) +
                  zonas({"FICHDATOS", d.prefijo}) + zonas({"LIMITES", "C:\\CORVANE\\LIMITES.LIM"}) +
                  zonas({"SONDA", "D", d.polarizacion, d.calSet}) + zonas({"MODO", d.modo});
  t += text::PrintLine().Text("NO_FREC").Zone().Number(static_cast<double>(d.frecuencias.size())).str() + "\r\n";
  for (const std::string& f : d.frecuencias) t += zonas({"", f});
  t += zonas({"POTENCIA", d.potencia}) + zonas({"NO_PROM", d.promedios});
  t += text::PrintLine().Text("TIPO_MEDIDA").Zone().Number(text::Val(d.tipo)).str() + "\r\n";
  t += d.mensaje + "\r\n";
  if (d.tipo == "2") {
    std::vector<std::string> theta = {"BARR_THETA"}, phi = {"BARR_PHI"};
    theta.insert(theta.end(), d.salto.begin(), d.salto.end());
    phi.insert(phi.end(), d.barrido.begin(), d.barrido.end());
    t += zonas(theta) + zonas(phi) + zonas({"DISTANCIA", "300"}) + zonas({"RADIO_ABP", d.radio}) +
         zonas({"NUMMODOS", d.numModos.empty() ? "10" : d.numModos}) + zonas({"SOFTWARE", "S"});
  } else {
    std::vector<std::string> salto = {"SALTO"}, barrido = {"BARRIDO"};
    salto.insert(salto.end(), d.salto.begin(), d.salto.end());
    barrido.insert(barrido.end(), d.barrido.begin(), d.barrido.end());
    t += zonas(salto) + zonas(barrido);
    // One mode: what every step increment allows (a spherical or cylindrical type's modes are
    // bounded by 180 or 360 over its step increment).
    if (d.tipo != "1")
      t += zonas({"DISTANCIA", "300"}) + zonas({"RADIO_ABP", d.radio}) + zonas({"NUMMODOS", d.numModos.empty() ? "1" : d.numModos});
  }
  return t + "FIN\r\n";
}

}  // namespace corvane::test
