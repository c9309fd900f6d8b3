// The one place that maps an analyzer model to its unit.
#include <array>
#include <cstddef>

#include "acquisition/instrumentos/UnidadesAnalizador.h"
#include "config/ModelosAnalizador.h"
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
  std::vector<std::string> Preset(const MedidaAnalizador&) const override { return {}; }
  bool PreparaUnaFrecuencia(const MedidaAnalizador&, int, bool&, std::vector<std::string>&, std::optional<AjusteGrafica>&) const override {
    return false;
  }
  bool PreparaMultifrecuencia(const MedidaAnalizador&, double& tiempo, std::optional<AjusteGrafica>&, Fallo&) const override {
    tiempo = 0;
    return true;
  }
  ComandosFrecuencia Frecuencia(const std::string&, bool) const override { return {}; }
  std::vector<std::string> Arma(bool) const override { return {}; }
  EsperaAnalizador MidePunto(const MedidaAnalizador&, int, const Espera&, Fallo&) const override {
    return EsperaAnalizador::Completa;
  }
  EsperaAnalizador BarridoCompleto(const MedidaAnalizador&, const Espera&, Fallo&) const override {
    return EsperaAnalizador::Completa;
  }
  bool CuentaPuntos() const override { return false; }
  Lectura LeeTraza(const MedidaAnalizador&, std::int16_t, std::vector<std::string>&, Fallo&) const override {
    return Lectura::Nada;
  }
  Lectura LeeBarridos(const MedidaAnalizador&, const Espera&, std::vector<std::string>&, Fallo&) const override {
    return Lectura::Nada;
  }
};

// The unit of each model, a line for each row of the model table, in its order.
struct UnidadDeModelo {
  config::Analizador modelo;
  const UnidadAnalizador& (*unidad)();
};
constexpr std::array<UnidadDeModelo, config::kModelosAnalizador.size()> kUnidades{{
    {config::Analizador::HP8510, Unidad8510},
    {config::Analizador::HP8530, Unidad8530},
    {config::Analizador::ZVA, UnidadZVA},
    {config::Analizador::PNA, UnidadPNA},
}};
static_assert(
    [] {
      for (std::size_t i = 0; i < kUnidades.size(); ++i)
        if (kUnidades[i].modelo != config::kModelosAnalizador[i].modelo) return false;
      return true;
    }(),
    "every model of the table has its unit, in the table's order");

}  // namespace

const UnidadAnalizador& AnalizadorDe(config::Analizador modelo) {
  static const SinAnalizador ninguno;
  if (config::FilaDeModelo(modelo) == nullptr) return ninguno;
  return kUnidades[config::IndiceDeModelo(modelo)].unidad();
}

config::Analizador ModeloIdentificado(const std::string& respuesta) {
  const std::string identidad = text::UCase(text::Trim(respuesta));
  for (const config::FilaAnalizador& fila : config::kModelosAnalizador)
    if (AnalizadorDe(fila.modelo).SeIdentifica(identidad)) return fila.modelo;
  return config::Analizador::Ninguno;
}

}  // namespace corvane::acquisition
