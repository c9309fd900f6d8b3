/*
 * Runs dorero from end to end. It reads the control file named by the first argument, then reads
 * the input header and binary. It re-grids the field for the chosen case through CambiaSistema,
 * then writes the banner and the result pair. Each step needs the one before it, and every refusal
 * ends the program through the console before any output file is written.
 */
#include "tools/dorero/Dorero.h"

#include "tools/common/consola.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"
#include "tools/common/medida.h"
#include "tools/common/banner_dorero.h"
#include "tools/dorero/CambioSistema.h"

namespace corvane::dorero {
namespace {

constexpr std::size_t kAnchoNombre = 72;
constexpr std::string_view kFin = " - FIN DEL PROGRAMA DORERO-";

// Names are held in 72 characters, padded with blanks; a longer one is refused as it is read
// (cut, it would name another file).
std::string Nombre72(const std::string& s) { return tools::PadRight(s, kAnchoNombre); }

}  // namespace

ControlDorero LeeControlDorero(tools::Console& con, const std::string& control) {
  // A title line, then one item a line.
  tools::InputFile f;
  AbreFicheroControl(con, f, control, kFin);
  {
    auto titulo = f.Read();
    // The title line is read and its text dropped.
    titulo.X(1).A(72);
  }
  ControlDorero c;
  c.entrada = Nombre72(tools::LeeNombre(con, f, "FICHERO DE CABECERA DE ENTRADA", kAnchoNombre));
  // The case comes as a list-read integer on its own line; CambiaSistema decides what each value
  // means.
  f.List({tools::ListTarget::Integer(c.caso)});
  c.salidaCabecera = Nombre72(tools::LeeNombre(con, f, "FICHERO DE CABECERA DE SALIDA", kAnchoNombre));
  c.salidaBinario = Nombre72(tools::LeeNombre(con, f, "FICHERO BINARIO DE SALIDA", kAnchoNombre));
  return c;
}

namespace {

void Cuerpo(tools::Console& con, const std::vector<std::string>& args) {
  // 1. Control file.
  const std::string nombreControl = args.size() > 1 ? args[1] : std::string();
  tools::CompruebaNombre(con, nombreControl, kAnchoNombre, "FICHERO DE CONTROL");
  const ControlDorero control = LeeControlDorero(con, Nombre72(nombreControl));
  const std::string& entrada = control.entrada;
  const std::string& salidaCabecera = control.salidaCabecera;
  const std::string& salidaBinario = control.salidaBinario;
  const std::int32_t caso = control.caso;

  // 2. The input pair, up to 1601 x 1601, without the echo of its name.
  tools::LimitesLectura limites;
  limites.maxExterior = kMaxMuestras;
  limites.maxInterior = kMaxMuestras;
  // One phi column is let through here so that CambiaSistema refuses it with its own message.
  limites.minInterior = 1;
  limites.ecoNombre = false;
  const tools::Medida medida = tools::LEE_CABECERA(con, entrada, limites);
  // The header's outer variable is theta and its inner one is phi.
  const Malla malla{medida.d.inicioExterior, medida.d.finExterior, medida.d.n1,
                    medida.d.inicioInterior, medida.d.finInterior, medida.d.n2};

  // 3-5. Re-grid and check.
  const ResultadoCambio r = CambiaSistema(caso, malla, medida.e);
  // A refused run stops here, before the banner, so no output file is created.
  if (!r.correcto) {
    con.Free({r.error});
    con.Stop(kFin, tools::kExitStopped);
  }

  // 6. Banner and result pair.
  const tools::FechaHora fh = tools::AhoraHerramienta();
  EscribeBanner(con, fh);
  // The header describes the re-gridded output grid; only the frequency is carried over from the
  // input.
  const tools::CabeceraSalida cab = tools::CabeceraHerramientas(
      salidaBinario, kAnchoNombre, "CORRECCION DE CAMPO", r.malla.theta1, r.malla.thetaN,
      r.malla.n1, r.malla.phi1, r.malla.phiN, r.malla.n2, medida.d.frecuencia, fh);
  tools::Result resultado;
  tools::ESCRIBE_CABECERA(con, resultado, salidaCabecera, cab);
  tools::ESCRIBE_BINARIO(con, resultado, salidaBinario, kAnchoNombre, r.malla.n1, r.malla.n2, r.campo);
  // Both files are written before the result is committed.
  resultado.Commit();

  // 7. End.
  con.Stop(kFin);
}

}  // namespace

int PROGRAMA_DORERO(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) { Cuerpo(con, args); });
}

}  // namespace corvane::dorero
