#pragma once
// Measurement file pairs laid out as the acquisition engine writes them (header with its padded
// labels and 11-character decimal texts, binary of little-endian complex doubles), for the tests
// of the console tools.
#include <complex>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {

struct MeasurementPair {
  std::string header;  // path of the header to write (Windows path or host path)
  std::string binary;  // the binary's path as the ORGANIZATION line names it
  std::vector<std::string> functions{"E_TH", "E_PH"};  // one for a single polarisation
  std::string outerName = "THETA";
  double outerStart = -90, outerEnd = 90;
  int n1 = 181;
  std::string innerName = "PHI";
  double innerStart = 0, innerEnd = 90;
  int n2 = 2;
  std::string unit = " Deg ";
  double frequency = 12.0;
  std::string valueType = "CMPLX";
  std::string creation = "24/04/2006     10:11:12";
  // Value of function f (from 1) at outer index i and inner index j (from 1).
  std::function<std::complex<double>(int f, int i, int j)> value =
      [](int f, int i, int j) { return std::complex<double>(f * 1000.0 + i, j * 0.5 - f); };
};

// The 11-character decimal text of the engine (12 with a leading "-"): 90 -> "90.00000000".
std::string EngineDecimal(double v);
// The header's lines without line ends, and its bytes with CR LF ends.
std::vector<std::string> MeasurementHeaderLines(const MeasurementPair& pair);
// Writes the header and the binary (the binary at the path the ORGANIZATION line names).
void WriteMeasurementPair(const MeasurementPair& pair);

// A binary of complex doubles read back: value v (from 0) of the file.
std::vector<std::complex<double>> ReadComplexBinary(const std::string& path);
// A file's bytes and its lines split on CR LF (the last line end does not give an empty line).
std::string ReadBytes(const std::string& path);
std::vector<std::string> SplitCrLf(const std::string& bytes);

}  // namespace corvane::test
