// The one place that maps an analyzer model to its unit.
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadesAnalizador.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

namespace {

// A limits file that names no analyzer (its loader refuses one, so no run has it): nothing is sent
// to such an analyzer and nothing is measured, and every sweep is taken as whole.
class SinAnalizador final : public UnidadAnalizador {
 public:
  std::string ConsultaIdentificacion() const override { return ""; }
  bool SeIdentifica(const std::string&) const override { return false; }
  std::optional<std::string> PuntosNoAdmitidos(int) const override { return std::nullopt; }
  std::vector<std::string> Preset() const override { return {}; }
  bool PreparaUnaFrecuencia(int, std::vector<std::string>&) const override { return false; }
  bool PreparaMultifrecuencia(double& tiempo) const override {
    tiempo = 0;
    return true;
  }
  ComandosFrecuencia Frecuencia(const std::string&, bool) const override { return {}; }
  std::vector<std::string> Arma(bool) const override { return {}; }
  EsperaAnalizador MidePunto(int) const override { return EsperaAnalizador::Completa; }
  EsperaAnalizador BarridoCompleto() const override { return EsperaAnalizador::Completa; }
  bool CuentaPuntos() const override { return false; }
  void LeeTraza(std::int16_t, std::vector<std::string>&) const override {}
  void LeeBarridos(std::vector<std::string>&) const override {}
};

}  // namespace

const UnidadAnalizador& AnalizadorDe(config::Analizador modelo) {
  static const SinAnalizador ninguno;
  switch (modelo) {
    case config::Analizador::HP8510: return Unidad8510();
    case config::Analizador::HP8530: return Unidad8530();
    case config::Analizador::ZVA: return UnidadZVA();
    case config::Analizador::PNA: return UnidadPNA();
    case config::Analizador::Ninguno: break;
  }
  return ninguno;
}

const UnidadAnalizador& AnalizadorDeLaCorrida() { return AnalizadorDe(ModeloAnalizador); }

config::Analizador ModeloIdentificado(const std::string& respuesta) {
  const std::string identidad = text::UCase(text::Trim(respuesta));
  for (const config::Analizador modelo :
       {config::Analizador::HP8510, config::Analizador::HP8530, config::Analizador::ZVA, config::Analizador::PNA})
    if (AnalizadorDe(modelo).SeIdentifica(identidad)) return modelo;
  return config::Analizador::Ninguno;
}

}  // namespace corvane::acquisition
