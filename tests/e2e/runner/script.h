#pragma once
// An operator script as corvane-script reads it: one action a line, "#" starts a comment. Reading
// checks every line's form (verbs, targets, conditions, numbers) before anything runs, so a typo
// is reported with its line number and costs no run. Whether the windows and controls a line
// names exist is only known while the program runs.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/msgbox.h"

namespace corvane::e2e {

// One word of a line. A quoted word keeps its blanks; {Enter}-style names in it become their
// characters. Backslashes are plain characters everywhere, as Windows paths need them.
struct Word {
  std::string text;
  bool quoted = false;
};

// A window, or a control of a window: "frmPrincipal", "frmPrincipal.cmdExeAdq",
// "frmLimites.txtVelMax(2)".
struct Target {
  std::string form;
  std::string control;  // empty: the window itself
  int index = -1;       // -1: not an element of a control array
  std::string Text() const;
};

// What a wait or an assertion looks at.
struct Condition {
  enum class Subject { Busy, Form, Control, File, Folder, Transcript, Can };
  Subject subject = Subject::Busy;
  bool negated = false;
  Target target;         // Form, Control
  std::string state;     // loaded unloaded visible modal; enabled disabled visible hidden focused checked
                         // unchecked; exists missing size line same near xml; has
  std::string property;  // Control: text caption value listindex listcount items path pattern tooltip
  std::string compare;   // "=" or "contains"
  std::string path;      // File, Folder
  std::string other;     // File same: the other file; Folder: the pattern
  std::string text;      // what is compared with
  long number = 0;       // File size, File line, File same (a line left out, 0 none); Can: the drive (node 1 to 6)
  // File antenna: where the samples of a binary were measured. Records along the outer axis,
  // samples along the inner one, functions by their polarisation angle: POL itself, or its angle
  // from the step's when POL is an axis of the grid. Every other axis at its fixed value, or at 0.
  struct Grid {
    double gigahertz = 0;
    std::array<std::string, 2> axes;             // outer, inner: AZIM ROLL ELEV POL EJEX EJEY
    std::array<std::array<double, 3>, 2> ranges{};  // first value, last value, step
    std::vector<double> polarisation;             // POL of each function (from the grid's POL)
    std::vector<std::pair<std::string, double>> fixed;  // "at": an axis outside the grid and its value
  } grid;
  double tolerance = 0;  // File near: how far each number may be from the other file's
  std::string source;    // as written, for messages
};

enum class Verb {
  Start, Crash, Range, Fault, Clock,                    // the program, the simulated range, the clock
  Mkdir, Copy, Write, Replace, Delete,                  // files the run starts from
  Box, Dialog, Popup,                                   // answers queued ahead
  Click, DblClick, RightClick, Focus, Menu, Type, Key,  // the operator's hands
  Set, Select, Drive, Folder, Cell, Close,
  WaitIdle, WaitTime, WaitUntil,                        // handing control to the program
  Assert,
  Crawl,                                                // the window crawler (crawler.h)
  EachWrite                                             // a run replayed with the disc full at each write
};

struct Step {
  int line = 0;
  std::string source;  // the line without its comment, as written (Windows-1252)
  Verb verb = Verb::Start;
  Target target;
  std::vector<Word> words;  // the verb's other words, as the verb reads them
  Condition condition;      // WaitUntil, Assert
  double seconds = 0;       // WaitTime: how long; WaitIdle, WaitUntil: the limit
  bool ends = false;        // EachWrite: the line that ends the run replayed
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

// Default limit of a wait, in virtual seconds.
inline constexpr double kDefaultWaitLimit = 3600;

// Reads a script (UTF-8 or Windows-1252 text); the steps come out in Windows-1252, as the program
// holds its texts. ${name} in a word is replaced by the variable's value. Every faulty line adds
// an error; the steps are only good when there is none.
std::vector<Step> ReadScript(std::string_view text, const std::map<std::string, std::string>& variables,
                             std::vector<ScriptError>& errors);

// Message box answers as scripts name them ("OK", "Yes", ..., case ignored); 0 for "default"
// (the box's default button), -1 for a name that is none.
int BoxAnswer(const std::string& name);
std::string BoxAnswerName(int answer);
// The buttons of a box's button set, left to right (none for a set that is none), and the one
// its default-button style names.
std::vector<int> BoxButtons(int set);
int DefaultBoxButton(const forms::MessageBoxRequest& box);

// Texts as the transcript shows them: line breaks and tabs by their script names, so that a line
// of the transcript can be copied into a box line or an assertion.
std::string Shown(std::string_view s);

// A key that is not a character, as "key" lines name it ("F1", "Ctrl+S", "Delete", "Left"):
// the key code and the shift state, or a negative code for a name that is none.
std::pair<int, int> KeyByName(const std::string& name);

}  // namespace corvane::e2e
