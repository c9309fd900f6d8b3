#pragma once
// The window crawler of the operator runner ("crawl" lines). From the main window it opens every
// window its menus and buttons reach, and the windows those open in turn, found at run time in the
// forms layer (menu items, buttons, option buttons, check boxes and drop-down lists of each
// window), never from a list; it types each value of one table of hostile values into every text
// field and editable combo of each window, presses the window's accept button (which moves the
// focus first, so the field's own check runs) and closes the window again. What it watches:
//  - what a number field kept: the crawl finds the number fields by their keys (a field whose
//    filter drops a letter and takes a digit is one; one that also takes a "." over its selected
//    text, or shows one, is a decimal field, else a whole one) and, once a value has been typed and the field left, holds what the field
//    shows to the table of its kind (tests/support/valores_clase.h): the value typed, written back
//    as a text the field's own check takes, or a refusal (a box, and a number or the old text in
//    the field); a text that is no number gets the box that says so, never a range box it
//    satisfies, and is never taken without a word. It also types ".5" and ",5" over every number
//    field's selected value, which must leave 0.5 (5 in a whole field), the field entered by a
//    mouse click that must select its whole value (as entry by Tab does); and a window that opens
//    with the focus in such a field (its value selected) must keep the selection at the first
//    click into it;
//  - the cells of a grid the operator edits (one whose keys or double click open an edit): each
//    editable cell is a field of its own, typed into as an operator does (the cell selected, an
//    edit opened on it with a double click, the value pasted into the edit box the grid opens, the
//    edit left with Enter; the keys typed over a selected cell open the edit themselves), what the
//    cell kept held to the table of the edit box's kind, and the window's accept button pressed:
//    a number typed is never called no number, a text that is no number gets the box that says so;
//  - list fields: a number field whose Enter (the field's key, or an "Add" button that is the
//    window's default while the field has the focus) adds a number pasted into it to a list of its
//    window (a frequency list, a cut list) has each value entered so too: what the list gained must
//    be the value typed, or nothing after a box; the list is put back after each;
//  - the keys of a window with OK and CANCEL: Enter presses OK, Esc CANCEL (RevisaTeclas);
//  - no box shows a raw run-time error text, nor more than a box may (the judge of a box,
//    tests/support/juicio_caja.h);
//  - no file is made outside the range folder, with a name Windows does not take, beyond the
//    length of a Windows path, or where a typed ".." led;
//  - every file a window saved or changed reads back through the program's reader of its kind
//    with no box;
//  - no instrument of the simulated range refuses a command, no exception escapes a handler, no
//    handler keeps the processor for seconds or stays busy for an hour of virtual time.
// Each finding is one line, "<window>.<control> <value> : <what happened>"; the findings that a
// file of known findings lists are printed and pass, any other fails the run.
//
// The operator's policy is fixed: a box is answered with its default button, and with Yes when it
// asks whether to save; a save dialog chooses C:\CRAWL\CRAWL.<extension>; an open dialog chooses
// the first file its filter shows in its folder or the folders below (none: it is cancelled), and
// exploring, each of the next few as well; exploring, the first dialog of each action, of either
// kind, also fails once ("Device unavailable"), so that the box of every place where the operator
// picks a file is judged; a pop-up menu is dismissed. Every file of the range is
// put back as it was after each value, so that what one value did never reaches the next.
//
// How the crawl follows the program. A window opens modally inside the handler that shows it; the
// crawl replays, from the main window, the path of actions that leads to a window (each step an
// action in the window open at the time), then does its work there: registering a state of a
// window not seen before, with its fields and actions, or typing values into it. A window that a
// value closes (the value was taken) is reached again by its path for the next value. Everything
// is bounded: the depth of a path, the states of one window, the visits of a crawl, the virtual
// time of an action.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"
#include "tests/e2e/runner/foto.h"
#include "tests/support/hostiles.h"

namespace corvane::e2e {

// How a finding names a value of the table of hostile values (tests/support/hostiles.h): its text
// quoted when it is short and printable, else what it is ("<empty>").
std::string NombreValor(const test::ValorHostil& valor);

// Whether a name (one folder level or file name) is one Windows takes: "" when it is, else why
// not. Windows' own rules, written apart from the program's check of a name.
std::string NombreNoWindows(const std::string& nombre);

class Rastreador {
 public:
  struct Opciones {
    int parte = 1, partes = 1;      // this crawl types into its share of the fields (all parts explore)
    std::string conocidos;          // host path of the file of known findings
    // "frmX.cmdY": the crawl explores what this action of the main window opens, and only that
    // (an action the whole crawl leaves out, such as a run, on a range the script prepared for it).
    std::string desde;
  };
  // `falla` ends the run with its reason (it does not return); `salida` prints a line.
  Rastreador(Opciones opciones, std::function<void(const std::string&)> falla,
             std::function<void(const std::string&)> salida);
  ~Rastreador();

  // Crawls from the main window, shown and idle; fails the run on a finding the known list does
  // not hold.
  void Recorre(forms::Form& principal);

  // The host's calls while the crawl runs.
  int Caja(const forms::MessageBoxRequest& caja);
  forms::FileDialogAnswer Dialogo(const forms::FileDialogRequest& dialogo);
  void Modal(forms::Form& ventana);
  // A running handler lets window events through: a window it showed modelessly (the live plot
  // of a run) takes the path's steps and work now, as an operator acts on it while the run goes on.
  void Eventos();

 private:
  // An action: a control of a window, by name and index; an entry to pick in a list; or the
  // accept button pressed once the empty fields are filled in.
  struct Paso {
    std::string ventana, control;
    int indice = -1;
    int entrada = -1;       // a drop-down list: pick this entry
    bool rellena = false;   // fill in what is empty first
    int archivo = 0;        // the file the action's first open dialog picks, among those it shows
    // The action's first file dialog, open or save, fails as a real one can (a drive that is not
    // ready): it raises a run-time error to the program instead of answering.
    bool dialogoFalla = false;
    std::string Texto() const;
  };
  using Camino = std::vector<Paso>;
  struct Trabajo {
    std::string control;
    int indice = -1;
    std::size_t valor = 0;  // in test::ValoresHostiles(); beyond it, the keys typed over a selection
    int fila = -1, columna = -1;  // a cell of a grid: its row and column
  };
  // What a field takes, as its keys show it.
  enum class Clase { Texto, Entero, Decimal };
  struct Visita {
    bool teclea = false;      // false: exploring (register what the path reaches)
    Camino camino;
    std::string ventana;      // teclea: the window typed into
    std::vector<Trabajo> trabajos;
    std::size_t siguiente = 0;
  };
  // What a finding is tied to: the window and control acted on, the value typed.
  struct Contexto {
    std::string ventana, control, valor = "-";
  };
  using Foto = e2e::Foto;

  void HazVisita(Visita& visita);
  void Sigue(forms::Form& ventana);
  void Ejecuta(forms::Form& ventana, const Paso& paso);
  void Rellena(forms::Form& ventana);
  void Trabaja(forms::Form& ventana);
  void Registra(forms::Form& ventana);
  // The keys of a window with an OK and a CANCEL button (caption "&OK" or "&Aceptar", "&CANCEL" or
  // "&Cancelar"): Enter presses its OK (the window's default button) and Esc its CANCEL while that
  // can be pressed (the window's cancel button; a CANCEL put out of use takes Esc with it). A
  // finding for each that does not hold, but where the window's own design gives the key another
  // use (kTeclasPropias).
  void RevisaTeclas(forms::Form& ventana);
  void AgregaCampos(forms::Form& ventana, Visita& tecleo);
  bool DeEstaParte(const std::string& campo) const;
  void Teclea(forms::Form& ventana);
  // The kind of a field, by the keys its filter takes (nothing else of the window changes).
  Clase Clasifica(forms::Control& campo);
  // A window that opens with the focus in a field that selected its whole text (a number field):
  // the first click into it must keep that selection, as a click from outside does.
  void PrimerClic(forms::Form& ventana);
  // Keys typed over the field's whole text selected, then the field left for `fuera`.
  void TecleaSobreSeleccion(forms::Form& ventana, forms::Control& campo, Clase clase, const std::string& teclas,
                            forms::Control& fuera);
  // A value pasted into a field of a window with a list, then Enter: what the lists gained (the
  // entries that stand for a number, when `numero` is given, else all), and the lists put back.
  std::vector<std::string> EntraEnLista(forms::Form& ventana, forms::Control& campo, const std::string& texto);
  // Whether Enter in a number field adds what it holds to a list of its window: a number pasted
  // and entered shows in a list. Found when the window is met; the window is left changed.
  bool DeLista(forms::Form& ventana, forms::Control& campo);
  // What a number field shows once left after `tecleado` was pasted into it, and the boxes its
  // check showed: a finding for each way it went wrong.
  void CompruebaValor(Clase clase, const std::string& tecleado, const std::string& original, const std::string& queda,
                      const std::vector<forms::MessageBoxRequest>& cajas);
  // The name of a field as findings give it: "<control>" or, for a cell, "<grid>(<row>,<col>)".
  static std::string NombreCampo(const forms::Control& campo, const Trabajo& t);
  // The cells of a grid that an operator edits (none when its keys and double click open no edit).
  static std::vector<std::pair<int, int>> Celdas(const forms::Control& campo);
  // Opens an edit on a cell as an operator does (the cell clicked, then double-clicked): the edit
  // box the grid gave the focus, or nullptr when it opened none.
  forms::Control* AbreCelda(forms::Form& ventana, forms::FlexGrid& rejilla, int fila, int columna);
  // A text pasted into the edit of a cell, which Enter then leaves: false when no edit opened.
  bool PegaEnCelda(forms::Form& ventana, forms::FlexGrid& rejilla, int fila, int columna, const std::string& texto);
  // The kind of a cell: that of the edit box its grid opens on it (the cell is left as it was).
  Clase ClasificaCelda(forms::Form& ventana, forms::FlexGrid& rejilla, int fila, int columna);
  // One value of the table into a cell, or keys typed over it selected; then the accept button.
  void TecleaCelda(forms::Form& ventana, forms::FlexGrid& rejilla, const Trabajo& t, Clase clase,
                   const std::string& tecleado, bool sobreSeleccion, forms::CommandButton* aceptar);
  void Cierra(forms::Form& ventana);
  // A window other than the main one, loaded, shown and not modal: the first such, or the one of
  // that name.
  forms::Form* SinModal(const std::string& nombre = "") const;
  // At the top between visits: every window but the main one closed, unloaded and freed.
  void CierraSobrantes();

  // The window's fields and actions as the forms layer holds them now.
  std::vector<forms::Control*> Campos(forms::Form& ventana) const;
  std::vector<Paso> Acciones(forms::Form& ventana, bool principal) const;
  forms::CommandButton* Aceptar(forms::Form& ventana) const;
  static void Ficheros(const std::string& carpeta, const std::vector<std::string>& patrones, int nivel,
                       std::vector<std::string>& encontrados);
  std::string Forma(forms::Form& ventana) const;
  static bool Abierta(const forms::Form& ventana);

  // Files: the range as it was when the crawl began, and what changed since.
  Foto Fotografia(bool contenido) const;
  void RevisaFicheros();
  void Vigila();
  bool HayCambios();
  void LeeDeVuelta(const std::string& ruta);
  void Restaura(const Foto& ahora);

  void Anota(const std::string& que);
  void Anota(const Contexto& donde, const std::string& que);
  void RevisaInstrumentos();
  // Runs an action of the operator: false when the window refused it or a fault came out of it
  // (a finding).
  template <class F>
  bool Protegido(F&& accion);

  class Vigia {
   public:
    explicit Vigia(Rastreador& r);
    ~Vigia();
    void Arma();
    void Desarma();

   private:
    Rastreador& r_;
    Vigia* exterior_;
    std::uint64_t tarea_ = 0;
  };
  Vigia* vigia_ = nullptr;

  Opciones opciones_;
  std::function<void(const std::string&)> falla_, salida_;
  forms::Form* principal_ = nullptr;
  std::deque<Visita> cola_;
  Visita* visita_ = nullptr;
  std::size_t pos_ = 0;
  bool trabajado_ = false;  // the path's window has had its work
  bool perdido_ = false;    // the path no longer leads where it led
  bool leyendo_ = false;    // a saved file is being read back
  bool enPaso_ = false;     // a step of the path is being taken (its dialogs pick its file)
  bool enEventos_ = false;  // a modeless window is being acted on inside a handler's events
  int archivo_ = 0;
  int dialogosPaso_ = 0;
  bool dialogoPaso_ = false;  // the step has shown a file dialog of either kind
  bool fallaDialogo_ = false; // the step's first file dialog fails (Paso::dialogoFalla)
  std::string leido_;
  Contexto contexto_;
  std::set<std::string> formas_;
  std::map<std::string, int> estados_;
  std::set<std::string> camposHechos_;
  std::map<std::string, Clase> clases_;                 // by "<window>.<field>"
  std::set<std::string> deLista_;                       // "<window>.<field>" that feed a list
  std::set<std::string> primerosClics_;                 // "<window>.<field>" a window opened with the focus in
  std::vector<forms::MessageBoxRequest> cajasValor_;   // the boxes since the last value was typed
  std::set<std::string> accionesHechas_;
  std::map<std::string, std::string> hallazgos_;  // by line: sorted, without repeats
  std::set<std::string> sinLector_;
  // The extension of the kind the last save dialog offered first (".LIM"): it was answered with a
  // name typed without one, and the file it led to must have it.
  std::string extensionGuardado_;
  long guardados_ = 0;
  std::set<std::string> lentos_;  // "<window>.<control> <value>" known to keep the processor
  Foto inicial_;
  std::filesystem::path raiz_;
  std::set<std::string> vecinos_;  // what the folder above the range held
  int avisos_ = -1;                 // inotify: changes in the range's folders
  // Counts for the summary line.
  long camposParte_ = 0;
  long visitas_ = 0, tecleados_ = 0, acciones_ = 0, cajas_ = 0, dialogos_ = 0, dialogosFallidos_ = 0, omitidos_ = 0;
  long camposNumero_ = 0, comprobados_ = 0, sobreSeleccion_ = 0, entradasLista_ = 0, celdas_ = 0, clics_ = 0, primerClic_ = 0;
  bool cotaAlcanzada_ = false;
};

}  // namespace corvane::e2e
