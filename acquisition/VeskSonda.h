#pragma once
// The probe coefficients and the probe files of one calibrated frequency. Two runs of the
// spherical tool the definition names (SOFTWARE "S" TRAMUL, "E" MOLTEP), each on a control file
// "fichcal.tri" in the probe folder: the first on the principal cuts (working pair 11_) gives the
// probe's mode coefficients, the second on the conical cut (working pair 21_) the complex value Qx
// on the first line of its result "Fich_res.PRB". From Qx: Qy = -Qx, shown with |P| and Arg(Qx)/2,
// and the probe files (.PRB, every line ending CR LF):
//   CPE\<prefix>_<code>.PRB   " Qx " (single probe) or " Qx Qy Axoy " (double), then the first 40
//                             coefficient lines (fewer when NUMMODOS gives fewer)
//   CPP\<prefix>_<code>.PRB   " Qx Qy Axoy "
//   CPC\<prefix>_<code>.PRB   " Qx Qy Axoy "
// The tool's exit code and its result file are checked: a tool that cannot be started, ends with
// a code other than 0, is ended by STOP or by its time bound, or leaves a result without the lines
// asked for or with a value that is not a complex value (re,im), stops the calibration with one
// box that names the file, the line and the word, and no probe file is written. Whatever happens the
// probe folder keeps no control file, listing or result; the working pairs go once the probe
// files are written.
//
// The frequency's cut pairs in CPE, CPP and CPC have been measured anew by then (their earlier
// pairs set aside under their "_oldN" names, each with the probe file beside it named after it,
// under the same number). A coefficient step that fails, whatever the cause (a
// tool that cannot be started or ends with an error, a result that cannot be used, a control file
// or a probe file that cannot be written), sets the frequency's earlier probe files aside too (those
// it has not written), so that none of them stays beside the new pairs looking like theirs; its box
// says where they went.
#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The probe folder of the run, with its trailing backslash.
inline std::string CarpetaSonda;
// The coefficient lines of the first run, entries 1 .. 2 x NUMMODOS (element 0 unused).
inline std::vector<std::string> ListaCoeficientesSonda;

// False when the calibration must end (AdquisicionAbortada, or STOP).
bool CalculaCoeficientesSonda(const std::string& axoy, int i);

// The probe folder of the run's definition (the calibrations folder, the probe), with its trailing
// backslash; and the probe files of frequency i in it: CPE, CPP and CPC.
std::string CarpetaDeSonda();
std::vector<std::string> FicherosSonda(int i);
// Sets aside the earlier probe files of frequency i that the coefficient step going on has not
// written, together, each under its "_oldN" name (ApartaJuntos: one n for the three). The lines a
// box adds to say where they went (or that they could not be set aside); empty when there was none.
std::string ApartaSondasAnteriores(int i);

// The two control files; false after a box when one cannot be written.
bool EscribeEntradaSondaPaso1(const std::string& ruta, const std::string& rin, const std::string& nthe,
                              const std::string& nmax, const std::string& rs, const std::string& prefijo, int i);
bool EscribeEntradaSondaPaso2(const std::string& ruta, const std::string& rin, const std::string& nphi,
                              const std::string& phie, const std::string& rs, const std::string& prefijo, int i);

// The tool's result read whole: line 1's two fields and `cuenta` x 2 coefficient lines (trimmed)
// into lista(1..). Line 1 must hold one complex value (re,im) (blanks may stand around it and
// after its comma, as the two fields are taken), each coefficient line one complex value, read as
// LeeComplejo reads it once the line is trimmed. An empty
// text, or why the file cannot be used: the file, the line and the word.
std::string LeeResultadosSonda(const std::string& ruta, int cuenta, std::string& primero, std::string& segundo,
                               std::vector<std::string>& lista);

// A complex value as the calibration program and the probe files write it: "(", the real part,
// ",", the imaginary part, ")", each part a number as text::ParseReplyNumber reads it
// ("(0.98,-0.02)", "(1.0,0.0)", "(+1.2E-01,-3.4E-02)"), and no blank anywhere in it, since the
// probe files separate their values by blanks. One rule wherever a complex value is read: Qx and
// the coefficients of a result, the values and the coefficients of a probe file (a line that holds
// one value is trimmed first). No value for anything else.
std::optional<std::complex<double>> LeeComplejo(std::string_view texto);

// A probe file read whole: the values of its first line (Qx, then Qy and Axoy), each a complex
// value (re,im) or a number, separated by blanks or TABs; and, in a spherical file, the mode
// coefficients after it, one complex value a line. Empty lines at the end are passed over.
struct FicheroSondaLeido {
  std::vector<std::string> valores;
  std::vector<std::string> coeficientes;
};
// What a tool takes of a probe file: the mode coefficients of a spherical file (TRAMUL and
// MOLTEP's probe), or the polarisation ratios Qx and Qy of its first line (RAVUN, LISOT).
enum class UsoSonda { Coeficientes, Relaciones };
// Reads the probe file at `ruta` whole for `uso`: an empty text, or what is wrong with it in one
// sentence that names the file, the line and the word (quoted, at most 200 characters each).
std::string LeeFicheroSonda(const std::string& ruta, UsoSonda uso, FicheroSondaLeido& leido);
// The same where only the verdict is wanted: an empty text when the tool can take the file.
std::string FalloFicheroSonda(const std::string& ruta, UsoSonda uso);

bool EscribeFicheroSondaEsferica(const std::string& ruta, const std::string& qx, const std::string& qy,
                                 const std::string& axoy, const std::vector<std::string>& lista);
bool EscribeFicheroSondaPlana(const std::string& ruta, const std::string& qx, const std::string& qy,
                              const std::string& axoy);

// The fields of a result line: up to the first comma, TAB or blank; and the rest after the
// separators that follow it, trailing TABs and blanks removed.
std::string PrimerCampoLinea(const std::string& linea);
std::string SegundoCampoLinea(const std::string& linea);
// The negation of a complex value written "(re,im)": (0.98,-0.02) gives (-0.98,0.02); a part
// written with "+" gets "-" in its place.
std::string NiegaComplejo(const std::string& q);
