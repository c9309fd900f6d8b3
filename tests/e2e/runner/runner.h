#pragma once
// Plays an operator script on the headless host, the virtual clock and the simulated range, and
// writes the run's transcript on standard output.
//
// How the script and the program take turns. corvane is single-threaded: a run executes inside
// the click handler that started it, and a modal window runs its loop inside the handler that
// showed it. The script therefore runs wherever the program gives the operator a chance, from
// one shared position in the script:
//  - at the top, between handlers (the main window's own loop);
//  - inside a modal loop: when a window opens modally, the next lines act on it, until it closes;
//    then the handler that opened it goes on;
//  - inside DoEvents: whenever a running handler lets window events through, the next lines run
//    there, until a wait line hands control back to the program.
// Lines run as soon as the program gives the chance, so a line after a click that starts a run
// acts during the run. Wait lines hand control back to the program: "wait idle" until every
// handler has returned to the loop the script is acting in (the main window's or a modal
// window's), "wait <N> s" until that much virtual time has passed, "wait until <condition>" until
// the condition holds, checked at each DoEvents. Every wait is bounded in virtual time.
//
// A handler that lets window events through again and again at one virtual moment is working
// (decoding the samples of a long run, say) as long as something shows it: a handler returns,
// the script acts, a file changes, a frame goes on the CAN bus (every GPIB call takes bus time, so
// GPIB traffic moves the virtual clock, which ends the moment; the waits bound virtual time). It
// hangs when none of these comes for a million rounds of window events and kHangSeconds of real
// time, both: then the run fails.
//
// A "crash" line ends corvane as a kill -9 or a power cut would: the process is replaced at once
// by a new runner (no destructor runs, nothing corvane has not closed itself is flushed), which
// plays the same script on the same range folder from the line after the crash, with a fresh
// simulated range: the instruments the "range" lines before the crash gave it, its drives at rest
// as after a power cycle, no fault. corvane is not running then; a "start" line starts it again.
// "crash writing <path>" hands control to corvane as a wait does, and crashes at the moment corvane
// begins to write that file, before a byte of it is written (a power cut between two files a run
// writes); the runner that starts again goes on after that line as well.
//
// A failure (an unexpected box, a line the windows refuse, an assertion that does not hold, a
// wait that runs out) ends the run at once with "FAIL line <n>: <reason>" and exit status 1:
// nothing of the program's handlers runs on after it.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/headless/headless.h"
#include "tests/e2e/runner/crawler.h"
#include "tests/e2e/runner/foto.h"
#include "tests/e2e/runner/script.h"

namespace corvane::e2e {

// How long, in real time and in rounds of window events, a handler may go on at one virtual
// moment without a sign of work before the run is declared hung. The sanitizer build runs
// unoptimised and instrumented, some ten times slower: saving the pair of the template's spherical
// acquisition there took longer than 20 s on a loaded machine, so it is given 120 s.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kHangSeconds = 120;
#else
inline constexpr double kHangSeconds = 20;
#endif
inline constexpr long kHangRounds = 1000000;
// A quiet spell's real time is read once in this many rounds, not at each: a round of a busy
// loop costs little more than reading the clock did.
inline constexpr long kHangClockRounds = 1024;
// The real time of the bound, kHangSeconds unless CORVANE_HANG_SECONDS gives a positive number of
// seconds: the runner's own test of a handler that truly spins sets a short bound, so that it burns
// no core for two minutes to show what a bound of two seconds shows.
double HangSeconds();

// How a runner starts again after a "crash" line: its own command line (absolute paths), and in the
// runner started so, the line of the crash, which it goes on after (0 in a first run).
struct Relaunch {
  std::vector<std::string> arguments;
  int after = 0;
};

class Recorder;

// An action the windows offer while a run goes on, as the crawl during a run plays it
// (durante_corrida.cpp): a control pressed or chosen, a list double-clicked, an item of the pop-up
// menu a right click on a control shows, an entry of a drop-down list, a folder opened in a folder
// list, a drive chosen in a drive list, a window's close box.
struct AccionCorrida {
  enum class Como { Pulsa, Elige, DobleClic, Emergente, Entrada, Carpeta, Unidad, CajaCierre };
  std::string ventana, control;
  int indice = -1;
  Como como = Como::Pulsa;
  std::string elemento;  // Emergente: the item of the pop-up menu; Unidad: the drive
  int entrada = -1;      // Entrada: the entry of a drop-down list; Carpeta: of the folder list
  std::string Texto() const;
  bool operator==(const AccionCorrida&) const = default;
};

class Runner : public forms::HeadlessHost, public forms::Observer {
 public:
  // With a recorder, the run is recorded (recorder.h) as it is played.
  explicit Runner(std::vector<Step> steps, Relaunch relaunch = {}, Recorder* recorder = nullptr);
  ~Runner() override;

  // Plays the whole script; answers the exit status (0: it ran to its end and every assertion
  // held). Failures do not come back: they end the process with status 1.
  int Run();

  // Host
  int MessageBox(const forms::MessageBoxRequest& request) override;
  void RunModal(forms::Form& form) override;
  void DoEvents() override;
  // The host's quiet, and inside a handler until a script line can run, a wait can run out or
  // the crawler acts.
  double QuietUntil() override;
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& request) override;
  void ShowHelp(const std::string& helpFile, int command) override;
  void OpenViewer(const std::string& commandLine) override;
  void OpenPicture(const std::string& winPath) override;
  void PopupMenu(forms::Form& form, forms::Menu& menu, float x, float y) override;
  void EndProgram() override;

  // Observer
  void FormLoaded(forms::Form& form) override;
  void FormShown(forms::Form& form, bool modal) override;
  void FormHidden(forms::Form& form) override;
  void FormUnloaded(forms::Form& form) override;
  void FormChanged(forms::Form& form, forms::Prop what) override;
  void ModalLoopStarted(forms::Form& form) override;
  void ModalLoopEnded(forms::Form& form) override;

 private:
  // Where the script is running: the top, a modal loop, or a DoEvents inside a handler.
  enum class Frame { Top, Modal, Pump };
  struct Wait {
    enum Kind { None, Idle, Time, Until, Writing } kind = None;
    const Step* step = nullptr;
    double until = 0;     // Time
    double deadline = 0;  // virtual time by which it must be over
  };
  struct Verdict {
    bool holds = false;
    std::string state;  // what was seen, for messages
  };
  struct QueuedBox {
    int line;
    int answer;  // 0: the box's default button
    std::optional<std::string> title, text;
  };

  struct FrameScope;
  // Runs lines from the shared position until the frame must give control back (RunLines in a
  // frame of its own, Continue in the frame already on the stack).
  void RunLines(Frame frame, forms::Form* modal);
  void Continue(Frame frame, forms::Form* modal);
  // Lets the program's timers and instruments run, in a loop that waits for the operator, until
  // the pending wait is over (true) or the modal window has closed (false).
  bool Pump(Frame frame, forms::Form* modal);
  bool WaitOver(Frame frame);
  void CheckDeadline();
  void Execute(const Step& step, Frame frame);
  void Act(const Step& step);
  void Prepare(const Step& step);
  Verdict Evaluate(const Condition& condition);
  Verdict EvaluateControl(const Condition& condition);
  // can <drive> position = <control>: the control shows where the simulated drive stands.
  Verdict EvaluateDrivePosition(const Condition& condition);
  Verdict EvaluateFile(const Condition& condition);
  static Verdict CompareWithAntenna(const std::string& path, const std::string& bytes, const Condition::Grid& grid);
  static Verdict NumbersNear(const std::string& path, const std::string& content, const std::string& otherPath,
                             const std::string& other, double tolerance);

  forms::Form& FindForm(const std::string& name);
  forms::Form* LoadedForm(const std::string& name);
  forms::Control& FindControl(const Target& target);
  void RequireProgram();

  // The transcript: events, and the script's lines as they run, indented by nesting.
  void Event(const std::string& line);
  void Echo(const Step& step);
  [[noreturn]] void Fail(const std::string& reason);
  [[noreturn]] void FailAt(int line, const std::string& reason);
  std::string Indent() const;
  void CheckLeftovers();
  // "crash": the process replaced by a runner that goes on after the line; and that runner's start.
  [[noreturn]] void Crash(const Step& step);
  void GoOnAfterCrash();
  // "crash writing <path>": told of every file corvane begins to write; ends it at the one named.
  void Writing(const std::string& winPath);
  // Fails the run when an instrument of the simulated range refused a command, naming it, or a
  // limited axis tripped its limit switch.
  void CheckRefusals();
  // "crawl": the window crawler answers the boxes, dialogs and modal windows while it runs.
  void Crawl(const Step& step);

  // "disc-full each write" ... "disc-full each write end" (each_write.cpp): the lines between are
  // played once as written, the reference, and then once for each file corvane began to write in
  // them, from the same moment and the same files on disc, with the disc of that file's folder
  // full just as that write begins. Each such replay goes on until corvane waits for the operator
  // again, and is judged: one box that names the full disc, with its icon; no program started
  // and no file begun after the write that failed; every file whole (as it was before the run, or
  // as the reference wrote it), nothing removed that the reference keeps, nothing left behind that
  // it does not.
  //
  // Both lines stand where corvane waits for the operator (the main window or a modal window). The
  // runner that meets the first line forks: the child plays the reference and goes on with the
  // script afterwards; the runner itself stays at the first line, whose moment each replay is
  // forked from, judges the replays, and ends with the child.
  struct EachWrite {
    enum class Role { None, Reference, Replay } role = Role::None;
    bool preparing = false;  // a set-up line writes: none of corvane's writes
    // Reference: the writes in their order (Windows paths as corvane named them), and every
    // content each file written had at some moment of the run (size and hash by host path).
    std::vector<std::string> writes;
    std::map<std::string, std::set<std::pair<std::uintmax_t, std::size_t>>> versions;
    int report = -1;  // to the runner that judges
    int go = -1;      // from it: the reference may go on
    // Replay: the write whose folder fills up (1 the first), how many have begun, and what came
    // after it.
    std::size_t fillAt = 0, begun = 0;
    bool filled = false;
    std::string fillPath;
    double filledAt = 0;  // virtual time
    std::uintmax_t refusals = 0;  // the platform's count when the disc filled up
    std::size_t failed = 0;       // the write that met the full disc (0: none yet)
    std::string failedPath, lastPath;
    std::vector<std::array<std::string, 3>> boxes;  // after the disc filled up: title, icon, text
    std::vector<std::string> findings;  // what went wrong after the write that failed
    int verdict = -1;  // to the runner that judges
  };
  bool Replaying() const { return each_.role == EachWrite::Role::Replay; }
  bool ReplayFilled() const { return Replaying() && each_.filled; }
  void BeginEachWrite(const Step& step);
  void EndEachWrite(const Step& step);
  void EachWriteBegins(const std::string& winPath);
  void NoteVersions();
  // Whether the write that met the full disc is known by now (the platform counts the refusals).
  void CheckFailedWrite();
  [[noreturn]] void ReplayOver(const std::string& failure = "");
  EachWrite each_;

  // "crawl <file of known findings> during <frmX.cmdY> when <condition>" (durante_corrida.cpp):
  // the action starts a run, and at the first moment of it when the condition holds, every action
  // the windows offer then (found in the forms layer: buttons, menu items, the items of the pop-up
  // menus a right click shows, what a window's lists, check boxes, option buttons and close box
  // take) is played, one per run, and what each did is judged: nothing may hold the run (a window
  // opened modally, a box, a file dialog), start a program, write a file or talk to an instrument
  // of its own, nor change what the run does (its instrument commands, programs, boxes, files and
  // what the main window shows at its end, against the run left alone, which is played twice to be
  // sure it goes one way); an item or button offered then must not do nothing where, with no run
  // going on, it does something. The actions that stop the run (STOP, EXIT) are left out.
  //
  // The runner that meets the line stays at it: each play is forked from it, the run left alone
  // twice, then for each action a play of it with no run going on and one during the run, each
  // from the same files on disc, and each reports what it did through a pipe.
  struct Corrida {
    // The run left alone; the run with one action played at its moment; the action alone, with no
    // run going on.
    enum class Papel { Ninguno, Sola, Durante, Sin } papel = Papel::Ninguno;
    const Step* paso = nullptr;
    std::vector<AccionCorrida> acciones;  // offered at the moment (a play: as the run left alone found them)
    std::size_t juega = 0;                // Durante, Sin: the action played (from 1)
    bool llegada = false;                 // the moment has come
    bool enAccion = false;                // the action is being played
    bool jugada = false;                  // it could be played
    bool hecha = false;                   // it has been played and has returned
    bool sondeo = false;                  // a right click that only looks at the pop-up menu it shows
    std::vector<std::string> emergente;   // the items it showed, usable
    std::string elige;                    // the item the pop-up menu of the action is answered with
    double inicio = 0, inicioAccion = 0, duracion = 0;
    // CAN frames sent, and each instrument's GPIB messages: when the run began, when the action
    // began and when it ended.
    std::size_t can = 0, canAccion = 0, canFin = 0;
    std::map<const void*, std::array<std::size_t, 3>> gpib;
    std::vector<std::string> lineas;      // what the run did, in order
    std::vector<std::string> deLaAccion;  // what the action did while it was played
    std::vector<std::string> hallazgos;   // what went wrong in the play itself
    const Foto* antes = nullptr;          // the files as every play began
    int informe = -1;
  };
  bool EnCorrida() const { return corrida_.papel != Corrida::Papel::Ninguno; }
  void CrawlDuring(const Step& step);
  // A play, in the runner forked for it: the run (with the action at the moment), or the action
  // alone; then its report, and the end of the process.
  [[noreturn]] void JuegaCorrida(forms::Form& principal, forms::Control& inicio);
  [[noreturn]] void TerminaCorrida(forms::Form& principal);
  void EventosCorrida();
  void ModalCorrida(forms::Form& form);
  // The actions the windows offer now. Each list a right or double click acts on has its first
  // entry picked first, as the operator picks a file before opening it, and a right click on a
  // control shows its pop-up menu, whose usable items are noted and the menu dismissed.
  std::vector<AccionCorrida> AccionesOfrecidas(forms::Form& principal);
  // Plays an action on the windows as they are now: false when it is not offered now.
  bool JuegaAccion(const AccionCorrida& accion);
  void JuegaAccionDeLaCorrida(const AccionCorrida& accion);
  void NotaCorrida(const std::string& linea);
  Corrida corrida_;

  std::vector<Step> steps_;
  Relaunch relaunch_;
  Recorder* recorder_;
  std::size_t next_ = 0;
  const Step* current_ = nullptr;  // the innermost line that is running
  const Step* lastStarted_ = nullptr;
  std::vector<Frame> frames_;
  Wait wait_;
  bool started_ = false;
  bool ended_ = false;
  std::deque<QueuedBox> boxes_;
  std::deque<int> dialogLines_;
  std::deque<std::pair<int, std::string>> popups_;
  std::vector<std::string> events_;
  std::map<const forms::Form*, std::string> captions_;
  double startTime_;

  // Telling a hang from work (see the head of this file).
  struct Work {
    double virtualTime = -1;
    int depth = 0;             // handlers running
    std::size_t lines = 0;     // script lines run
    std::size_t canFrames = 0;  // frames written to the CAN bus
    bool operator==(const Work&) const = default;
  };
  Work SignsOfWork() const;
  // A fingerprint of every file of the mapped drives (names, sizes, modification times).
  std::size_t FilesFingerprint() const;
  void CheckHang();
  Work work_;
  long quietRounds_ = 0;
  // The first reading of the real clock in the quiet spell.
  std::optional<std::chrono::steady_clock::time_point> quietSince_;
  std::size_t files_ = 0;
  std::unique_ptr<Rastreador> crawler_;
  // "clock stop": corvane's clock from then on, one that no wait moves.
  std::unique_ptr<corvane::Clock> stoppedClock_;
};

}  // namespace corvane::e2e
