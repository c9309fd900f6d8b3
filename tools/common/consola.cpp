#include "tools/common/consola.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/text/vbtext.h"

namespace corvane::tools {
namespace {

std::optional<std::tm> g_fixedTime;

// A text refused for the control character at `at`: the message, the text quoted as a box quotes
// it, and the stop with the status of a file error.
[[noreturn]] void RefusaCaracter(Console& con, std::string_view texto, std::size_t at, std::string_view what) {
  con.Free({});
  con.Free({"EL " + std::string(what) + " CONTIENE UN CARACTER DE CONTROL (CODIGO " +
            std::to_string(static_cast<unsigned char>(texto[at])) + ") EN LA POSICION " + std::to_string(at + 1) +
            ":"});
  con.Free({text::QuoteForBox(texto)});
  con.Stop(kNoSeGenera, kExitIoError);
}

}  // namespace

void Console::Line(std::string_view text) {
  out_ << text << '\n';
  out_.flush();
}

void Console::Free(std::initializer_list<FreeItem> items) { Line(FreeLine(items)); }

void Console::Stop(std::string_view text, int exitCode) {
  throw ProgramStop{std::string(text), exitCode};
}

void Console::ErrorBlockAndStop(std::initializer_list<std::string> lines, int exitCode, bool free) {
  const auto linea = [&](const std::string& texto) {
    if (free) Free({texto});
    else Line(texto);
  };
  for (int copy = 0; copy < 2; ++copy) {
    Free({});
    Free({});
    linea("## ERROR ##");
    Free({});
    for (const std::string& line : lines) linea(line);
  }
  Stop(kEjecucionInterrumpida, exitCode);
}

void ImposibleAbrirSalida(Console& con, std::string_view que, std::string_view nombre, bool formateada) {
  con.ErrorBlockAndStop({"IMPOSIBLE ABRIR EL " + std::string(que) + " : " + std::string(nombre)}, kExitIoError,
                        !formateada);
}

void Console::Aviso(std::string_view text) {
  Free({"AVISO: " + std::string(text)});
  avisos_ = true;
}

int RunTool(std::ostream& out, const std::function<void(Console&)>& body) {
  Console con(out);
  try {
    body(con);
    return con.HayAvisos() ? kExitAviso : kExitNormal;
  } catch (const ProgramStop& stop) {
    con.Line(stop.text);
    return stop.exitCode == kExitNormal && con.HayAvisos() ? kExitAviso : stop.exitCode;
  } catch (const FortranIoError& e) {
    // The run-time's report: where, then what.
    std::string where = e.File().empty() ? std::string("the input") : "file '" + e.File() + "'";
    if (e.Where() > 0) where = "line " + std::to_string(e.Where()) + " of " + where;
    con.Line("At " + where);
    con.Line(std::string("Fortran runtime error: ") + e.what());
    return kExitIoError;
  }
}

FechaHora FechaHoraDe(const std::tm& t) {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  auto two = [](int v) {
    std::string s = std::to_string(v % 100);
    return s.size() < 2 ? "0" + s : s;
  };
  FechaHora out;
  out.fecha = two(t.tm_mday) + "-" + kMonths[t.tm_mon % 12] + "-" + two(t.tm_year + 1900);
  out.hora = two(t.tm_hour) + ":" + two(t.tm_min) + ":" + two(t.tm_sec);
  return out;
}

FechaHora AhoraHerramienta() {
  if (g_fixedTime) return FechaHoraDe(*g_fixedTime);
  // A run recorded by the operator-script runner dates the tools corvane starts with the moment of
  // its dated clock, in seconds since 1970 read as UTC, so that their results read alike each time
  // the run is played.
  if (const char* momento = std::getenv("CORVANE_TOOL_MOMENT"); momento != nullptr) {
    if (const std::optional<long> segundos = text::ParseWhole(momento)) {
      const std::time_t t = *segundos;
      std::tm utc{};
      gmtime_r(&t, &utc);
      return FechaHoraDe(utc);
    }
  }
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return FechaHoraDe(local);
}

void FijaHoraHerramienta(std::optional<std::tm> t) { g_fixedTime = t; }

void CompruebaLongitudNombre(Console& con, std::string_view name, std::size_t width,
                             std::string_view what) {
  if (name.size() <= width) return;
  con.Free({});
  con.Free({"EL NOMBRE DEL " + std::string(what) + " TIENE MAS DE " + std::to_string(width) +
            " CARACTERES:"});
  // The name as read, quoted as corvane's boxes quote a text: a name of a megabyte, or one that
  // holds line ends, gives one line of the console that reads.
  con.Free({text::QuoteForBox(name)});
  con.Stop(kNoSeGenera, kExitIoError);
}

void CompruebaCaracteresTexto(Console& con, std::string_view texto, std::string_view what) {
  const auto control =
      std::find_if(texto.begin(), texto.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  if (control == texto.end()) return;
  RefusaCaracter(con, texto, static_cast<std::size_t>(control - texto.begin()), what);
}

void CompruebaCaracteresNombre(Console& con, std::string_view name, std::string_view what) {
  const auto control = std::find_if(name.begin(), name.end(), text::IsControlChar);
  if (control == name.end()) return;
  RefusaCaracter(con, name, static_cast<std::size_t>(control - name.begin()), "NOMBRE DEL " + std::string(what));
}

void CompruebaNombre(Console& con, std::string_view name, std::size_t width, std::string_view what) {
  CompruebaCaracteresNombre(con, name, what);
  CompruebaLongitudNombre(con, name, width, what);
}

}  // namespace corvane::tools
