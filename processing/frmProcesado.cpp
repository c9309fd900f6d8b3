#include "processing/frmProcesado.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/paths/checked_path.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "processing/ComprobacionesProcesado.h"
#include "processing/ProcProcesado.h"
#include "processing/frmBENTRA.h"
#include "processing/frmKARVO.h"
#include "processing/frmLISOT.h"
#include "processing/frmRAVUN.h"
#include "processing/frmTRAMUL_MOLTEP.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace {

const std::string kAviso = "DATA PROCESSING WARNING";
const std::string kAdquisicion = "MODIFIQUE FICH. ADQUISICIÓN";

// What a tool window's Cancel takes back in the processing window open by then: on a new
// definition, the tool's box (a definition being loaded keeps it).
std::function<void()> DesmarcaAlCancelar(corvane::forms::CheckBox frmProcesado::*casilla) {
  return [casilla] {
    if (CargandoDefinicion == 0)
      if (frmProcesado* p = corvane::forms::Existing<frmProcesado>()) (p->*casilla).SetValue(corvane::forms::vbUnchecked);
  };
}

// TRAMUL/MOLTEP's Cancel also clears the choice between the two programs.
void CancelaTramulMoltep() {
  if (frmProcesado* p = corvane::forms::Existing<frmProcesado>()) {
    if (CargandoDefinicion == 0) p->chkCPE.SetValue(corvane::forms::vbUnchecked);
    p->optTRAMUL.SetValue(false);
    p->optMOLTEP.SetValue(false);
    // Setting an option off raises nothing: the button follows the options all the same.
    p->optTRAMUL_Click();
  }
}

// Opens a tool's window modal over the processing window, told what its Cancel takes back there;
// forced (its Cancel disabled) when the values it shows must be corrected.
template <class T>
void AbreHerramienta(frmProcesado& propietario, std::function<void()> alCancelar, bool forzado = false) {
  T& ventana = corvane::forms::The<T>();
  ventana.AlCancelar = std::move(alCancelar);
  if (forzado) corvane::config::MuestraForzado<T>(&propietario);
  else ventana.Show(corvane::forms::vbModal, &propietario);
}

const char* const kTiposMedida[] = {"Campo Lej. -Barr. Líneas",    "Campo Próx. -Calib.",
                                    "Campo Próx. Esfér. -Ecuat.",  "Campo Próx. Esfér. -Polar.",
                                    "Campo Próx. Cilind. -Adqui.", "Campo Próx. Plano. -Adqui."};

}  // namespace

frmProcesado::frmProcesado() : Form("frmProcesado", "DATA PROCESSING", {0, 0, 6750, 9240}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedDialog);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(vbStartUpOwner);

  for (Control* c : std::initializer_list<Control*>{&lblAdquisicion, &txtVesk, &lblTipoDeMedida, &cboTipoDeMedida,
                                                    &lblFrecuencias, &lstFrecuencias, &cmdQuitarFrec})
    c->SetContainer(&fraVeskIn);
  for (Control* c : std::initializer_list<Control*>{&chkQUINDAL, &chkQUINDALC, &lblTExcitacion, &cboTExcitacion})
    c->SetContainer(&fraQUINDAL);
  for (Control* c : std::initializer_list<Control*>{&fraCPE, &fraFresnel, &fraCPC, &fraCPP})
    c->SetContainer(&fraTransformaciones);
  chkCPE.SetContainer(&fraCPE);
  fraSoftware.SetContainer(&fraCPE);
  for (Control* c : std::initializer_list<Control*>{&optTRAMUL, &optMOLTEP, &cmdTRAMUL_MOLTEP})
    c->SetContainer(&fraSoftware);
  chkFresnel.SetContainer(&fraFresnel);
  cmdKARVO.SetContainer(&fraFresnel);
  chkCPC.SetContainer(&fraCPC);
  cmdRAVUN.SetContainer(&fraCPC);
  for (Control* c : std::initializer_list<Control*>{&chkCPP, &cmdLISOT, &chkCoord, &cmdBENTRA}) c->SetContainer(&fraCPP);

  txtVesk.SetMultiLine(true);
  txtVesk.SetEnabled(false);
  cboTipoDeMedida.SetEnabled(false);
  lblTExcitacion.SetEnabled(false);
  cboTExcitacion.SetEnabled(false);
  for (Control* c : std::initializer_list<Control*>{&fraCPE, &chkCPE, &fraSoftware, &optTRAMUL, &optMOLTEP,
                                                    &cmdTRAMUL_MOLTEP, &fraFresnel, &chkFresnel, &cmdKARVO, &fraCPC,
                                                    &chkCPC, &cmdRAVUN, &fraCPP, &chkCPP, &cmdLISOT, &chkCoord,
                                                    &cmdBENTRA})
    c->SetEnabled(false);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  txtVesk.OnLostFocus = [this] { txtVesk_LostFocus(); };
  chkQUINDAL.OnClick = [this] { chkQUINDAL_Click(); };
  chkQUINDALC.OnClick = [this] { chkQUINDALC_Click(); };
  chkCPE.OnClick = [this] { chkCPE_Click(); };
  optTRAMUL.OnClick = [this] { optTRAMUL_Click(); };
  optMOLTEP.OnClick = [this] { optMOLTEP_Click(); };
  chkFresnel.OnClick = [this] { chkFresnel_Click(); };
  chkCPC.OnClick = [this] { chkCPC_Click(); };
  chkCPP.OnClick = [this] { chkCPP_Click(); };
  chkCoord.OnClick = [this] { chkCoord_Click(); };
  cmdTRAMUL_MOLTEP.OnClick = [this] { cmdTRAMUL_MOLTEP_Click(); };
  cmdKARVO.OnClick = [this] { cmdKARVO_Click(); };
  cmdRAVUN.OnClick = [this] { cmdRAVUN_Click(); };
  cmdLISOT.OnClick = [this] { cmdLISOT_Click(); };
  cmdBENTRA.OnClick = [this] { cmdBENTRA_Click(); };
  cmdQuitarFrec.OnClick = [this] { cmdQuitarFrec_Click(); };
  lstFrecuencias.OnDblClick = [this] { cmdQuitarFrec_Click(); };
  lstFrecuencias.OnKeyPress = [this](int& k) { lstFrecuencias_KeyPress(k); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

// ---------------------------------------------------------------------------------------------
// Opening

void frmProcesado::Form_Load() {
  using namespace corvane::forms;
  using namespace corvane::processing;
  using corvane::text::kCrLf;
  using corvane::text::NumeroDe;
  using corvane::config::Respuesta;
  using corvane::config::EstadoCasilla;
  for (const char* t : kTiposMedida) cboTipoDeMedida.AddItem(t);
  for (const Codigo& c : kExcitaciones) cboTExcitacion.AddItem(c.texto);

  // The acquisition's frequency list is read once more below when the definition holds none; a
  // list just refused here is not read again, so that one damaged file gives one box.
  bool frecuenciasLegibles = true;
  if (CargandoDefinicion != 0) {
    // A definition that cannot be read, or names no acquisition definition, has nothing to edit:
    // its boxes are shown and the window closes as its CANCEL would, the previous file current.
    // So has one whose tools would overwrite each other's results (written by hand): RUN DATA
    // PROCESSING refuses it with the same box.
    const bool leida = LeeFicheroProcesado(FicheroProcesoActual);
    if (!leida || DatosProcesado.adquisicion.empty() || !HerramientasCompatibles(FicheroProcesoActual)) {
      if (leida && DatosProcesado.adquisicion.empty())
        MsgBox(kSinAdquisicion, vbExclamation | vbOKOnly, "AVISO PROCESADO DE DATOS");
      // The previous current file is read again; the very file just refused is not, so that one
      // damaged file gives one box, and it stays current no longer.
      Cancela(leida || FicheroProcesoAnterior != FicheroProcesoActual);
      return;
    }
    txtVesk.SetText(DatosProcesado.adquisicion.str());
    txtVesk_LostFocus();
  } else {
    DatosProcesado = {};
    txtVesk.SetText(FicheroProcesoActual);
    txtVesk_LostFocus();
    if (!txtVesk.Text().empty() && analizada_) frecuenciasLegibles = LeeFrecuenciasAdquisicion(txtVesk.Text());
  }
  // An acquisition definition the parser refused has said why in its box: its list is not read
  // again, so that one damaged file gives one box.
  frecuenciasLegibles = frecuenciasLegibles && analizada_;
  // A definition holding both spherical blocks runs TRAMUL (it is chosen over MOLTEP); the window
  // keeps that one, so that the file saved from it holds one block.
  if (DatosProcesado.tramul && DatosProcesado.moltep) {
    MsgBox("The definition holds a TRAMUL and a MOLTEP block." + kCrLf + "TRAMUL is kept; MOLTEP is left out.",
           vbExclamation | vbOKOnly, kAviso);
    DatosProcesado.moltep = false;
  }
  ValoresIniciales.vesk = txtVesk.Text();

  if (DatosProcesado.frecuenciasEncontradas) {
    for (const FrecuenciaProcesado& f : FrecuenciasProcesado) AñadeFrecuencia(f);
    FrecuenciasIniciales = FrecuenciasProcesado;
  } else if (analizada_ || txtVesk.Text().empty()) {
    // (A refused acquisition definition has no list to load: its box has said why.)
    MsgBox("Measurement frequencies were not find." + kCrLf + "Acquisition frequencies have been loaded.",
           vbExclamation | vbOKOnly, kAviso);
    if (!txtVesk.Text().empty() && frecuenciasLegibles) LeeFrecuenciasAdquisicion(txtVesk.Text());
  }

  double semiAngulo = 0;
  if (analizada_ && corvane::TipoMedidaActual() != corvane::TipoMedida::CLB) semiAngulo = SemiAnguloApertura(txtVesk.Text());
  const std::string M = GradosEnCaja(semiAngulo);
  const ContextoComprobacion contexto{txtVesk.Text(), M};

  auto excitacion = [this](const std::string& ultima) {
    const Eleccion elegida = DatosProcesado.excitacion;
    if (const int k = cboTExcitacion.Find(elegida.Texto()); !elegida.Ninguna() && k >= 0)
      cboTExcitacion.SetListIndex(k);
    else
      MsgBox("Selected excitation type" + kCrLf + "is not available." + kCrLf + ultima, vbExclamation | vbOKOnly, kAviso);
  };
  const DefinicionProcesado& d = DatosProcesado;
  // A compensation the measurement type does not take is refused by its rule below: its
  // excitation is not asked for.
  using H = HerramientaProcesado;
  if (Elegida(d.quindal)) {
    chkQUINDAL.SetValue(EstadoCasilla(DatosProcesado.quindal));
    if (Ofrecida(H::Quindal)) excitacion("Please select one of the list");
  }
  if (Elegida(d.quindalCompacto)) {
    chkQUINDALC.SetValue(EstadoCasilla(DatosProcesado.quindalCompacto));
    if (Ofrecida(H::QuindalCompacto)) excitacion("Please select one of the list");
  }
  ValoresIniciales.quindal = chkQUINDAL.Value();
  ValoresIniciales.quindalCompacto = chkQUINDALC.Value();
  ValoresIniciales.excitacion = cboTExcitacion.Text();

  chkCPE.SetValue(EstadoCasilla(DatosProcesado.esferica));
  ValoresIniciales.esferica = chkCPE.Value();
  if (d.tramul) optTRAMUL.SetValue(true);
  ValoresIniciales.tramul = optTRAMUL.Value();
  if (d.moltep) optMOLTEP.SetValue(true);
  ValoresIniciales.moltep = optMOLTEP.Value();
  if (!d.tramul && !d.moltep) {
    auto& t = DatosTramulMoltep;
    const Eleccion dipolo{&kTiposSonda[2]};
    t.sondaEntrada = dipolo;
    t.ficheroEntrada = {};
    t.radioSalida = NumeroDe("0");
    t.campoLejano = Respuesta::Si;
    t.thetaPunto = NumeroDe("0");
    t.thetaModos = NumeroDe(std::to_string(NumModosMaximo));
    t.phiPunto = NumeroDe("0");
    t.phiModos = NumeroDe(std::to_string(NumModosMaximo - 1));
    t.sondaSalida = dipolo;
    t.ficheroSalida = {};
  }
  chkFresnel.SetValue(EstadoCasilla(DatosProcesado.karvo));
  ValoresIniciales.karvo = chkFresnel.Value();
  if (!Elegida(d.karvo)) {
    auto& k = DatosKarvo;
    k.radio = NumeroDe("500");
    k.longitudPhi0 = NumeroDe("200");
    k.longitudPhi90 = NumeroDe("50");
    k.gananciaSonda = NumeroDe("0");
    k.campoSonda = NumeroDe("0");
  }
  chkCPC.SetValue(EstadoCasilla(DatosProcesado.ravun));
  ValoresIniciales.ravun = chkCPC.Value();
  if (!Elegida(d.ravun)) {
    auto& r = DatosRavun;
    r.thetaSemiangulo = NumeroDe(M);
    r.thetaPaso = NumeroDe("5");
    r.phiSemiangulo = NumeroDe("180");
    r.phiPaso = NumeroDe("5");
    r.centrado = Respuesta::No;
    r.anguloCorreccion = NumeroDe("0");
    r.perdidas = NumeroDe("0");
    r.gananciaSonda = NumeroDe("0");
    r.ficheroSonda = {};
  }
  chkCPP.SetValue(EstadoCasilla(DatosProcesado.lisot));
  ValoresIniciales.lisot = chkCPP.Value();
  if (!Elegida(d.lisot))
    DatosLisot = {NumeroDe("0"), NumeroDe(M), NumeroDe("0"), NumeroDe("360"), Respuesta::No, {}, {}, Respuesta::No, {},
                  NumeroDe("0")};
  chkCoord.SetValue(EstadoCasilla(DatosProcesado.bentra));
  ValoresIniciales.bentra = chkCoord.Value();
  if (!Elegida(d.bentra))
    DatosBentra = {Respuesta::No, NumeroDe("0"), {&kTransformaciones[0]}, {&kComponentes[2]}, {&kFormatos[2]},
                   NumeroDe("0"), {}, {}, {}, NumeroDe("4"), NumeroDe("4")};

  // A tool the measurement type does not take, ticked by a definition written by hand, stays
  // usable, so that the operator can leave it out (its box then goes as the type has it).
  for (auto [casilla, herramienta, marco] : {std::tuple{&chkQUINDAL, H::Quindal, static_cast<Frame*>(&fraQUINDAL)},
                                             std::tuple{&chkQUINDALC, H::QuindalCompacto, &fraQUINDAL},
                                             std::tuple{&chkCPE, H::Esferica, &fraCPE},
                                             std::tuple{&chkFresnel, H::Karvo, &fraFresnel},
                                             std::tuple{&chkCPC, H::Ravun, &fraCPC},
                                             std::tuple{&chkCPP, H::Lisot, &fraCPP},
                                             std::tuple{&chkCoord, H::Bentra, &fraCPP}})
    if (tipo_ && casilla->Value() == vbChecked && !Ofrecida(herramienta)) {
      casilla->SetEnabled(true);
      marco->SetEnabled(true);
    }

  // A loaded definition that runs nothing, lists a frequency the acquisition does not measure,
  // selects a tool its measurement type does not take, whose tools need of the acquisition what it
  // does not measure (KARVO of one polarisation), or whose measurement pairs are not where the
  // acquisition stored them says so as it opens, with the box OK and RUN give it; the window opens
  // so that it can be put right. A tool the rules refuse is not checked or shown besides: its
  // values would be judged against a measurement it cannot take.
  std::vector<HerramientaProcesado> rechazadas;
  if (analizada_ && CargandoDefinicion != 0 && ProcesoAdmitido(Seleccion(), adquisicion_, txtVesk.Text(), &rechazadas))
    ParesPresentes(frecuencias_, adquisicion_);

  // Each tool enters the snapshot before its check, so that a correction made by the check or in
  // the window shown counts as a change. A tool is judged against the acquisition it processes
  // (its grid, radius, mode counts, scan angle): an acquisition definition the parser refused has
  // had its box, and the values it would have given are not there to judge by.
  contexto_ = contexto;
  auto comprueba = [&](auto& datos, auto& copia, const CheckBox& casilla, ParametrosHerramienta herramienta, auto muestra) {
    copia = datos;
    if (!analizada_ || casilla.Value() != vbChecked || Rechazada(herramienta, rechazadas)) return;
    if (ParametrosIncorrectos(herramienta, contexto)) HerramientaIncorrecta = -1;
    if (HerramientaIncorrecta == 0) return;
    muestra();
    HerramientaIncorrecta = 0;
  };
  using P = ParametrosHerramienta;
  comprueba(DatosTramulMoltep, ValoresIniciales.tramulMoltep, chkCPE, P::TramulMoltep,
            [this] { AbreHerramienta<frmTRAMUL_MOLTEP>(*this, CancelaTramulMoltep, true); });
  comprueba(DatosKarvo, ValoresIniciales.datosKarvo, chkFresnel, P::Karvo,
            [this] { AbreHerramienta<frmKARVO>(*this, DesmarcaAlCancelar(&frmProcesado::chkFresnel), true); });
  comprueba(DatosRavun, ValoresIniciales.datosRavun, chkCPC, P::Ravun,
            [this] { AbreHerramienta<frmRAVUN>(*this, DesmarcaAlCancelar(&frmProcesado::chkCPC), true); });
  comprueba(DatosLisot, ValoresIniciales.datosLisot, chkCPP, P::Lisot,
            [this] { AbreHerramienta<frmLISOT>(*this, DesmarcaAlCancelar(&frmProcesado::chkCPP), true); });
  comprueba(DatosBentra, ValoresIniciales.datosBentra, chkCoord, P::Bentra,
            [this] { AbreHerramienta<frmBENTRA>(*this, DesmarcaAlCancelar(&frmProcesado::chkCoord), true); });
}

// The acquisition step: the acquisition definition is judged and analysed as RUN ACQUISITION and
// RUN DATA PROCESSING take it (AnalizaAdquisicionProcesado) and the tools that fit its measurement
// type are offered. One refused (its one box has said why) leaves the boxes as they are. A new
// definition's acquisition definition has just been shown in its own window, with the warning of
// what its reader passed over: the warning is not given twice.
void frmProcesado::txtVesk_LostFocus() {
  if (txtVesk.Text().empty()) return;
  analizada_ = corvane::processing::AnalizaAdquisicionProcesado(txtVesk.Text(), CargandoDefinicion != 0, &adquisicion_);
  VaciaFrecuencias();
  if (!analizada_) return;
  cboTipoDeMedida.SetText(TextoTipoMedida);
  // The tools the measurement type takes, each box unticked and offered by the table of the tools;
  // a definition of no type keeps the boxes as they are.
  const corvane::TipoMedida tipo = corvane::MedidaDeClave(ClaveTipoMedida);
  if (corvane::FilaTipo(tipo) == nullptr) return;
  tipo_ = tipo;
  using H = corvane::processing::HerramientaProcesado;
  auto pon = [this](corvane::forms::CheckBox& c, H h) {
    c.SetValue(corvane::forms::vbUnchecked);
    c.SetEnabled(Ofrecida(h));
  };
  pon(chkQUINDAL, H::Quindal);
  pon(chkQUINDALC, H::QuindalCompacto);
  fraQUINDAL.SetEnabled(Ofrecida(H::Quindal) || Ofrecida(H::QuindalCompacto));
  pon(chkCPE, H::Esferica);
  fraCPE.SetEnabled(Ofrecida(H::Esferica));
  pon(chkFresnel, H::Karvo);
  fraFresnel.SetEnabled(Ofrecida(H::Karvo));
  pon(chkCPC, H::Ravun);
  fraCPC.SetEnabled(Ofrecida(H::Ravun));
  pon(chkCPP, H::Lisot);
  pon(chkCoord, H::Bentra);
  fraCPP.SetEnabled(Ofrecida(H::Lisot) || Ofrecida(H::Bentra));
}

bool frmProcesado::Ofrecida(corvane::processing::HerramientaProcesado herramienta) const {
  using H = corvane::processing::HerramientaProcesado;
  if (!tipo_) return herramienta == H::Quindal || herramienta == H::QuindalCompacto;
  return corvane::processing::Toma(herramienta, *tipo_);
}

void frmProcesado::Retira(corvane::forms::CheckBox& casilla, corvane::processing::HerramientaProcesado herramienta,
                          corvane::forms::Frame& marco, bool marcoUsado) {
  if (casilla.Value() == corvane::forms::vbChecked || Ofrecida(herramienta)) return;
  casilla.SetEnabled(false);
  if (!marcoUsado) marco.SetEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Editing

void frmProcesado::chkQUINDAL_Click() {
  using H = corvane::processing::HerramientaProcesado;
  const bool marcada = chkQUINDAL.Value() == corvane::forms::vbChecked;
  cboTExcitacion.SetEnabled(marcada);
  lblTExcitacion.SetEnabled(marcada);
  chkQUINDALC.SetEnabled(!marcada && Ofrecida(H::QuindalCompacto));
  Retira(chkQUINDAL, H::Quindal, fraQUINDAL, Ofrecida(H::QuindalCompacto));
}

void frmProcesado::chkQUINDALC_Click() {
  using H = corvane::processing::HerramientaProcesado;
  const bool marcada = chkQUINDALC.Value() == corvane::forms::vbChecked;
  cboTExcitacion.SetEnabled(marcada);
  lblTExcitacion.SetEnabled(marcada);
  chkQUINDAL.SetEnabled(!marcada && Ofrecida(H::Quindal));
  Retira(chkQUINDALC, H::QuindalCompacto, fraQUINDAL, Ofrecida(H::Quindal));
}

void frmProcesado::chkCPE_Click() {
  using H = corvane::processing::HerramientaProcesado;
  if (chkCPE.Value() == corvane::forms::vbChecked) {
    // The programs are chosen for a measurement the transformation takes.
    optTRAMUL.SetEnabled(Ofrecida(H::Esferica));
    optMOLTEP.SetEnabled(Ofrecida(H::Esferica));
    fraSoftware.SetEnabled(Ofrecida(H::Esferica));
    chkFresnel.SetEnabled(false);
    fraFresnel.SetEnabled(false);
  } else {
    cmdTRAMUL_MOLTEP.SetEnabled(false);
    optTRAMUL.SetValue(false);
    optMOLTEP.SetValue(false);
    optTRAMUL.SetEnabled(false);
    optMOLTEP.SetEnabled(false);
    fraSoftware.SetEnabled(false);
    fraFresnel.SetEnabled(Ofrecida(H::Karvo));
    chkFresnel.SetEnabled(Ofrecida(H::Karvo));
    Retira(chkCPE, H::Esferica, fraCPE, false);
  }
}

// The parameters of a tool are edited for a measurement it takes.
void frmProcesado::optTRAMUL_Click() {
  cmdTRAMUL_MOLTEP.SetEnabled((optTRAMUL.Value() || optMOLTEP.Value()) &&
                              Ofrecida(corvane::processing::HerramientaProcesado::Esferica));
}
void frmProcesado::optMOLTEP_Click() { optTRAMUL_Click(); }

void frmProcesado::chkFresnel_Click() {
  using corvane::forms::Control;
  using H = corvane::processing::HerramientaProcesado;
  if (chkFresnel.Value() == corvane::forms::vbChecked) {
    for (Control* c : std::initializer_list<Control*>{&optTRAMUL, &optMOLTEP, &fraSoftware, &chkCPE, &fraCPE})
      c->SetEnabled(false);
    cmdKARVO.SetEnabled(Ofrecida(H::Karvo));
  } else {
    fraCPE.SetEnabled(Ofrecida(H::Esferica));
    chkCPE.SetEnabled(Ofrecida(H::Esferica));
    cmdKARVO.SetEnabled(false);
    Retira(chkFresnel, H::Karvo, fraFresnel, false);
  }
}

void frmProcesado::chkCPC_Click() {
  using H = corvane::processing::HerramientaProcesado;
  cmdRAVUN.SetEnabled(chkCPC.Value() == corvane::forms::vbChecked && Ofrecida(H::Ravun));
  Retira(chkCPC, H::Ravun, fraCPC, false);
}
void frmProcesado::chkCPP_Click() {
  using H = corvane::processing::HerramientaProcesado;
  cmdLISOT.SetEnabled(chkCPP.Value() == corvane::forms::vbChecked && Ofrecida(H::Lisot));
  Retira(chkCPP, H::Lisot, fraCPP, Ofrecida(H::Bentra) || chkCoord.Value() == corvane::forms::vbChecked);
}
void frmProcesado::chkCoord_Click() {
  using H = corvane::processing::HerramientaProcesado;
  cmdBENTRA.SetEnabled(chkCoord.Value() == corvane::forms::vbChecked && Ofrecida(H::Bentra));
  Retira(chkCoord, H::Bentra, fraCPP, Ofrecida(H::Lisot) || chkCPP.Value() == corvane::forms::vbChecked);
}

void frmProcesado::cmdTRAMUL_MOLTEP_Click() {
  AbreHerramienta<frmTRAMUL_MOLTEP>(*this, CancelaTramulMoltep);
}
void frmProcesado::cmdKARVO_Click() { AbreHerramienta<frmKARVO>(*this, DesmarcaAlCancelar(&frmProcesado::chkFresnel)); }
void frmProcesado::cmdRAVUN_Click() { AbreHerramienta<frmRAVUN>(*this, DesmarcaAlCancelar(&frmProcesado::chkCPC)); }
void frmProcesado::cmdLISOT_Click() { AbreHerramienta<frmLISOT>(*this, DesmarcaAlCancelar(&frmProcesado::chkCPP)); }
void frmProcesado::cmdBENTRA_Click() { AbreHerramienta<frmBENTRA>(*this, DesmarcaAlCancelar(&frmProcesado::chkCoord)); }

void frmProcesado::lstFrecuencias_KeyPress(int& KeyAscii) {
  if (KeyAscii != corvane::forms::vbKeyReturn) return;
  KeyAscii = 0;
  cmdQuitarFrec_Click();
}

void frmProcesado::AñadeFrecuencia(const corvane::processing::FrecuenciaProcesado& frecuencia) {
  std::size_t i = 0;
  while (i < frecuencias_.size() && !(frecuencia.mhz < frecuencias_[i].mhz)) ++i;
  frecuencias_.insert(frecuencias_.begin() + static_cast<std::ptrdiff_t>(i), frecuencia);
  lstFrecuencias.AddItem(frecuencia.texto, static_cast<int>(i));
}

void frmProcesado::VaciaFrecuencias() {
  frecuencias_.clear();
  lstFrecuencias.Clear();
}

void frmProcesado::cmdQuitarFrec_Click() {
  using corvane::processing::FrecuenciaProcesado;
  const int k = lstFrecuencias.ListIndex();
  if (k < 0) return;
  lstFrecuencias.RemoveItem(k);
  frecuencias_.erase(frecuencias_.begin() + k);
  std::vector<std::string> textos;
  for (const FrecuenciaProcesado& f : frecuencias_) textos.push_back(f.texto);
  corvane::acqdef::ExtremosFrecuencia(textos, FrecuenciaMinima, FrecuenciaMaxima);
  if (!corvane::ConModos(corvane::TipoMedidaActual())) return;
  auto entero = [](double v, std::int16_t& destino) {
    v = std::trunc(v);
    if (std::isfinite(v) && v <= 32767 && v >= -32768) destino = static_cast<std::int16_t>(v);
  };
  // The highest frequency left; with none left, the lowest usable one of the limits file, where the
  // search for the highest starts.
  double maxima = LimitesActuales.frecMin.valor;
  if (!frecuencias_.empty()) {
    maxima = frecuencias_.front().Ghz();
    for (const FrecuenciaProcesado& f : frecuencias_) maxima = std::max(maxima, f.Ghz());
  }
  entero(RadioAUTMedida.valor * 6.2831853 * maxima / 30 + 10, NumModosMinimo);
  if (PasoSaltoMedida.valor != 0)
    entero(corvane::GiroModos(corvane::TipoMedidaActual()) / PasoSaltoMedida.valor, NumModosMaximo);
}

// ---------------------------------------------------------------------------------------------
// OK, CANCEL, HELP

corvane::processing::SeleccionProcesado frmProcesado::Seleccion() const {
  using corvane::forms::vbChecked;
  corvane::processing::SeleccionProcesado s;
  s.quindal = chkQUINDAL.Value() == vbChecked;
  s.quindalCompacto = chkQUINDALC.Value() == vbChecked;
  s.esferica = chkCPE.Value() == vbChecked && (optTRAMUL.Value() || optMOLTEP.Value());
  s.karvo = chkFresnel.Value() == vbChecked;
  s.ravun = chkCPC.Value() == vbChecked;
  s.lisot = chkCPP.Value() == vbChecked;
  s.bentra = chkCoord.Value() == vbChecked;
  s.frecuencias = frecuencias_;
  return s;
}

bool frmProcesado::HayCambios() const {
  using corvane::forms::vbChecked;
  const Instantanea& vi = ValoresIniciales;
  if (txtVesk.Text() != vi.vesk || !DatosProcesado.frecuenciasEncontradas) return true;
  // The list shows the frequencies by value, the definition keeps them in its own order: only a
  // frequency added or taken away is a change, never the order.
  if (frecuencias_.size() != FrecuenciasIniciales.size() ||
      !std::is_permutation(frecuencias_.begin(), frecuencias_.end(), FrecuenciasIniciales.begin()))
    return true;
  if (chkQUINDAL.Value() != vi.quindal || chkQUINDALC.Value() != vi.quindalCompacto) return true;
  if ((chkQUINDAL.Value() == vbChecked || chkQUINDALC.Value() != 0) && cboTExcitacion.Text() != vi.excitacion) return true;
  // The parameters the operator edits: all but the measurement's own values.
  auto parametros = [](auto ahora, const auto& antes) {
    ahora.medida = antes.medida;
    return !(ahora == antes);
  };
  if (chkCPE.Value() != vi.esferica) return true;
  if (chkCPE.Value() == vbChecked && (optTRAMUL.Value() != vi.tramul || optMOLTEP.Value() != vi.moltep ||
                                      parametros(DatosTramulMoltep, vi.tramulMoltep)))
    return true;
  if (chkFresnel.Value() != vi.karvo) return true;
  if (chkFresnel.Value() == vbChecked && parametros(DatosKarvo, vi.datosKarvo)) return true;
  if (chkCPC.Value() != vi.ravun) return true;
  if (chkCPC.Value() == vbChecked && parametros(DatosRavun, vi.datosRavun)) return true;
  if (chkCPP.Value() != vi.lisot) return true;
  if (chkCPP.Value() == vbChecked && !(DatosLisot == vi.datosLisot)) return true;
  if (chkCoord.Value() != vi.bentra) return true;
  return chkCoord.Value() == vbChecked && !(DatosBentra == vi.datosBentra);
}

namespace {

// The window's values, each by the reader of its kind: the acquisition definition's path as the
// acquisition step took it, the list's frequencies as their reader took them, the excitation as a
// member of its table.
corvane::processing::VentanaProcesado Ventana(const frmProcesado& f) {
  corvane::processing::VentanaProcesado v;
  v.vesk = corvane::paths::CheckedPath::Of(f.txtVesk.Text(), kAnchoRutaFichero).value_or(corvane::paths::CheckedPath{});
  v.frecuencias = f.Frecuencias();
  v.excitacion = corvane::processing::EleccionDeTexto(corvane::processing::kExcitaciones, f.cboTExcitacion.Text());
  v.quindal = f.chkQUINDAL.Value();
  v.quindalCompacto = f.chkQUINDALC.Value();
  v.esferica = f.chkCPE.Value();
  v.tramul = f.optTRAMUL.Value();
  v.moltep = f.optMOLTEP.Value();
  v.karvo = f.chkFresnel.Value();
  v.ravun = f.chkCPC.Value();
  v.lisot = f.chkCPP.Value();
  v.bentra = f.chkCoord.Value();
  return v;
}

}  // namespace

void frmProcesado::cmdAceptar_Click() {
  using namespace corvane::forms;
  using corvane::processing::FrecuenciaProcesado;
  using corvane::text::kCrLf;
  HerramientaIncorrecta = 0;
  if (txtVesk.Text().empty()) {
    MsgBox(corvane::processing::kSinAdquisicion, vbExclamation | vbOKOnly, "AVISO PROCESADO DE DATOS");
    return;
  }
  // The acquisition definition is judged again as RUN will judge it: one refused (as it is on disc
  // now) gets its one box, and the window stays.
  const std::optional<corvane::acqdef::DefinicionAdquisicion> adquisicion =
      corvane::processing::JuzgaAdquisicionProcesado(txtVesk.Text());
  if (!adquisicion) return;
  if (lstFrecuencias.ListCount() == 0) {
    MsgBox("Measurement must have at least one frequency.", vbExclamation | vbOKOnly, kAviso);
    LeeFrecuenciasAdquisicion(txtVesk.Text());
    if (!DatosProcesado.frecuenciasEncontradas)
      MsgBox("SW has not found any frequency." + kCrLf + "Please select a new file.", vbExclamation | vbOKOnly, kAviso);
    else
      for (const FrecuenciaProcesado& f : FrecuenciasProcesado) AñadeFrecuencia(f);
    return;
  }
  // The frequencies are the acquisition definition's, measured: whatever margin the limits in use
  // give the analyzer now, their pairs are on disc to be processed.
  const auto sinExcitacion = [this](const std::string& ultima) {
    MsgBox("Selected excitation type" + kCrLf + "is not available." + kCrLf + ultima, vbExclamation | vbOKOnly, kAviso);
    corvane::config::PonFoco(cboTExcitacion);
  };
  // (Of a compensation the measurement type does not take, the rule below says so, not its excitation.)
  using corvane::processing::HerramientaProcesado;
  if (chkQUINDAL.Value() == vbChecked && Ofrecida(HerramientaProcesado::Quindal) && cboTExcitacion.Text().empty())
    return sinExcitacion("Please select one of the list.");
  if (chkQUINDALC.Value() == vbChecked && Ofrecida(HerramientaProcesado::QuindalCompacto) && cboTExcitacion.Text().empty())
    return sinExcitacion("Please select one of the list");
  // A spherical transformation runs TRAMUL or MOLTEP: ticked without either it would run nothing.
  if (chkCPE.Value() == vbChecked && Ofrecida(HerramientaProcesado::Esferica) && !optTRAMUL.Value() && !optMOLTEP.Value()) {
    MsgBox("Selected transformation software" + kCrLf + "is not available." + kCrLf + "Please select TRAMUL or MOLTEP.",
           vbExclamation | vbOKOnly, kAviso);
    corvane::config::PonFoco(optTRAMUL);
    return;
  }
  // What the frequencies and the selected tools need of the acquisition, in one box, and the focus
  // on what its first condition is about; a selection of nothing, its box and the focus on the
  // first box that can be ticked.
  const corvane::processing::SeleccionProcesado seleccion = Seleccion();
  std::vector<HerramientaProcesado> rechazadas;
  if (!corvane::processing::ProcesoAdmitido(seleccion, *adquisicion, txtVesk.Text(), &rechazadas)) {
    if (rechazadas.empty()) {
      for (CheckBox* c : {&chkQUINDAL, &chkQUINDALC, &chkCPE, &chkFresnel, &chkCPC, &chkCPP, &chkCoord})
        if (c->Usable()) {
          corvane::config::PonFoco(*c);
          break;
        }
      return;
    }
    switch (rechazadas.front()) {
      case HerramientaProcesado::Frecuencias: corvane::config::PonFoco(lstFrecuencias); break;
      case HerramientaProcesado::Quindal: corvane::config::PonFoco(chkQUINDAL); break;
      case HerramientaProcesado::QuindalCompacto: corvane::config::PonFoco(chkQUINDALC); break;
      case HerramientaProcesado::Esferica: corvane::config::PonFoco(chkCPE); break;
      case HerramientaProcesado::Karvo: corvane::config::PonFoco(chkFresnel); break;
      case HerramientaProcesado::Ravun: corvane::config::PonFoco(chkCPC); break;
      case HerramientaProcesado::Lisot: corvane::config::PonFoco(chkCPP); break;
      case HerramientaProcesado::Bentra: corvane::config::PonFoco(chkCoord); break;
    }
    return;
  }
  // The values of each tool, by the checks its opening and RUN make (a tool ticked here takes
  // defaults no check has judged yet): a tool refused has had its boxes, and the focus goes to the
  // button of its window, where they are put right.
  const std::vector<corvane::processing::ParametrosHerramienta> incorrectas =
      corvane::processing::HerramientasIncorrectas(seleccion, contexto_, {}, true);
  if (!incorrectas.empty()) {
    using P = corvane::processing::ParametrosHerramienta;
    CommandButton* const botones[] = {&cmdTRAMUL_MOLTEP, &cmdKARVO, &cmdRAVUN, &cmdLISOT, &cmdBENTRA};
    static_assert(static_cast<int>(P::Bentra) == 4);
    corvane::config::PonFoco(*botones[static_cast<int>(incorrectas.front())]);
    return;
  }

  // A pair not measured yet (or taken away) is said, and the definition is still kept: RUN refuses
  // it until the pair is there.
  corvane::processing::ParesPresentes(seleccion.frecuencias, *adquisicion);

  const corvane::processing::VentanaProcesado ventana = Ventana(*this);
  if (!HayCambios()) {
    GuardaDatosProcesado(FicheroProcesoActual, ventana);
    corvane::config::RefrescaPrincipal();
    Unload(*this);
    return;
  }
  const int respuesta =
      MsgBox("Configuration has changed. Do you want to save the changes?", vbYesNoCancel | vbExclamation, "WARNING");
  if (respuesta == vbNo) {
    Unload(*this);
    return;
  }
  if (respuesta != vbYes) return;
  try {
    dlgProcesado.CancelError = true;
    dlgProcesado.DialogTitle = "Save data processing file";
    dlgProcesado.Filter = "Fichero de PROCESADO DE DATOS (*.PDD)|*.PDD|Todos los Archivos (*.*)|*.*";
    dlgProcesado.FilterIndex = 1;
    dlgProcesado.Flags = cdlOFNOverwritePrompt;
    // The dialog adds the extension before it asks about replacing a file, so that it asks about
    // the file that will be written.
    dlgProcesado.DefaultExt = "PDD";
    // Beside the measurement's definitions: a probe calibration's are in the probe's folder.
    dlgProcesado.InitDir = tipo_ && corvane::EsCalibracion(*tipo_)
                               ? corvane::paths::InFolder(DirectorioCalibraciones, NombreCliente)
                               : corvane::paths::InFolder(DirectorioClientes, {NombreCliente, NombreProyecto, NombreAntena});
    dlgProcesado.FileName = corvane::text::Left(FicheroProcesoActual, FicheroProcesoActual.size() >= 4 ? FicheroProcesoActual.size() - 4 : 0);
    const std::string ruta = EligeFicheroGuardar(dlgProcesado, "procesado de datos", "ERROR PROCESADO DE DATOS");
    if (ruta.empty()) return;
    // The file is written first: a save that fails keeps the old file, the window open and the
    // previous current file.
    if (!EscribeFicheroProcesado(ruta, ventana)) return;
    GuardaDatosProcesado(ruta, ventana);
    dlgProcesado.FileName.clear();
  } catch (const corvane::VbError&) {
    return;
  }
  corvane::config::RefrescaPrincipal();
  Unload(*this);
}

void frmProcesado::cmdCancelar_Click() { Cancela(true); }

void frmProcesado::Cancela(bool releer) {
  CargandoDefinicion = 0;
  DatosProcesado.SinHerramientas();
  // A processing definition is read by this window's own reader, whatever the program has set.
  corvane::acqdef::RelecturaDefiniciones lectores = corvane::acqdef::Relecturas;
  lectores.procesado = [](const std::string& ruta) { return LeeFicheroProcesado(ruta); };
  corvane::acqdef::RestauraDefinicionAnterior(lectores, releer);
  corvane::config::RefrescaPrincipal();
  Unload(*this);
}

void frmProcesado::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgProcesado); }

void MuestraProcesado(corvane::forms::Form* propietario) {
  corvane::forms::UnloadForm<frmProcesado>();
  frmProcesado& f = corvane::forms::The<frmProcesado>();
  if (f.IsLoaded()) f.Show(corvane::forms::vbModal, propietario);
}
