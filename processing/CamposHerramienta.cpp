#include "processing/CamposHerramienta.h"

#include <cmath>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace corvane::processing {

namespace {
namespace text = corvane::text;
}  // namespace

void PreparaCaja(corvane::forms::TextBox& caja, Teclas teclas) {
  corvane::forms::TextBox* c = &caja;
  caja.OnGotFocus = [c] { corvane::config::SeleccionaTodo(*c); };
  switch (teclas) {
    case Teclas::ConSigno:
      caja.OnKeyPress = [c](int& k) { corvane::config::FiltroDecimalConSigno(*c, k); };
      break;
    case Teclas::SinSigno:
      caja.OnKeyPress = [c](int& k) { corvane::config::FiltroDecimal(*c, k); };
      break;
    case Teclas::Digitos:
      caja.OnKeyPress = [](int& k) { corvane::config::FiltroEntero(k); };
      break;
  }
}

namespace {

void Rechaza(corvane::forms::TextBox& caja, const Rango& r, int& campoIncorrecto) {
  campoIncorrecto = -1;
  caja.SetText(r.reserva);
  corvane::config::PonFoco(caja);
}

// The value of a fallback: a number of the program, or the text of another box (a start of the
// acquisition), 0 when that holds none.
double ValorReserva(const std::string& reserva) { return text::ParseDecimal(reserva).value_or(0); }

}  // namespace

std::optional<double> SaleRangoReal(corvane::forms::TextBox& caja, const Rango& r, int& campoIncorrecto, bool formato) {
  std::optional<double> valor = RealEnRango(caja.Text(), {.minimo = r.minimo, .maximo = r.maximo, .nombre = r.nombre,
                                                          .simbolo = r.simbolo, .unidades = r.unidades, .titulo = ""});
  const bool valido = valor.has_value();
  if (!valido) {
    Rechaza(caja, r, campoIncorrecto);
    valor = ValorReserva(r.reserva);
  }
  // Without the two decimals the value is written back as the plain decimal it is ("007" shows 7).
  caja.SetText(formato ? acqdef::TextoCentesimas(*valor) : text::FormatDecimal(*valor));
  caja.SetSelStart(0);
  return valido ? valor : std::nullopt;
}

std::optional<long> SaleRangoEntero(corvane::forms::TextBox& caja, const Rango& r, int& campoIncorrecto) {
  const std::optional<long> valor = EnteroEnRango(caja.Text(), {.minimo = r.minimo, .maximo = r.maximo,
                                                                .nombre = r.nombre, .simbolo = r.simbolo,
                                                                .unidades = r.unidades, .titulo = ""});
  if (!valor) Rechaza(caja, r, campoIncorrecto);
  // The whole number as its reader took it ("007" shows 7).
  else caja.SetText(std::to_string(*valor));
  caja.SetSelStart(0);
  return valor;
}

std::optional<double> SaleNumero(corvane::forms::TextBox& caja, const std::string& nombre, int& campoIncorrecto) {
  // An empty box is 0; a text that is no number (a sign alone, "1e400", "9,5",
  // "1.5.2") is refused, never taken by its leading digits nor as 0.
  std::optional<double> valor = RealSinRango(caja.Text(), nombre, "0.00");
  const bool valido = valor.has_value();
  if (!valido) {
    campoIncorrecto = -1;
    corvane::config::PonFoco(caja);
    valor = 0;
  }
  caja.SetText(acqdef::TextoCentesimas(*valor));
  caja.SetSelStart(0);
  return valido ? valor : std::nullopt;
}

bool EligeFichero(corvane::forms::CommonDialog& dialogo, const std::string& titulo, const std::string& tipo,
                  const std::string& extension, corvane::forms::TextBox& caja) {
  try {
    dialogo.CancelError = true;
    dialogo.DialogTitle = titulo;
    dialogo.Filter = "Fichero de " + tipo + " (*" + extension + ")|*" + extension + "|Todos los Archivos (*.*)|*.*";
    dialogo.FilterIndex = 1;
    dialogo.Flags = corvane::forms::cdlOFNFileMustExist | corvane::forms::cdlOFNHideReadOnly;
    dialogo.InitDir = DirectorioCalibraciones;
    dialogo.ShowOpen();
    caja.SetText(dialogo.FileName);
    return true;
  } catch (const VbError& e) {
    if (e.Number() != kErrCancel) {
      corvane::forms::MsgBox(TextoFalloFichero(tipo, dialogo.FileName, e), corvane::forms::vbCritical | corvane::forms::vbOKOnly,
                             TituloAplicacion);
      dialogo.FileName.clear();
    }
    return false;
  }
}

bool CompruebaFichero(corvane::forms::TextBox& caja, corvane::forms::Control& boton, const std::string& herramienta, const std::string& noEncontrado,
                      const std::string& peticion, int& campoIncorrecto) {
  using text::kCrLf;
  // The file is named in a tool's control file and in the definition: its path is checked as
  // every path a file names (paths::PathFault), before the disc is asked about it.
  const std::string fallo = FalloRutaSonda(caja.Text());
  if (fallo.empty() && ExisteFichero(caja.Text())) return true;
  corvane::forms::MsgBox((fallo.empty() ? noEncontrado : "The file's path cannot be used.") + kCrLf + text::QuoteForBox(caja.Text()) +
             (fallo.empty() ? "" : kCrLf + fallo) + kCrLf + peticion,
         corvane::forms::vbCritical | corvane::forms::vbOKOnly, "ERROR " + herramienta);
  corvane::config::PonFoco(boton);
  campoIncorrecto = -1;
  return false;
}

bool CompruebaFicheroSonda(corvane::forms::TextBox& caja, corvane::forms::Control& boton, const std::string& herramienta, const std::string& noEncontrado,
                           const std::string& peticion, UsoSonda uso, int& campoIncorrecto) {
  if (!CompruebaFichero(caja, boton, herramienta, noEncontrado, peticion, campoIncorrecto)) return false;
  const std::string fallo = FalloFicheroSonda(caja.Text(), uso);
  if (fallo.empty()) return true;
  corvane::forms::MsgBox(fallo + text::kCrLf + peticion, corvane::forms::vbCritical | corvane::forms::vbOKOnly, "ERROR " + herramienta);
  corvane::config::PonFoco(boton);
  campoIncorrecto = -1;
  return false;
}

std::string FalloRutaSonda(const std::string& ruta) { return corvane::paths::PathFault(ruta, kAnchoRutaMedida); }

bool SemiAnguloEscaneo(double& radianes) {
  // The acquisition's values as its parser gave them (a value it does not hold is 0).
  const double distancia = DistanciaMedida.valor;
  if (distancia == 0) return false;
  const double angulo =
      std::atan(((FinBarridoMedida.valor - InicioBarridoMedida.valor) / 2 - RadioAUTMedida.valor) / distancia);
  if (!std::isfinite(angulo)) return false;
  radianes = angulo;
  return true;
}

std::string GradosEnCaja(double radianes) { return acqdef::TextoCentesimas(radianes * 180 / 3.14159265); }

text::Numero NumeroDeCaja(const corvane::forms::TextBox& caja) { return text::NumeroDe(caja.Text()); }

paths::CheckedPath RutaDeCaja(const corvane::forms::TextBox& caja) {
  return paths::CheckedPath::Of(caja.Text(), kAnchoRutaMedida).value_or(paths::CheckedPath{});
}

}  // namespace corvane::processing
