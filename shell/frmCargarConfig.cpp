#include "shell/frmCargarConfig.h"

#include "config/Configuracion.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

namespace corvane::shell {

frmCargarConfig::frmCargarConfig() : Form("frmCargarConfig", "CONTROLLER CONFIGURATION", {0, 0, 4680, 3090}) {
  SetBorderStyle(corvane::forms::vbFixedDialog);
  SetMaxButton(false);
  SetMinButton(false);
  // Opened from the main window's Controller menu: over the main window, not at the screen's corner.
  SetStartUpPosition(corvane::forms::vbStartUpOwner);
  lblMensaje.SetWordWrap(true);
  lblMensaje.SetAlignment(corvane::forms::vbCenter);
  cmdAceptar.SetDefault(true);
  cmdAceptar.SetCancel(true);
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
}

void frmCargarConfig::Form_Load() {
  cmdAceptar.SetEnabled(false);
  lblMensaje.SetCaption("Loading configuration...");
}

// The download takes seconds a drive: it starts once the window is on the screen, so that the
// operator sees what is going on from the first moment.
void frmCargarConfig::Form_Activate() {
  if (descargada_ || descargando_) return;
  descargando_ = true;
  descargada_ = true;
  struct Fin {
    bool& descargando;
    ~Fin() { descargando = false; }
  } fin{descargando_};
  Descarga();
}

// The window stays until the download has ended: the close box waits for its outcome.
void frmCargarConfig::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
  if (descargando_) cancel = 1;
}

void frmCargarConfig::Descarga() {
  const std::string crlf(corvane::text::kCrLf);
  if (BusCANAbierto == 0) {
    std::int32_t estado = 0;
    AbreBusCAN(estado);
    if (estado != 0) {
      std::string texto;
      TextoEstadoCAN(estado, texto);
      corvane::forms::MsgBox(texto, corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "COMUNICACIÓN CAN");
    }
  }
  // Without the adapter nothing can be loaded, and there is no bus to watch.
  if (BusCANAbierto == 0) {
    Termina("An error has occurred opening the CAN bus. Reload the configuration.");
    return;
  }
  EsperaSegundos(0.2f);
  EnviaNMT(0, 1);
  EsperaSegundos(0.2f);
  std::int32_t resultado = 0;
  ParaNodoCAN(7, resultado);
  EsperaSegundos(0.2f);

  // Only an axis marked active is started and loaded; one whose mark cannot be read stays stopped
  // and is named in the outcome.
  std::string ilegibles;
  for (int n = 1; n <= 6; ++n) {
    const corvane::config::Respuesta activo = ControladoresActuales[n - 1].activo;
    if (activo == corvane::config::Respuesta::Si) {
      ArrancaNodoCAN(static_cast<std::int16_t>(n), resultado);
    } else {
      ParaNodoCAN(static_cast<std::int16_t>(n), resultado);
      if (activo != corvane::config::Respuesta::No) ilegibles += crlf + "Axis " + std::to_string(n) + ": unreadable state, taken as inactive.";
    }
    EsperaSegundos(0.1f);
  }

  int activos = 0;
  for (int n = 1; n <= 6; ++n)
    if (ControladoresActuales[n - 1].activo == corvane::config::Respuesta::Si) ++activos;
  int cargados = 0;
  for (std::int16_t n = 1; n <= 6; ++n) {
    if (ControladoresActuales[n - 1].activo != corvane::config::Respuesta::Si) continue;
    lblMensaje.SetCaption("Loading configuration..." + crlf + "Axis " + std::to_string(n) + " (" + std::to_string(++cargados) +
                          " of " + std::to_string(activos) + ")");
    std::int16_t error = 0;
    CargaParametrosEje(n, error);
    if (error != 0) {
      Termina("An error has occurred loading the parameters of axis: " + std::to_string(n) + ". Reload the configuration." +
              ilegibles);
      return;
    }
  }
  Termina("The configuration has been loaded correctly" + ilegibles);
  if (AlCargar) AlCargar();
}

void frmCargarConfig::Termina(const std::string& mensaje) {
  lblMensaje.SetCaption(mensaje);
  cmdAceptar.SetEnabled(true);
  // The button was disabled under the operator's hands: the keys go to it now.
  if (IsLoaded() && Visible() && Enabled() && cmdAceptar.Usable()) cmdAceptar.SetFocus();
}

void frmCargarConfig::cmdAceptar_Click() { Unload(*this); }

}  // namespace corvane::shell
