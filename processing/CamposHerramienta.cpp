#include "processing/CamposHerramienta.h"

#include <cmath>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/Globales.h"

namespace corvane::processing {

namespace {
namespace text = corvane::text;
using namespace corvane::forms;
using corvane::text::kCrLf;
}  // namespace

void PreparaCaja(TextBox& caja, Teclas teclas) {
  TextBox* c = &caja;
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

bool Rechaza(TextBox& caja, const Rango& r, int& campoIncorrecto) {
  campoIncorrecto = -1;
  caja.SetText(r.reserva);
  corvane::config::PonFoco(caja);
  return false;
}

}  // namespace

bool SaleRangoReal(TextBox& caja, const Rango& r, int& campoIncorrecto, bool formato) {
  bool valido = CompruebaRangoReal(caja.Text(), r.minimo, r.maximo, r.nombre, r.simbolo, r.unidades, "");
  if (!valido) Rechaza(caja, r, campoIncorrecto);
  if (formato) caja.SetText(DosDecimales(text::Val(caja.Text())));
  caja.SetSelStart(0);
  return valido;
}

bool SaleRangoEntero(TextBox& caja, const Rango& r, int& campoIncorrecto) {
  bool valido = CompruebaRangoEntero(caja.Text(), r.minimo, r.maximo, r.nombre, r.simbolo, r.unidades, "");
  if (!valido) Rechaza(caja, r, campoIncorrecto);
  caja.SetSelStart(0);
  return valido;
}

void SaleFormato(TextBox& caja) {
  caja.SetText(DosDecimales(text::Val(caja.Text())));
  caja.SetSelStart(0);
}

bool EligeFichero(CommonDialog& dialogo, const std::string& titulo, const std::string& tipo,
                  const std::string& extension, TextBox& caja, const std::string& boton) {
  try {
    dialogo.CancelError = true;
    dialogo.DialogTitle = titulo;
    dialogo.Filter = "Fichero de " + tipo + " (*" + extension + ")|*" + extension + "|Todos los Archivos (*.*)|*.*";
    dialogo.FilterIndex = 1;
    dialogo.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    dialogo.InitDir = DirectorioCalibraciones;
    dialogo.ShowOpen();
    caja.SetText(dialogo.FileName);
    return true;
  } catch (const VbError& e) {
    if (e.Number() != kErrCancel) {
      MsgBox(e.Description() + kCrLf + boton, vbOKOnly, TituloAplicacion);
      dialogo.FileName.clear();
    }
    return false;
  }
}

bool CompruebaFichero(TextBox& caja, Control& boton, const std::string& herramienta, const std::string& noEncontrado,
                      const std::string& peticion, int& campoIncorrecto) {
  if (ExisteFichero(caja.Text())) return true;
  MsgBox(noEncontrado + kCrLf + text::QuoteForBox(caja.Text()) + kCrLf + peticion, vbCritical | vbOKOnly, "ERROR " + herramienta);
  corvane::config::PonFoco(boton);
  campoIncorrecto = -1;
  return false;
}

bool SemiAnguloEscaneo(double& radianes) {
  const double distancia = text::Val(DistanciaMedida);
  if (distancia == 0) return false;
  radianes = std::atan(((text::Val(FinBarridoMedida) - text::Val(InicioBarridoMedida)) / 2 - text::Val(RadioAUTMedida)) /
                       distancia);
  return true;
}

std::string GradosEnCaja(double radianes) { return DosDecimales(radianes * 180 / 3.14159265); }

void AñadeFrecuencia(ListBox& lista, const std::string& frecuencia) {
  int i = 0;
  while (i < lista.ListCount() && !corvane::acqdef::FrecuenciaMenor(frecuencia, lista.List(i))) ++i;
  lista.AddItem(frecuencia, i);
}

}  // namespace corvane::processing
