#pragma once
// Fortran-style edit descriptors, as the console tools write and read their fixed-column lines,
// and list-directed ("free format") output. The layouts follow gfortran's, digit for digit:
// rounding to nearest (ties to even on exact binary ties), "*" fill when a value does not fit,
// "Infinity"/"NaN" texts, three-digit exponents without the letter E.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::tools {

// ---- Single fields (output) ----
std::string FormatA(std::string_view s, int w);           // Aw: cut to w, or right-aligned
std::string FormatI(std::int64_t v, int w);               // Iw
std::string FormatF(double v, int w, int d);              // Fw.d
std::string FormatE(double v, int w, int d);              // Ew.d (0.ddddE+xx)
std::string FormatG(double v, int w, int d);              // Gw.d of a real value
inline std::string FormatGInteger(std::int64_t v, int w) { return FormatI(v, w); }  // Gw.d of an integer

// ---- A formatted WRITE: a field list that may span several lines ----
// Fields join left to right; X(n) leaves blanks only when more text follows on the line; Slash()
// ends the line. Lines() gives the lines the statement writes (at least one).
class Record {
 public:
  Record& A(std::string_view s);            // A without width: the text as it stands
  Record& A(std::string_view s, int w);
  Record& I(std::int64_t v, int w);
  Record& F(double v, int w, int d);
  Record& E(double v, int w, int d);
  Record& G(double v, int w, int d);
  Record& GInteger(std::int64_t v, int w, int d);
  Record& X(int n);
  Record& Slash();
  std::vector<std::string> Lines() const;

 private:
  Record& Put(const std::string& field);
  std::vector<std::string> done_;
  std::string line_;
  int pendingBlanks_ = 0;
};

// ---- List-directed WRITE (print *, ...) ----
// Items: texts as they stand, integers in 11 columns, doubles in gfortran's 25-column layout
// (17 significant digits). The line starts with one blank; numbers are separated by a blank.
// A statement without items writes an empty line.
class FreeItem {
 public:
  FreeItem(std::string_view s) : v_(std::string(s)) {}
  FreeItem(const char* s) : v_(std::string(s)) {}
  FreeItem(const std::string& s) : v_(s) {}
  FreeItem(int v) : v_(static_cast<std::int64_t>(v)) {}
  FreeItem(std::int64_t v) : v_(v) {}
  FreeItem(double v) : v_(v) {}
  bool IsText() const { return std::holds_alternative<std::string>(v_); }
  std::string Text() const;  // the item's own characters

 private:
  std::variant<std::string, std::int64_t, double> v_;
};
std::string FreeLine(std::initializer_list<FreeItem> items);
std::string FreeLine(const std::vector<FreeItem>& items);

// ---- Single fields (input); a field holds exactly the columns of its width ----
// Blanks are ignored; an all-blank field reads 0. A real field without a decimal point takes its
// last d digits as decimals. Throw FortranIoError (error_io.h) on a field that is not a number,
// and on a real beyond the largest double (it is never taken as 0 or as an infinity); a real
// below the smallest double reads as the nearest value (0 or a subnormal). No allocation on
// fields of up to 19 significant digits.
std::int64_t ReadIField(std::string_view field);
double ReadRealField(std::string_view field, int d);
// Reads a list-directed numeric item (no implied decimals); false when it is no number.
bool ParseListInteger(std::string_view token, std::int64_t& v);
enum class RealRead { Ok, NotANumber, Overflow };
RealRead ParseListReal(std::string_view token, double& v);

// Text padded with blanks on the right, or cut, to w characters.
std::string PadRight(std::string_view s, std::size_t w);
// Text without leading and trailing blanks (and TABs).
std::string TrimBlanks(std::string_view s);

}  // namespace corvane::tools
