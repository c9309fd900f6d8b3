#pragma once
// Text as the program keeps it: one byte per character in Windows-1252, numbers written and read
// the way the original program's runtime did, independent of the host locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::text {

// Leading-number value of a text (Val): blanks, TABs and line feeds anywhere are ignored, then the
// longest prefix that reads as a decimal number is taken; "." is the decimal point; 0 otherwise.
// A number beyond the range of a double raises Overflow, as the runtime does; one too small
// for it reads as 0.
double Val(std::string_view s);
// Val for a comparison that has to go on: no value where Val raises Overflow.
std::optional<double> ValInRange(std::string_view s);

// Format with a digit pattern made of "0", "#" and one "." ("0.00", "00000", "##0.00", "#0.000").
// The value is first taken to 15 significant digits, then rounded half away from zero.
std::string Format(double v, std::string_view pattern);

// General number text with up to 15 significant digits, no trailing zeros, no leading zero before
// the point (".5", "-.25"), exponent form "1E+15" / "1E-05" outside the plain range.
std::string FormatGeneral(double v);
// The text of a single-precision value (CStr of a Single): 7 significant digits without trailing
// zeros ("0.5", "179.99998" gives "180"), exponent form beyond the plain range ("1E-05").
std::string FormatSingle(float v);
// The value a single-precision number stands for once written out: the number its text
// (FormatSingle, 7 significant digits) reads as, so 12.35f is 12.35 and not 12.3500003814697.
double SingleValue(float v);
// The two ways a computed value is written. Window: as a window shows a bound or a correction,
// FormatGeneral with a "0" before a leading point ("0.5", "-0.25", "51.4285714285714", "1E-05").
// Exact: as the instrument commands and the probe tool's control file carry it, the shortest text
// that reads back as the same double, in plain or exponent form, whichever is shorter ("12",
// "0.5", "-60", "51.42857142857143", "1e+05", "-0"). Plain: as a window fills a field it computed
// and a definition is written, fifteen significant digits in plain decimals, never an exponent
// ("0.00001", "0.333333333333333", "0"): an exponent is no number a field or a reader takes back.
enum class NumberForm : std::uint8_t { Window, Exact, Plain };
std::string FormatNumber(double v, NumberForm form);
// Str: FormatGeneral with a leading blank for values that are not negative.
std::string Str(double v);
// A number as a Print # statement writes it: sign place, digits, one trailing blank.
std::string PrintNumber(double v);

// The one reading of a frequency in GHz that a file holds (a definition's or a processing
// definition's list) or a run is given: the files and the windows write plain decimals, so a
// frequency is digits with at most one "." (no sign, no exponent, no decimal comma), above 0, in
// at most kFrequencyTextMax characters, the width of the FREQUENCY field of a measurement header.
// No value for any other text.
inline constexpr std::size_t kFrequencyTextMax = 11;
std::optional<double> ParseFrequency(std::string_view word);
// What a box says after the word it refuses: the rule above in one sentence.
inline constexpr std::string_view kFrequencyRule =
    "is not a frequency in GHz (digits and at most one \".\", above 0, at most 11 characters)";

// The one reading of a number that a file holds or a window's field takes (a power, a speed, a
// limit, a distance, a tool's parameter): the files and the windows write plain decimals, so a
// number is an optional "-", then digits with at most one "." (at least one digit), in at most
// kNumberTextMax characters. No "+", no blank, no exponent ("1e1"), no decimal comma ("9,5"), no
// "inf", "nan" or "0x10", no second point ("3.0.0"), nothing after the number ("1;PRES", "1 2").
// "-0" is 0. No value for any other text, so no reader ever takes a number by its leading digits
// and keeps the rest.
std::optional<double> ParseDecimal(std::string_view word);
// A whole number by the same rule without a point: an optional "-" and digits, within a 32-bit
// integer. No value for any other text ("3.0", "1e1", "" included).
std::optional<long> ParseWhole(std::string_view word);
// What a box says after the word either refuses, in one sentence each.
inline constexpr std::string_view kDecimalRule =
    "is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters)";
inline constexpr std::string_view kWholeRule = "is not a whole number (digits and an optional \"-\")";
// The one reading of a number an instrument sends in a reply, or an outside program writes in a
// result it hands back (a probe calibration's values): an optional "+" or "-", digits with at most
// one "." (at least one digit), and an optional exponent ("E" or "e", an optional sign, one to
// three digits), in at most kReplyNumberTextMax characters: "+1.23400000E-01", "181", "-.5",
// "1E+02". These are the forms instruments and Fortran programs write; a file's decimals are read
// by ParseDecimal instead. No blank (the caller takes the reply's line end off), no decimal comma,
// no "inf", "nan" or "0x10", no second point, nothing after the number ("12abc", "1;X"). A value
// beyond the range of a double is none; "-0" is 0.
inline constexpr std::size_t kReplyNumberTextMax = 32;
std::optional<double> ParseReplyNumber(std::string_view word);
// A count in a reply: a number by the rule above whose value is whole and within a 32-bit integer
// ("+181", "1.81E+02"); none for "181.5".
std::optional<long> ParseReplyWhole(std::string_view word);
// The text a window or a writer gives a number read by ParseDecimal: the shortest plain decimal
// that reads back as the same double ("0.5", "-180", "0.3", "12.125"), never an exponent, never
// "-0". Read back by ParseDecimal to the same value.
std::string FormatDecimal(double v);

// A number as the program keeps it once read: its value and the text it stands written with (the
// word a file held, which ParseDecimal took whole, or the text a window wrote it back with), so that
// what goes out is that text. No text: there is no number (missing, or passed over), and the value
// is 0.
struct Numero {
  double valor = 0;
  std::string texto;
  bool Presente() const { return !texto.empty(); }
};
inline bool operator==(const Numero& a, const Numero& b) { return a.texto == b.texto && a.valor == b.valor; }
// A number's text read whole by ParseDecimal: no number for any other text ("" included).
std::optional<Numero> LeeNumero(std::string_view texto);
// The number a text holds, or no number (Numero{}) when it holds none.
Numero NumeroDe(std::string_view texto);
// A number written back: the text a format gives it ("0.00", "0.0000"), or FormatDecimal.
Numero NumeroFormateado(double valor, std::string_view formato = "");

// The longest text a number of a file needs: a double written out in full ("-2.2250738585072014E-308").
// A longer text is no number the program reads.
inline constexpr std::size_t kNumberTextMax = 24;
// Whether a number's text read from a file can be taken: at most kNumberTextMax characters, and
// within the range of a double as Val reads it (so that no later Val or CInt of it overflows for
// its size alone).
bool NumeroLegible(std::string_view s);

// Conversions to whole numbers: halves go to the even neighbour; out of range raises Overflow.
std::int16_t CInt(double v);
std::int32_t CLng(double v);

// A line laid out in 14-column print zones: Text joins directly, Zone moves to the start of the
// next zone (1 to 14 blanks), Number writes as Print # does.
class PrintLine {
 public:
  PrintLine& Text(std::string_view s);
  PrintLine& Number(double v);
  PrintLine& Zone();
  const std::string& str() const { return line_; }

 private:
  std::string line_;
};
// Fields separated by print-zone moves.
std::string Zoned(std::initializer_list<std::string_view> fields);

// String functions of the runtime, on Windows-1252 text.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string Trim(std::string_view s);   // blanks only, as the runtime's Trim
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Left(std::string_view s, std::size_t n);
std::string Right(std::string_view s, std::size_t n);
// Mid with a 1-based start; a start past the end gives an empty text.
std::string Mid(std::string_view s, std::size_t start, std::size_t length = std::string::npos);
// InStr: 1-based position of what in s from start, 0 when absent.
std::size_t InStr(std::size_t start, std::string_view s, std::string_view what);
std::string Replace(std::string_view s, std::string_view what, std::string_view with);

// The one rule for the line ends of the files the program and its console tools read: CR LF, LF
// and a lone CR each end a line (a file saved with CR only by an old editor reads as lines, not as
// one long line), and so do CR CR LF (a CR LF written once more through a text-mode stream) and
// LF CR (the other order), each as one end: a file of such ends reads as its lines, without an
// empty line between every two, which a tool that reads its control file line by line would take
// for a line of its own. NextLine returns the line that starts at `pos`, without its end, and
// moves `pos` past that end.
std::string_view NextLine(std::string_view content, std::size_t& pos);
// The length of the line end at the start of `rest` (0 when its first character is neither CR nor
// LF): 3 for CR CR LF, 2 for CR LF and LF CR, 1 for a lone CR or LF. A reader that holds a file in
// parts passes at least the three characters from the end on, unless the file ends before.
inline std::size_t LineEndSize(std::string_view rest) {
  if (rest.empty()) return 0;
  if (rest[0] == '\r') {
    if (rest.size() >= 3 && rest[1] == '\r' && rest[2] == '\n') return 3;
    return rest.size() >= 2 && rest[1] == '\n' ? 2 : 1;
  }
  if (rest[0] == '\n') return rest.size() >= 2 && rest[1] == '\r' ? 2 : 1;
  return 0;
}
// Every line of a text file's content by that rule; a final line without an end is kept.
std::vector<std::string> SplitLines(std::string_view content);
inline const std::string kCrLf = "\r\n";

// A control character: the codes below 32 and DEL. No file name holds one.
inline bool IsControlChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}
// What a message box quotes of a text read from a file or a program's output: at most `limit`
// characters (then "..."), with every control character shown as "?", so that a damaged file can
// neither flood a box nor break its lines.
std::string QuoteForBox(std::string_view s, std::size_t limit = 200);
// A list in a box (files that exist, files that failed, headers fixed): each entry, as the caller
// has put it for the box (its texts quoted), on a line of its own after a line break and
// `indent`, as many entries as fit in `room` characters, in their order; the entries left out are
// counted in a last line "<indent>... and <n> more". `room` keeps what is left of it, so that
// the lists of one box share it. A box of hundreds of entries stays readable and bounded.
std::string ListForBox(const std::vector<std::string>& entries, std::size_t& room, std::string_view indent = "");

// Windows-1252 <-> UTF-8, for the host's file names and the renderer.
std::string Cp1252ToUtf8(std::string_view s);
std::string Utf8ToCp1252(std::string_view s);

}  // namespace corvane::text
