#pragma once
// The run state of an acquisition. The configuration chain (VeskConfiguracion) fills it at every
// run from the installation, equipment, path, limits and definition files: every value typed as
// its file's one reader took it (numbers, the elements of closed sets).
// Nothing clears these between runs: a line missing from a later file keeps the earlier value.
// Also here: the counts derived from the definition, the run flags, the resume state, the tables
// of the measurement-file writer, and the sample store MuestrasAdquisicion.
//
// Shared with other modules and kept where they already live: ParadaSolicitada and
// ModoMovimiento (positioner/VeskCanBus.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/Corrida.h"
#include "acquisition/instrumentos/Espera.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "acquisition/instrumentos/UnidadAnalizador.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/TiposConfig.h"
#include "config/ValoresConfig.h"
#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/PlanMovimientos.h"
#include "acquisition/instrumentos/Muestra.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"

// ---- InstalacionAdquisicion: the installation file VESK.FID.
inline std::string FicheroEnLectura;  // the file the chain is reading at this moment
inline std::string RutaEquipos;       // EQUIPOS
inline std::string RutaDirector;      // DIRECTOR
inline std::string RutaLimites;       // LIMITES
inline std::string RutaParametros;    // VESK: the definition (.MED) to run

// ---- DireccionesAdquisicion: the DIRECCIONES line of the equipment file, GPIB addresses of the
// bus (0 to 30; the local oscillator's 31 is the mark of none).
inline int DireccionAnalizador = 0;
// The source's address goes to the analyzer as its file writes it ("ADDRSOUR" + the text).
inline corvane::text::Numero DireccionFuente;
inline int DireccionControlador = 0;

// ---- DirectoriosAdquisicion: the path file (folders its reader and checks took).
inline std::string CalibracionesAdquisicion;  // CALIBRACIONES: root of the probe folders
inline std::string ClientesAdquisicion;       // CLIENTES: root of the measurement folders

// ---- LimitesAdquisicion: the limits file, as its reader typed it and its checks passed it
// (LeeLimitesAdquisicion): one record, the per-axis values by positioner slot AZIM 0, ROLL 1,
// ELEV 2, POL 3, EJEX 4, EJEY 5. Before any run has read a file, the multiplication factor is 1.
inline corvane::config::ValoresLimites LimitesAdq = [] {
  corvane::config::ValoresLimites l;
  l.factorMultip = {1, "1"};
  return l;
}();
// The controller (drive) axis 1..6 of a slot, 0 when the slot is unused.
inline int ProgramadorRanura(std::size_t s) { return static_cast<int>(LimitesAdq.programador[s].valor); }
// The slot is limited (LIMITAR "S").
inline bool RanuraLimitada(std::size_t s) { return LimitesAdq.limitar[s] == corvane::config::Respuesta::Si; }
inline corvane::config::Analizador ModeloAnalizador = corvane::config::Analizador::Ninguno;
// The positioner of the last acquisition (LENZE, ORBIT or JAR; none before the first one): run
// state that the acquisition fills and STOP reads (the handle of its controller is the bus's,
// instrumentos/TransporteGPIB).
inline corvane::config::Controlador TipoPosicionador = corvane::config::Controlador::Ninguno;
namespace corvane::acquisition {
// Row `f` as the run moves it, in place of row `antes`: its controller axis is its slot's, and a row
// of no axis keeps the one `antes` had.
FilaEnCurso FilaEnCursoDe(const acqdef::FilaDefinicion& f, const FilaEnCurso& antes);
// The unit of the positioner the run's limits file names (TipoPosicionador).
const UnidadControlador& ControladorDeLaCorrida();
// The run's axes as its positioner is given them: the run's limits (LimitesAdq), its measurement
// type and the controller's address (DireccionControlador).
EjesCorrida EjesDeLaCorrida();
// The run's waits as its units are given them: a pause lets window events through (EsperaSegundos),
// STOP is the stop flag the main window's STOP raises (ParadaSolicitada).
const Espera& EsperaDeLaCorrida();
}  // namespace corvane::acquisition

// ---- ParametrosAdquisicion: the run's definition (.MED), as the one reader of a definition
// (acqdef::LeeDefinicion) typed it and RUN checked it: every value the instruments, the axes and
// the files are given is a number or an element of its closed set. A number keeps the text the
// file held it with (text::Numero), which is what goes out where the analyzer is sent the
// definition's text; a number the run computes goes out in its shortest decimal form.
inline std::string NombreProcesoAdq;   // PROCESO
inline std::string DirectorioAdq;      // DIRECTORIO, rest of line: client\project\antenna, or the probe folder
inline std::string PrefijoDatos;       // FICHDATOS: first two characters of word 1, as Load takes it
inline corvane::acqdef::ClaseSonda TipoSonda = corvane::acqdef::ClaseSonda::Ninguna;                     // SONDA word 1
inline corvane::acqdef::ClasePolarizacion Polarizacion = corvane::acqdef::ClasePolarizacion::Ninguna;    // SONDA word 2
inline std::optional<std::int16_t> CalSetAdq;  // SONDA word 3: the analyzer's cal set 1..8, none without one
inline corvane::acqdef::ClaseModo ModoFrecuencia = corvane::acqdef::ClaseModo::Ninguno;                  // MODO
inline std::int16_t NumeroFrecuencias = 0;  // NO_FREC
// The frequencies, elements 1..NumeroFrecuencias (element 0 unused).
inline std::vector<corvane::config::FrecuenciaMHz> FrecuenciasMedida;
inline corvane::text::Numero PotenciaAdq;   // POTENCIA, dBm
inline corvane::text::Numero AnchoBandaFI;  // NO_PROM: averaging factor or IF bandwidth, whole
inline corvane::acqdef::ClaseMedida TipoMedidaAdq = corvane::acqdef::ClaseMedida::Ninguna;  // TIPO_MEDIDA
// The definition's rows and the rows the run moves are the run's record's (acquisition/Corrida.h).
inline corvane::text::Numero RadioABPAdq;   // RADIO_ABP, cm
inline corvane::text::Numero NumModosAdq;   // NUMMODOS, whole
inline corvane::text::Numero DistanciaAdq;  // DISTANCIA, cm
inline corvane::acqdef::ClaseSoftware SoftwareAdq = corvane::acqdef::ClaseSoftware::Ninguno;  // SOFTWARE

// The run's plan: its steps in order, as the definition's rules judged them (acqdef::PlanDe), worked
// out when the configuration is loaded. The run carries it out step by step (VeskMedida,
// VeskCalibraSonda, the homing), a resumed run from its place in it.
inline corvane::acqdef::PlanRun PlanCorrida;

// ---- Counts derived by CalculaPuntosMedida before the store is sized.
inline std::int16_t PuntosBarrido = 0;   // points of one sweep
inline std::int16_t NumeroBarridos = 0;  // steps (sweeps) of the run
inline std::string ParametroS;           // "S11", "S12", "S21" or "S22"

// ---- Run flags and counters.
inline bool AdquisicionAbortada = false;          // the run ended on an error
inline bool PrimerBarridoPendiente = false;       // until the first sweep's count check failed once
inline bool BarridoInicialRapido = false;         // the run was abandoned on a first sweep too fast for its points
inline bool ErrorPuntos = false;                  // the last analyzer read had the wrong length
inline bool CalSetActivo = false;                 // an analyzer cal set is on for the run
inline std::int16_t PasoActual = 0;               // step being measured
inline float PasoInicial = 1;                     // first step of the loops
inline bool RecuperandoAdquisicion = false;       // while an interrupted run is resumed
inline float TiempoBarrido = 0;                   // seconds of the first sweep; 1080 when resumed
inline std::string ReferenciaGrafica;             // live plot's top level: "-30", "0" or "50"
inline std::string EscalaGrafica;                 // live plot's dB per division
inline std::string RespuestaSpan;                 // 3-character reply of the span query
inline bool ParesGuardados = false;               // every frequency's pair (a calibration's probe files) written

// ---- EstadoRecuperacion: where a resumed run goes on (set by RecuperaAdquisicion).
inline int FrecuenciaRecuperada = 0;            // index of the frequency to go on with
inline bool TrazaConFrecuencia = false;          // the trace is only a "FREC:" note
inline bool ContrapolarPendiente = false;        // step PasoInicial lacks its cross-polar half
inline bool MedidaTerminada = false;             // everything was measured, only the saving is left
inline bool DosFunciones = false;                // keep two functions in the files of this run

// ---- The pair being written, as its writers (VeskG_datos, VeskCalG_datos) describe it.
// A variable of its header: the name its line begins with (padded to its column), its unit, its
// start and end as the line writes them, and its count of values.
struct VariableCabecera {
  std::string nombre;
  std::string unidad;
  std::string inicio;
  std::string fin;
  int cuenta = 0;
};
struct CabeceraPar {
  std::string hora;                           // the time of its creation
  std::string rutaCabecera;                   // the text header's path
  std::string rutaBinario;                    // the binary's path
  int funciones = 1;                          // its functions: 1, or 2 (two polarisations)
  std::array<std::string, 2> nombresFuncion;  // padded to their column
  VariableCabecera exterior;                  // the records' variable
  VariableCabecera interior;                  // the variable within a record
  std::string frecuencia;                     // the frequency's field
};
inline CabeceraPar CabeceraEnEscritura;
inline std::int32_t PosicionBinario = 0;  // byte position (from 1) of the last value written

// The progress record of an unfinished acquisition, always on drive C.
inline const std::string FicheroTraza = "C:\\TMP\\traza_temp.txt";

// ---- The sample store.
// A four-dimensional table M(A, B, F, P), all indices from 1: A and B the point and the step in
// the order the sweep axis sets (AZIM, EJEX: A point, B step; ROLL, ELEV, EJEY: A step, B
// point), so A runs along the measurement file's outer variable and B along its inner one; F the
// frequency (only 1 in CW and LF runs); P the polarisation (1 co-polar or H, 2 cross-polar or V).
// An element is one analyzer sample (acquisition::Muestra): 16 bytes as received, the real and the
// imaginary part, each an IEEE 754 double, most significant byte first. An element never written
// holds none.
class TablaMuestras {
 public:
  // Discards any content and sizes the table; every extent at least 1.
  void Dimensiona(int a, int b, int f, int p);
  void Libera();
  bool Dimensionada() const { return !muestras_.empty(); }
  // Extent of dimension 1..4 (0 when the table is not sized).
  int Extension(int dimension) const;
  bool DentroDeLimites(int a, int b, int f, int p) const;
  // Raise "Subscript out of range" outside the extents; Pon also when a text is not 16 bytes.
  // The sample, none when it was never written.
  std::optional<corvane::acquisition::Muestra> Lee(int a, int b, int f, int p) const;
  // The sample as its text of 16 bytes (the trace's form), empty when it was never written.
  std::string operator()(int a, int b, int f, int p) const;
  bool Escrita(int a, int b, int f, int p) const;
  void Pon(int a, int b, int f, int p, const corvane::acquisition::Muestra& muestra);
  void Pon(int a, int b, int f, int p, std::string_view muestra);

 private:
  std::size_t Indice(int a, int b, int f, int p) const;
  std::array<int, 4> ext_{};
  std::vector<corvane::acquisition::Muestra> muestras_;
  std::vector<bool> escritas_;
};
inline TablaMuestras MuestrasAdquisicion;

// ---- The number a run-state text holds, as every stage reads it: its leading number (text::Val),
// 0 for a text that holds none or one beyond the range of a double; the chain has checked the
// values a run refuses, so a stage that reads one never stops on it.
double ValorSeguro(const std::string& s);

// ---- Rules of the store shared by every stage.
// True for the five sweep axes that have a sample store: AZIM, EJEX, ROLL, ELEV, EJEY (the
// definition's rule, acqdef::EjeConMuestras).
bool EjeBarridoConMuestras(corvane::acqdef::ClaseEje eje);
// Indices A and B of the sample of a point and a step, by the axis of the sweep row the run moves.
void IndicesMuestra(int punto, int paso, int& a, int& b);
// NP: 1 when Polarizacion is H or V; 2 otherwise.
int NumeroPolarizaciones();
// Where step k of the step row the run moves stands: its start plus k - 1 increments, as the header of the
// measurement file describes the steps, computed afresh for every step and rounded once to the
// single precision the axis moves take. The loops of a new run and of a resumed one both put
// every step here, so both drive the axis to the same counts; a single-precision sum of the
// increments, step after step, drifts from it (by up to 128 counts of a drive over 3601 steps of
// 0.1 degrees).
float PosicionPaso(int paso);
// NF: NumeroFrecuencias.
int NumeroFrecuenciasAdq();
// True in the multifrequency mode (any ModoFrecuencia but CW and LF).
bool ModoMultifrecuencia();
namespace corvane::acquisition {
// The unit of the analyzer the run's limits file names (ModeloAnalizador).
const UnidadAnalizador& AnalizadorDeLaCorrida();
// What the run asks of its analyzer now: the model and addresses, the definition's frequencies,
// power, bandwidth and cal set, the limits file's multiple source, the S-parameter, the points of a
// sweep, the mode, the sweep row the run moves and the measurement type.
MedidaAnalizador MedidaDeLaCorrida();
}  // namespace corvane::acquisition
// Sizes MuestrasAdquisicion for the run; false (the store left as it was) when the sweep axis
// has no store.
bool DimensionaMuestrasAdquisicion();

// ---- The run's status text (the run's record, textoEstado), shown in the main window's status box.
void PonTextoVesk(const std::string& texto);     // replaces the text
void AnadeTextoVesk(const std::string& texto);   // appends to the text
// The sweep-time and total-time boxes, and the STOP button.
void PonTiemposAdquisicion(const std::string& barrido, const std::string& total);
void HabilitaStopAdquisicion(bool habilitado);
