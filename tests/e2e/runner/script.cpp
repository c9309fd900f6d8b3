/*
 * Turns the text of an end-to-end test script into a list of steps for the runner, and provides
 * helpers for message boxes, keys and readable text. ReadScript converts each line from UTF-8 to
 * CP1252 and splits it into words, bare or quoted, expanding ${name} variables and brace-named
 * characters. It then hands the words to ParseLine, which picks the action from kVerbs and checks
 * its arguments, parsing targets, wait limits and conditions on the way. A problem on a line is
 * thrown as Bad and caught per line, so one bad line adds a ScriptError and parsing goes on. A
 * final pass checks that disc-full runs open and close in pairs and hold no forbidden actions.
 */
#include "tests/e2e/runner/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/forms/forms.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"

namespace corvane::e2e {
namespace {

// A faulty line: the reason travels up to ReadScript, which adds the line number.
struct Bad {
  std::string reason;
};

// True for a letter followed by letters, digits or underscores, as in frmMain or cmd_Go2; false
// for an empty string or a leading digit or underscore.
bool IsIdentifier(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Characters named in braces inside quoted texts; "{{" is a brace itself.
const std::pair<const char*, const char*> kNamedCharacters[] = {
    {"Enter", "\r"}, {"Cr", "\r"},        {"Lf", "\n"},     {"CrLf", "\r\n"},
    {"Tab", "\t"},   {"Esc", "\x1b"},     {"Backspace", "\b"}, {"Quote", "\""}};

// Replaces each {Name} in a quoted text by its characters: "a{Tab}b" becomes a, a tab character,
// b. A closing brace on its own is copied as it stands.
std::string NamedCharacters(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] != '{') {
      out += quoted[i];
      continue;
    }
    // "{{" yields one brace and skips the second, so "{{Tab}" stays the literal text {Tab}.
    if (i + 1 < quoted.size() && quoted[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    std::size_t close = quoted.find('}', i);
    // With no closing brace the name is empty and matches no entry, so the error quotes only the
    // lone "{".
    std::string name = close == std::string::npos ? "" : quoted.substr(i + 1, close - i - 1);
    const char* value = nullptr;
    for (const auto& [n, v] : kNamedCharacters)
      if (name == n) value = v;
    if (value == nullptr) {
      std::string known;
      for (const auto& [n, v] : kNamedCharacters) known += (known.empty() ? "{" : ", {") + std::string(n) + "}";
      throw Bad{"unknown name in braces \"" + quoted.substr(i, close == std::string::npos ? 1 : close - i + 1) +
                "\" (known: " + known + "; {{ is a brace)"};
    }
    out += value;
    // Jumps to the closing brace; the loop's ++i then moves to the character after it.
    i = close;
  }
  return out;
}

// Replaces each ${name} in a word by its value: with dir set to out, "${dir}/log.txt" becomes
// "out/log.txt". A "$" not followed by "{" is kept, and an inserted value is not expanded again.
std::string Expand(const std::string& word, const std::map<std::string, std::string>& variables) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word.compare(i, 2, "${") != 0) {
      out += word[i];
      continue;
    }
    std::size_t close = word.find('}', i);
    if (close == std::string::npos) throw Bad{"a ${...} is not closed"};
    std::string name = word.substr(i + 2, close - i - 2);
    auto it = variables.find(name);
    if (it == variables.end()) {
      std::string known;
      for (const auto& [n, v] : variables) known += (known.empty() ? "${" : ", ${") + n + "}";
      // The error lists every known name so a misspelt variable can be spotted; with no variables
      // the list is empty.
      throw Bad{"no variable ${" + name + "} (known: " + known + ")"};
    }
    out += it->second;
    i = close;
  }
  return out;
}

// Words of a line up to its comment.
std::vector<Word> SplitWords(std::string_view line, const std::map<std::string, std::string>& variables) {
  // Blanks are space, tab and carriage return. A "#" starts the comment only where a word would
  // begin, so a "#" inside a bare word stays part of it.
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) throw Bad{"a quoted text is not closed (a quote inside a text is {Quote})"};
      std::string raw(line.substr(i + 1, close - i - 1));
      // Variables are expanded before named characters, so a value holding a brace name such as
      // {Tab} becomes that character too, and a ${...} is always read as a variable. The quoted
      // flag lets callers tell a text such as "not" or "at" from the keyword.
      words.push_back(Word{NamedCharacters(Expand(raw, variables)), true});
      i = close + 1;
      // A closing quote followed directly by more characters is refused rather than read as two
      // words; a closing quote at the end of the line is accepted.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw Bad{"a closing quote must be followed by a blank"};
      continue;
    }
    std::size_t end = line.find_first_of(" \t\r", i);
    if (end == std::string_view::npos) end = line.size();
    // A bare word runs to the next blank and keeps any quote or "#" inside it; only variables are
    // expanded, so {Tab} stays literal here.
    words.push_back(Word{Expand(std::string(line.substr(i, end - i)), variables), false});
    i = end;
  }
  return words;
}

// The comment-free part of a line, for messages and the transcript.
std::string WithoutComment(std::string_view line) {
  // A quote toggles the quoted state, so a "#" inside a text is kept. Outside a text, "#" starts
  // the comment only at the line start or after a space or tab. Tabs become spaces and the result
  // is trimmed, so the step's source reads as one plain line.
  bool quoted = false;
  std::size_t end = line.size();
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      end = i;
      break;
    }
  }
  return text::Trim(text::Replace(line.substr(0, end), "\t", " "));
}

// Accepts only a whole string made of an optional minus sign and digits within the range of long.
// "12" gives 12, while "12s", "+3", " 3", an empty string or an overflowing value give nothing.
std::optional<long> Integer(const std::string& s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Parses the whole string as a double in the same way and refuses negative values; "0" and "2.5"
// pass.
std::optional<double> Seconds(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

// Reads frmName, frmName.ctlName or frmName.ctlName(n): "frmMain.optAxis(2)" gives form frmMain,
// control optAxis and index 2. With control set, a bare window name is refused. Without it both
// shapes pass, and callers that want a window alone check control themselves.
Target ParseTarget(const Word& w, bool control) {
  if (w.quoted) throw Bad{"a window or control is named without quotes: " + w.text};
  Target t;
  std::string s = w.text;
  std::size_t dot = s.find('.');
  // substr with npos takes the whole word when there is no dot.
  t.form = s.substr(0, dot);
  if (!IsIdentifier(t.form)) throw Bad{"\"" + s + "\" does not name a window (frmName)"};
  if (dot == std::string::npos) {
    if (control) throw Bad{"\"" + s + "\" names a window, not a control: write " + s + ".<control>"};
    return t;
  }
  std::string rest = s.substr(dot + 1);
  std::size_t paren = rest.find('(');
  t.control = rest.substr(0, paren);
  if (!IsIdentifier(t.control)) throw Bad{"\"" + s + "\" does not name a control (frmName.ctlName or frmName.ctlName(index))"};
  if (paren != std::string::npos) {
    // The index must close the word, so "cmd(2)x" fails here. The characters between the
    // parentheses go through Integer, so "cmd()" and "cmd(-1)" fail below.
    if (rest.back() != ')') throw Bad{"\"" + s + "\": the index of a control array is written (n)"};
    auto index = Integer(rest.substr(paren + 1, rest.size() - paren - 2));
    if (!index || *index < 0) throw Bad{"\"" + s + "\": the index of a control array is a whole number from 0"};
    t.index = static_cast<int>(*index);
  }
  return t;
}

// Both bounds are inclusive; the usage text becomes the error message.
void Count(const std::vector<Word>& w, std::size_t min, std::size_t max, const char* usage) {
  if (w.size() < min || w.size() > max) throw Bad{std::string("expected: ") + usage};
}

// "... within <N> s" at the end of a wait: the limit, taken off the words.
double Limit(std::vector<Word>& w) {
  // Only the last three words are examined. For "busy within 2.5 s" the limit is 2.5 and the words
  // shrink to busy. A zero, negative or non-numeric value, or a unit other than s, is an error.
  // Without within, the default limit is returned and the words are left untouched.
  if (w.size() >= 3 && !w[w.size() - 3].quoted && w[w.size() - 3].text == "within") {
    auto seconds = Seconds(w[w.size() - 2].text);
    if (!seconds || w.back().text != "s" || *seconds <= 0) throw Bad{"expected: within <seconds> s"};
    w.resize(w.size() - 3);
    return *seconds;
  }
  return kDefaultWaitLimit;
}

bool OneOf(const std::string& s, std::initializer_list<const char*> options) {
  for (const char* o : options)
    if (s == o) return true;
  return false;
}

// Unlike Seconds, this accepts negative numbers but requires them unquoted and finite, so quoted
// digits are refused.
std::optional<double> Number(const Word& w) {
  double v = 0;
  const std::string& s = w.text;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (w.quoted || s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "file <path> antenna <GHz> GHz <axis> <first> <last> <step> <axis> <first> <last> <step> POL
// <degrees> [<degrees>] [at <axis> <value> ...]"
Condition::Grid ParseGrid(const std::vector<Word>& w) {
  // Word positions are fixed: 0 file, 1 path, 2 antenna, 3 frequency, 4 GHz, 5 to 8 the outer axis
  // with first, last and step, 9 to 12 the inner axis likewise, 13 POL, then the angles. "file
  // out.bin antenna 12.5 GHz AZIM -10 10 0.5 ELEV 0 5 1 POL 0" is the shortest form at 15 words;
  // adding "90 at ROLL 3" gives a second angle and fixes ROLL at 3.
  const char* usage =
      "expected: file <path> antenna <frequency> GHz <outer axis> <first> <last> <step> <inner axis> <first> <last> "
      "<step> POL <degrees of function 1> [<degrees of function 2>] [at <axis> <value> ...]";
  if (w.size() < 15) throw Bad{usage};
  Condition::Grid g;
  auto frequency = Number(w[3]);
  if (!frequency || *frequency <= 0 || w[4].text != "GHz") throw Bad{usage};
  g.gigahertz = *frequency;
  auto axisName = [](const Word& axis) {
    if (axis.quoted || !OneOf(axis.text, {"AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"}))
      throw Bad{"\"" + axis.text + "\" is no axis (AZIM ROLL ELEV POL EJEX EJEY)"};
    return axis.text;
  };
  for (std::size_t a = 0; a < 2; ++a) {
    g.axes[a] = axisName(w[5 + 4 * a]);
    for (std::size_t k = 0; k < 3; ++k) {
      auto v = Number(w[6 + 4 * a + k]);
      if (!v) throw Bad{usage};
      g.ranges[a][k] = *v;
    }
    const auto& [first, last, step] = g.ranges[a];
    // A first value equal to the last passes and gives a single value; a step of 0 or below, or a
    // last value below the first, is refused.
    if (step <= 0 || last < first) throw Bad{"the values of " + g.axes[a] + " go up from the first to the last by a step above 0"};
  }
  if (g.axes[0] == g.axes[1]) throw Bad{"two different axes"};
  if (w[13].text != "POL" || w[13].quoted) throw Bad{usage};
  std::size_t k = 14;
  // Angles are read until an unquoted "at" or the end of the words; a quoted "at" is no keyword
  // and fails as a number.
  for (; k < w.size() && !(w[k].text == "at" && !w[k].quoted); ++k) {
    auto v = Number(w[k]);
    if (!v) throw Bad{usage};
    g.polarisation.push_back(*v);
  }
  if (g.polarisation.empty() || g.polarisation.size() > 2) throw Bad{usage};
  // "at": where the axes the grid does not name stand (each at 0 unless named here).
  if (k < w.size()) {
    ++k;
    // After "at" the words must come in axis-value pairs, at least one pair: "at ROLL" alone and
    // "at ROLL 3 ELEV" are refused.
    if (k == w.size() || (w.size() - k) % 2 != 0) throw Bad{"expected: at <axis> <value> [<axis> <value> ...]"};
    for (; k < w.size(); k += 2) {
      const std::string axis = axisName(w[k]);
      if (axis == "POL") throw Bad{"POL stands where the angles after POL put it, not \"at\" a value"};
      if (axis == g.axes[0] || axis == g.axes[1]) throw Bad{axis + " is an axis of the grid, not \"at\" a value"};
      for (const auto& [named, value] : g.fixed)
        if (named == axis) throw Bad{axis + " is named twice after \"at\""};
      auto v = Number(w[k + 1]);
      if (!v) throw Bad{"expected: at <axis> <value> [<axis> <value> ...]"};
      g.fixed.push_back({axis, *v});
    }
  }
  return g;
}

// The words are taken by value because a leading "not" is removed from them. source is rebuilt
// before that removal, with quotes around quoted words, so messages show the condition including
// its "not".
Condition ParseCondition(std::vector<Word> w) {
  Condition c;
  for (const Word& word : w) c.source += (c.source.empty() ? "" : " ") + (word.quoted ? "\"" + word.text + "\"" : word.text);
  if (!w.empty() && !w[0].quoted && w[0].text == "not") {
    c.negated = true;
    w.erase(w.begin());
  }
  if (w.empty()) throw Bad{"a condition is missing"};
  // A quoted first word gives an empty head, which falls through to the control case and fails
  // there as a quoted target.
  const std::string head = w[0].quoted ? "" : w[0].text;
  // The words must end with exactly an unquoted = or contains at position at and one text after
  // it. In frmMain.txtN text = "5", at is 2 and the text is 5; any extra word after the text is
  // refused.
  auto compared = [&](std::size_t at, const char* usage) {
    if (w.size() != at + 2 || !OneOf(w[at].text, {"=", "contains"}) || w[at].quoted) throw Bad{std::string("expected: ") + usage};
    c.compare = w[at].text;
    c.text = w[at + 1].text;
  };
  if (head == "busy") {
    if (w.size() != 1) throw Bad{"expected: busy"};
    c.subject = Condition::Subject::Busy;
  } else if (head == "form") {
    if (w.size() != 3 || !OneOf(w[2].text, {"loaded", "unloaded", "visible", "modal"}))
      throw Bad{"expected: form <frmName> loaded|unloaded|visible|modal"};
    c.subject = Condition::Subject::Form;
    c.target = ParseTarget(w[1], false);
    if (!c.target.control.empty()) throw Bad{"\"form\" takes a window, not a control"};
    c.state = w[2].text;
  } else if (head == "file") {
    c.subject = Condition::Subject::File;
    if (w.size() < 3) throw Bad{"expected: file <path> exists|missing|size|line|same|near|xml ..."};
    c.path = w[1].text;
    c.state = w[2].text;
    if (c.state == "exists" || c.state == "missing") {
      if (w.size() != 3) throw Bad{"expected: file <path> " + c.state};
    } else if (c.state == "size") {
      // size takes exactly one more word, a whole number of bytes from 0 up.
      auto n = w.size() == 4 ? Integer(w[3].text) : std::nullopt;
      if (!n || *n < 0) throw Bad{"expected: file <path> size <bytes>"};
      c.number = *n;
    } else if (c.state == "line") {
      auto n = w.size() >= 4 ? Integer(w[3].text) : std::nullopt;
      if (!n || *n < 1) throw Bad{"expected: file <path> line <number from 1> =|contains \"<text>\""};
      c.number = *n;
      compared(4, "file <path> line <number> =|contains \"<text>\"");
    } else if (c.state == "same") {
      // "except line <k>": the two files may differ in their line k (a creation date).
      std::optional<long> except;
      // The except clause is read only in its full seven-word form. Without it number stays 0,
      // while an excepted line must be 1 or more.
      if (w.size() == 7 && w[4].text == "except" && w[5].text == "line" && !w[4].quoted && !w[5].quoted)
        except = Integer(w[6].text);
      if (w.size() != 4 && (!except || *except < 1))
        throw Bad{"expected: file <path> same <other path> [except line <number from 1>]"};
      c.other = w[3].text;
      c.number = except.value_or(0);
    } else if (c.state == "near") {
      // The numbers of a measurement binary against a reference, each within the tolerance.
      std::optional<double> tolerance;
      // The tolerance is parsed here rather than through Seconds or Number. It must be one
      // unquoted word holding a whole decimal of 0 or more.
      if (w.size() == 5 && !w[4].quoted) {
        double v = 0;
        const std::string& t = w[4].text;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc() && end == t.data() + t.size() && v >= 0) tolerance = v;
      }
      if (!tolerance) throw Bad{"expected: file <path> near <other path> <tolerance>"};
      c.other = w[3].text;
      c.tolerance = *tolerance;
    } else if (c.state == "xml") {
      if (w.size() != 3) throw Bad{"expected: file <path> xml"};
    } else if (c.state == "antenna") {
      // ParseGrid receives the whole word list, file and path included, because its positions
      // count from file.
      c.grid = ParseGrid(w);
    } else {
      throw Bad{"expected: file <path> exists|missing|size|line|same|near|xml|antenna ..."};
    }
  } else if (head == "folder") {
    c.subject = Condition::Subject::Folder;
    c.state = "has";
    // Four forms are read: folder p exists, folder p missing, folder p has pattern, and folder p
    // has no pattern. state stays "has" for the last two.
    if (w.size() == 3 && !w[2].quoted && (w[2].text == "exists" || w[2].text == "missing")) {
      c.state = w[2].text;
    } else if (w.size() == 5 && w[2].text == "has" && w[3].text == "no" && !w[3].quoted) {
      // "has no" is kept as has with the negation flipped, so combined with a leading "not" the
      // two cancel out and the condition asks for the pattern to be present.
      c.negated = !c.negated;
      c.other = w[4].text;
    } else if (w.size() == 4 && w[2].text == "has") {
      c.other = w[3].text;
    } else {
      throw Bad{"expected: folder <path> exists|missing, or folder <path> has [no] <pattern>"};
    }
    c.path = w[1].text;
  } else if (head == "can") {
    c.subject = Condition::Subject::Can;
    const char* usage = "can <drive 1 to 6> frames =|contains \"<frames>\", or can <drive 1 to 6> position = <frmName.control>";
    auto n = w.size() >= 2 ? Integer(w[1].text) : std::nullopt;
    // A drive is numbered 1 to 6, and the property word must be an unquoted frames or position.
    if (!n || *n < 1 || *n > 6 || w.size() < 3 || !OneOf(w[2].text, {"frames", "position"}) || w[2].quoted)
      throw Bad{std::string("expected: ") + usage};
    c.number = *n;
    c.property = w[2].text;
    if (c.property == "frames") {
      compared(3, usage);
    } else {
      // Where the drive stands, as the control (an AXIS POSITION box) shows it.
      if (w.size() != 5 || w[3].text != "=" || w[3].quoted || w[4].quoted) throw Bad{std::string("expected: ") + usage};
      c.target = ParseTarget(w[4], true);
    }
  } else if (head == "transcript") {
    c.subject = Condition::Subject::Transcript;
    if (w.size() != 3 || w[1].text != "contains") throw Bad{"expected: transcript contains \"<text>\""};
    c.compare = "contains";
    c.text = w[2].text;
  } else {
    // Any other head is read as frmName.control followed either by a state word or by a property
    // with a comparison; which of the two lists holds the second word decides whether state or
    // property is set.
    c.subject = Condition::Subject::Control;
    c.target = ParseTarget(w[0], true);
    if (w.size() == 2 && OneOf(w[1].text, {"enabled", "disabled", "visible", "hidden", "focused", "checked", "unchecked"})) {
      c.state = w[1].text;
    } else if (w.size() >= 2 &&
               OneOf(w[1].text, {"text", "caption", "value", "listindex", "listcount", "items", "path", "pattern", "tooltip",
                                 "lines"})) {
      c.property = w[1].text;
      compared(2, "<frmName.control> <property> =|contains \"<text>\"");
    } else {
      throw Bad{"expected a condition: busy, form ..., file ..., folder ..., transcript contains ..., can ..., or "
                "<frmName.control> enabled|disabled|visible|hidden|focused|checked|unchecked, or "
                "<frmName.control> text|caption|value|listindex|listcount|items|path|pattern|tooltip|lines =|contains \"<text>\""};
    }
  }
  return c;
}

// Action names are matched case-sensitively. "wait" maps to WaitIdle only as a starting point;
// ParseLine turns it into WaitIdle, WaitTime or WaitUntil from the words that follow.
const std::pair<const char*, Verb> kVerbs[] = {
    {"start", Verb::Start},   {"crash", Verb::Crash},     {"range", Verb::Range},
    {"fault", Verb::Fault},   {"clock", Verb::Clock},
    {"mkdir", Verb::Mkdir},   {"copy", Verb::Copy},       {"write", Verb::Write},
    {"replace", Verb::Replace},
    {"delete", Verb::Delete}, {"box", Verb::Box},         {"dialog", Verb::Dialog},
    {"popup", Verb::Popup},   {"click", Verb::Click},     {"dblclick", Verb::DblClick},
    {"rightclick", Verb::RightClick}, {"focus", Verb::Focus}, {"menu", Verb::Menu},
    {"type", Verb::Type},     {"key", Verb::Key},         {"set", Verb::Set},
    {"select", Verb::Select}, {"drive", Verb::Drive},     {"folder", Verb::Folder},
    {"cell", Verb::Cell},     {"close", Verb::Close},     {"wait", Verb::WaitIdle},
    {"assert", Verb::Assert}, {"crawl", Verb::Crawl},     {"disc-full", Verb::EachWrite}};

// Expects at least one word, which ReadScript ensures by skipping empty lines. The first word
// picks the verb and the rest are checked per verb. Whatever remains in w is kept in words, so a
// target parsed into s.target is removed while the value after it stays, such as the text for set
// or the key name for key.
Step ParseLine(std::vector<Word> w) {
  Step s;
  const std::string name = w[0].quoted ? "" : w[0].text;
  w.erase(w.begin());
  bool known = false;
  for (const auto& [n, v] : kVerbs)
    if (name == n) {
      s.verb = v;
      known = true;
    }
  if (!known) {
    std::string verbs;
    for (const auto& [n, v] : kVerbs) verbs += (verbs.empty() ? "" : " ") + std::string(n);
    throw Bad{"unknown action \"" + name + "\" (actions: " + verbs + ")"};
  }
  switch (s.verb) {
    case Verb::Start:
      Count(w, 0, 0, "start");
      break;
    case Verb::Crash:
      // "crash writing <path> [within <N> s]": the crash waits for the moment corvane begins to write
      // the file.
      if (!w.empty()) {
        // Limit must run before the word count. "crash writing out.dat within 5 s" first loses its
        // last three words, leaving writing and the path, and after the erase words holds only the
        // path.
        s.seconds = Limit(w);
        if (w.size() != 2 || w[0].quoted || w[0].text != "writing") throw Bad{"expected: crash | crash writing <path> [within <N> s]"};
        w.erase(w.begin());
      }
      break;
    case Verb::Range:
      // The arguments of range and fault are checked only for being present, and they are kept in
      // words as written.
      if (w.empty()) throw Bad{"expected: range analyzer=<model>@<address>,controller=<model>@<address>"};
      break;
    case Verb::Fault:
      if (w.empty()) throw Bad{"expected: fault <name> [<argument>...]"};
      break;
    case Verb::Clock:
      if (w.size() != 1 || w[0].quoted || w[0].text != "stop") throw Bad{"expected: clock stop"};
      break;
    case Verb::Mkdir: Count(w, 1, 1, "mkdir <folder>"); break;
    case Verb::Copy: Count(w, 2, 2, "copy <from> <to>"); break;
    case Verb::Write: Count(w, 2, 2, "write <path> \"<text>\""); break;
    case Verb::Replace: Count(w, 3, 3, "replace <path> \"<old text>\" \"<new text>\""); break;
    case Verb::Delete: Count(w, 1, 1, "delete <path>"); break;
    case Verb::Box:
      Count(w, 1, 3, "box <OK|Cancel|Abort|Retry|Ignore|Yes|No|default> [\"<title>\" [\"<text>\"]]");
      // BoxAnswer ignores case, so "box yes" is accepted; an optional title and text stay in words
      // after the answer.
      if (BoxAnswer(w[0].text) < 0) throw Bad{"\"" + w[0].text + "\" is no button of a box (OK Cancel Abort Retry Ignore Yes No default)"};
      break;
    case Verb::Dialog:
      if (w.empty()) throw Bad{"expected: dialog <path> [<path>...] | dialog cancel"};
      // An unquoted cancel must stand alone; a quoted "cancel" is taken as a path.
      if (!w[0].quoted && w[0].text == "cancel" && w.size() > 1) throw Bad{"expected: dialog cancel"};
      break;
    case Verb::Popup:
      Count(w, 1, 1, "popup <menu item>");
      if (!IsIdentifier(w[0].text)) throw Bad{"\"" + w[0].text + "\" does not name a menu item"};
      break;
    case Verb::Click:
    case Verb::DblClick:
    case Verb::RightClick:
    case Verb::Focus:
    case Verb::Menu:
      Count(w, 1, 1, "<action> <frmName.control>");
      s.target = ParseTarget(w[0], true);
      // The target is the only argument, so words ends up empty.
      w.clear();
      break;
    case Verb::Type:
      Count(w, 2, 2, "type <frmName>[.<control>] \"<keys>\"");
      s.target = ParseTarget(w[0], false);
      w.erase(w.begin());
      break;
    case Verb::Key:
      Count(w, 2, 2, "key <frmName> <key> (F1, Ctrl+S, Delete, Left, ...)");
      s.target = ParseTarget(w[0], false);
      if (!s.target.control.empty()) throw Bad{"a key goes to a window: key <frmName> <key>"};
      // KeyByName is called here only to check the name; the key name itself stays in words.
      if (KeyByName(w[1].text).first < 0) throw Bad{"\"" + w[1].text + "\" names no key (F1 to F12, Delete, Left, Right, Up, Down, a letter or digit, with Ctrl+ Shift+ Alt+)"};
      w.erase(w.begin());
      break;
    case Verb::Set:
      Count(w, 2, 2, "set <frmName.control> \"<text>\"");
      s.target = ParseTarget(w[0], true);
      w.erase(w.begin());
      break;
    case Verb::Select:
    case Verb::Folder:
      // The second word may be an index or a quoted entry; which of the two is not decided here,
      // and it stays in words.
      Count(w, 2, 2, s.verb == Verb::Select ? "select <frmName.list> <index> | \"<entry>\"" : "folder <frmName.folders> <index> | \"<folder>\"");
      s.target = ParseTarget(w[0], true);
      w.erase(w.begin());
      break;
    case Verb::Drive:
      Count(w, 2, 2, "drive <frmName.drives> <letter>:");
      s.target = ParseTarget(w[0], true);
      w.erase(w.begin());
      // Only the first character is checked to be a letter, so both "c:" and "c" pass.
      if (w[0].text.empty() || !std::isalpha(static_cast<unsigned char>(w[0].text[0]))) throw Bad{"expected a drive letter: c:"};
      break;
    case Verb::Cell:
      Count(w, 3, 3, "cell <frmName.grid> <row> <column>");
      s.target = ParseTarget(w[0], true);
      w.erase(w.begin());
      // Row and column must be whole numbers; Integer also accepts negative values.
      if (!Integer(w[0].text) || !Integer(w[1].text)) throw Bad{"expected: cell <frmName.grid> <row> <column>"};
      break;
    case Verb::Close:
      Count(w, 1, 1, "close <frmName>");
      s.target = ParseTarget(w[0], false);
      if (!s.target.control.empty()) throw Bad{"close takes a window: close <frmName>"};
      w.clear();
      break;
    case Verb::WaitIdle:
    case Verb::WaitTime:
    case Verb::WaitUntil: {
      const char* usage = "wait idle [within <N> s] | wait <N> s | wait until <condition> [within <N> s]";
      if (w.empty()) throw Bad{std::string("expected: ") + usage};
      // until and idle are keywords only when unquoted. Anything else must be "<N> s", as in "wait
      // 0.5 s", where N may be 0.
      if (w[0].text == "until" && !w[0].quoted) {
        s.verb = Verb::WaitUntil;
        w.erase(w.begin());
        s.seconds = Limit(w);
        // The limit is cut off before the condition is parsed, so "wait until busy within 10 s"
        // hands only busy to ParseCondition.
        s.condition = ParseCondition(w);
      } else if (w[0].text == "idle" && !w[0].quoted) {
        s.verb = Verb::WaitIdle;
        w.erase(w.begin());
        s.seconds = Limit(w);
        if (!w.empty()) throw Bad{std::string("expected: ") + usage};
      } else {
        s.verb = Verb::WaitTime;
        auto seconds = w.size() == 2 && w[1].text == "s" ? Seconds(w[0].text) : std::nullopt;
        if (!seconds) throw Bad{std::string("expected: ") + usage};
        s.seconds = *seconds;
      }
      // Everything has moved into seconds and condition, so no words are kept.
      w.clear();
      break;
    }
    case Verb::Assert:
      s.condition = ParseCondition(w);
      w.clear();
      break;
    case Verb::Crawl: {
      const char* usage =
          "expected: crawl <file of known findings> [from <frmX.cmdY>] | crawl <file of known findings> during "
          "<frmX.cmdY> when <condition>";
      // "during <frmX.cmdY> when <condition>": the action starts a run, the condition names the moment
      // of the run at which every action offered then is played.
      if (w.size() >= 2 && !w[1].quoted && w[1].text == "during") {
        if (w.size() < 5 || w[3].quoted || w[3].text != "when") throw Bad{usage};
        s.target = ParseTarget(w[2], true);
        s.condition = ParseCondition(std::vector<Word>(w.begin() + 4, w.end()));
        w.erase(w.begin() + 2, w.end());
        break;
      }
      Count(w, 1, 3, usage);
      // Without during, the words are the file alone, or the file, from and a target. Two words,
      // or three whose middle word is not an unquoted from, are refused. The from target stays
      // unparsed in words.
      if (w.size() == 2 || (w.size() == 3 && (w[1].quoted || w[1].text != "from"))) throw Bad{usage};
      break;
    }
    case Verb::EachWrite: {
      const char* usage =
          "expected: disc-full each write [keeps <path pattern>...] | disc-full each write end (a full disc at a "
          "moment: fault disc-full)";
      // After "each write", the single word end closes a run. No further words open a run without
      // patterns, and keeps with at least one pattern opens a run with patterns. ends marks the
      // closing line for ReadScript.
      if (w.size() < 2 || w[0].quoted || w[0].text != "each" || w[1].quoted || w[1].text != "write") throw Bad{usage};
      w.erase(w.begin(), w.begin() + 2);
      if (w.size() == 1 && !w[0].quoted && w[0].text == "end") {
        s.ends = true;
        w.clear();
      } else if (!w.empty()) {
        // What a stopped run may keep that the whole run removes: patterns of Windows paths.
        if (w.size() < 2 || w[0].quoted || w[0].text != "keeps") throw Bad{usage};
        w.erase(w.begin());
        // Each pattern must contain a backslash, as in out\*.tmp; the patterns stay in words as
        // written.
        for (const Word& patron : w)
          if (patron.text.find('\\') == std::string::npos) throw Bad{"\"" + patron.text + "\" is no path: <folder>\\<name pattern>"};
      }
      break;
    }
  }
  s.words = std::move(w);
  return s;
}

}  // namespace

// Writes the target as a script names it: frmMain, frmMain.cmdGo or frmMain.cmdGo(2). An index
// below 0 is left out.
std::string Target::Text() const {
  if (control.empty()) return form;
  return form + "." + control + (index >= 0 ? "(" + std::to_string(index) + ")" : "");
}

// Matches case-insensitively against the button names. DEFAULT gives 0 and an unknown name gives
// -1, which ParseLine uses to refuse it.
int BoxAnswer(const std::string& name) {
  static const std::pair<const char*, int> kAnswers[] = {
      {"OK", forms::vbOK},       {"CANCEL", forms::vbCancel}, {"ABORT", forms::vbAbort}, {"RETRY", forms::vbRetry},
      {"IGNORE", forms::vbIgnore}, {"YES", forms::vbYes},     {"NO", forms::vbNo},       {"DEFAULT", 0}};
  std::string upper = text::UCase(name);
  for (const auto& [n, v] : kAnswers)
    if (upper == n) return v;
  return -1;
}

// Returns the buttons of a button set in their order in the box; an unknown set gives none.
std::vector<int> BoxButtons(int set) {
  switch (set) {
    case forms::vbOKOnly: return {forms::vbOK};
    case forms::vbOKCancel: return {forms::vbOK, forms::vbCancel};
    case forms::vbAbortRetryIgnore: return {forms::vbAbort, forms::vbRetry, forms::vbIgnore};
    case forms::vbYesNoCancel: return {forms::vbYes, forms::vbNo, forms::vbCancel};
    case forms::vbYesNo: return {forms::vbYes, forms::vbNo};
    case forms::vbRetryCancel: return {forms::vbRetry, forms::vbCancel};
    default: return {};
  }
}

// Bits 8 and 9 of the style pick the default button by position, so with Yes, No and Cancel a
// style holding 0x100 gives No. A position past the last button falls to the last one, so 0x300
// with OK and Cancel gives Cancel. A set with no known buttons gives OK.
int DefaultBoxButton(const forms::MessageBoxRequest& box) {
  const std::vector<int> buttons = BoxButtons(box.Buttons());
  if (buttons.empty()) return forms::vbOK;
  const std::size_t which = static_cast<std::size_t>((box.style & 0x300) >> 8);
  return buttons[std::min(which, buttons.size() - 1)];
}

// Makes control characters readable in messages using the brace names that NamedCharacters reads.
// CR followed by LF becomes {CrLf}, and a lone CR, a lone LF or a tab become {Cr}, {Lf} or {Tab}.
std::string Shown(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      out += "{CrLf}";
      ++i;
    } else if (s[i] == '\r') {
      out += "{Cr}";
    } else if (s[i] == '\n') {
      out += "{Lf}";
    } else if (s[i] == '\t') {
      out += "{Tab}";
    } else {
      out += s[i];
    }
  }
  return out;
}

// Reverse of BoxAnswer for messages; 0 and any unknown value are shown as default.
std::string BoxAnswerName(int answer) {
  switch (answer) {
    case forms::vbOK: return "OK";
    case forms::vbCancel: return "Cancel";
    case forms::vbAbort: return "Abort";
    case forms::vbRetry: return "Retry";
    case forms::vbIgnore: return "Ignore";
    case forms::vbYes: return "Yes";
    case forms::vbNo: return "No";
    default: return "default";
  }
}

// Returns the key code and the shift mask. Ctrl+, Shift+ and Alt+ prefixes are removed in any
// order and case, each setting its bit: "ctrl+shift+F5" gives vbKeyF1 plus 4 with Ctrl and Shift
// set. A single letter or digit gives its uppercase character code, so "s" and "S" are the same
// key. Anything else gives -1.
std::pair<int, int> KeyByName(const std::string& name) {
  int shift = 0;
  std::string rest = name;
  for (;;) {
    std::string upper = text::UCase(rest);
    if (upper.rfind("CTRL+", 0) == 0) shift |= forms::vbCtrlMask, rest = rest.substr(5);
    else if (upper.rfind("SHIFT+", 0) == 0) shift |= forms::vbShiftMask, rest = rest.substr(6);
    else if (upper.rfind("ALT+", 0) == 0) shift |= forms::vbAltMask, rest = rest.substr(4);
    else break;
  }
  std::string upper = text::UCase(rest);
  static const std::pair<const char*, int> kKeys[] = {
      {"DELETE", forms::vbKeyDelete}, {"DEL", forms::vbKeyDelete}, {"LEFT", forms::vbKeyLeft},
      {"RIGHT", forms::vbKeyRight},   {"UP", forms::vbKeyUp},      {"DOWN", forms::vbKeyDown},
      {"TAB", forms::vbKeyTab}};
  for (const auto& [n, code] : kKeys)
    if (upper == n) return {code, shift};
  // "F" alone has one character and is read below as the letter F; F0 and F13 fail the range and
  // then match nothing.
  if (upper.size() >= 2 && upper[0] == 'F') {
    auto n = Integer(upper.substr(1));
    if (n && *n >= 1 && *n <= 12) return {forms::vbKeyF1 + static_cast<int>(*n) - 1, shift};
  }
  if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) return {upper[0], shift};
  return {-1, 0};
}

// Returns the steps of every line that parsed and appends one ScriptError per failing line to
// errors without clearing it. Lines are numbered from 1, blank and comment-only lines included.
// Each step keeps its line number and its text without the comment.
std::vector<Step> ReadScript(std::string_view content, const std::map<std::string, std::string>& variables,
                             std::vector<ScriptError>& errors) {
  std::vector<Step> steps;
  int number = 0;
  for (const std::string& raw : text::SplitLines(content)) {
    ++number;
    // The conversion happens before splitting, so every word, and any text typed or compared from
    // it, is in CP1252.
    std::string line = text::Utf8ToCp1252(raw);
    try {
      std::vector<Word> words = SplitWords(line, variables);
      if (words.empty()) continue;
      Step step = ParseLine(std::move(words));
      step.line = number;
      step.source = WithoutComment(line);
      steps.push_back(std::move(step));
    } catch (const Bad& bad) {
      errors.push_back(ScriptError{number, bad.reason});
    }
  }
  // A run replayed with the disc full at each write is a block: its lines are actions on corvane
  // and answers, not another block, a crash, a crawl or a new start.
  const Step* bloque = nullptr;
  // bloque points into steps, which no longer changes here, so the pointer stays valid. Only lines
  // that parsed take part in this check.
  for (const Step& step : steps) {
    if (step.verb == Verb::EachWrite && !step.ends) {
      // A second opening before an end is reported at the new line, and the new line becomes the
      // open run.
      if (bloque != nullptr)
        errors.push_back(ScriptError{step.line, "the run of line " + std::to_string(bloque->line) +
                                                    " is replayed up to \"disc-full each write end\", which comes first"});
      bloque = &step;
    } else if (step.verb == Verb::EachWrite) {
      if (bloque == nullptr) errors.push_back(ScriptError{step.line, "no \"disc-full each write\" line begins this run"});
      bloque = nullptr;
    } else if (bloque != nullptr && (step.verb == Verb::Start || step.verb == Verb::Crash || step.verb == Verb::Crawl ||
                                     step.verb == Verb::Fault || step.verb == Verb::Clock || step.verb == Verb::Range)) {
      // Each forbidden action is reported, but it does not close the run; boxes, dialogs and other
      // actions pass.
      errors.push_back(ScriptError{step.line, "a run replayed with the disc full at each write (line " +
                                                  std::to_string(bloque->line) +
                                                  ") holds actions and answers only: no start, crash, crawl, fault, clock or range"});
    }
  }
  // A run still open when the steps end is reported at its opening line.
  if (bloque != nullptr) errors.push_back(ScriptError{bloque->line, "the run begun here has no \"disc-full each write end\" line"});
  return steps;
}

}  // namespace corvane::e2e
