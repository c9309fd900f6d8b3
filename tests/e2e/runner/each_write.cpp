// "disc-full each write": a run played once as the script writes it, then again from the same
// moment for each file corvane began to write in it, with the disc of that file's folder full
// just as that write begins (runner.h says how the runners share the work).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/forms/forms.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "tests/e2e/runner/foto.h"
#include "tests/e2e/runner/juicio_disco.h"
#include "tests/e2e/runner/recorder.h"
#include "tests/e2e/runner/runner.h"
#include "tests/e2e/runner/tuberia.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

// The sanitizer build runs some ten times slower, and its child programs start slowly: there a
// run is replayed at its first and its last write only, its earliest and its latest stop. The
// first pass of the tests replays every write.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSoloExtremos = true;
#else
constexpr bool kSoloExtremos = false;
#endif

}  // namespace

void Runner::BeginEachWrite(const Step& step) {
  RequireProgram();
  if (each_.role != EachWrite::Role::None) Fail("a run replayed with the disc full at each write is already going on");
  if (frames_.empty() || frames_.back() == Frame::Pump)
    Fail("a run replayed with the disc full at each write begins where corvane waits for the operator (the main "
         "window or a modal window), with no handler of its running");
  const Foto antes = FotoDeUnidades(true);
  // The reference and every replay begin at this moment: the date and time corvane writes into its
  // files (a record beside the trace, a definition) are the same in each. A recorded run's clock is
  // dated already, and each replay goes on from the same virtual moment.
  if (recorder_ == nullptr) {
    const std::time_t ahora = std::time(nullptr);
    std::tm momento{};
    localtime_r(&ahora, &momento);
    FixDateTime(momento);
  } else {
    // Both runners would write out what was noted before the fork.
    recorder_->Flush();
  }
  std::cout.flush();
  std::fflush(stdout);
  int informe[2], sigue[2];
  Tuberia(informe);
  Tuberia(sigue);
  const pid_t referencia = ::fork();
  if (referencia < 0) Fail(std::string("the runner cannot fork: ") + std::strerror(errno));
  if (referencia == 0) {
    ::close(informe[0]);
    ::close(sigue[1]);
    each_ = EachWrite{};
    each_.role = EachWrite::Role::Reference;
    each_.report = informe[1];
    each_.go = sigue[0];
    return;
  }
  ::close(informe[1]);
  ::close(sigue[0]);

  // The reference: its writes, and what it left on disc.
  std::vector<std::string> escrituras;
  std::map<std::string, std::set<Contenido>> versiones;
  const std::string texto = Lee(informe[0], true);
  if (texto.size() < 4 || texto.compare(texto.size() - 4, 4, "END\n") != 0) {
    // It failed (its transcript says why) or ended before the run's end: it is the run's outcome.
    int estado = 0;
    ::waitpid(referencia, &estado, 0);
    std::_Exit(EstadoDe(estado));
  }
  for (const std::string& linea : Lineas(texto)) {
    const std::vector<std::string> c = Campos(linea);
    if (c[0] == "W" && c.size() == 2) escrituras.push_back(c[1]);
    if (c[0] == "V" && c.size() == 4)
      versiones[c[3]].insert({std::stoull(c[1]), static_cast<std::size_t>(std::stoull(c[2]))});
  }
  const Foto despues = FotoDeUnidades(true);

  const std::size_t n = escrituras.size();
  std::vector<std::size_t> casos;
  for (std::size_t k = 1; k <= n; ++k)
    if (!kSoloExtremos || k == 1 || k == n) casos.push_back(k);
  std::cout << "DISC FULL each write of the run of line " << step.line << ": " << n << " writes, "
            << (kSoloExtremos ? "the first and the last" : "each")
            << " replayed from this line with the disc of its folder full as it begins" << std::endl;
  std::size_t sanos = 0, sinFallo = 0, malos = 0;
  for (const std::size_t k : casos) {
    for (const std::string& perdido : Restaura(antes, FotoDeUnidades(false)))
      std::cout << "NOTE the files of the run cannot be put back: " << perdido << " changed" << std::endl;
    int veredicto[2];
    Tuberia(veredicto);
    if (recorder_ != nullptr) recorder_->Flush();
    std::cout.flush();
    std::fflush(stdout);
    const pid_t repeticion = ::fork();
    if (repeticion < 0) Fail(std::string("the runner cannot fork: ") + std::strerror(errno));
    if (repeticion == 0) {
      ::close(veredicto[0]);
      ::close(informe[0]);
      ::close(sigue[1]);
      // What the replay shows, and what the programs it starts print, is not the transcript's.
      const int nulo = ::open("/dev/null", O_WRONLY);
      ::dup2(nulo, 1);
      ::dup2(nulo, 2);
      ::close(nulo);
      if (recorder_ != nullptr) recorder_->Silence();
      each_ = EachWrite{};
      each_.role = EachWrite::Role::Replay;
      each_.fillAt = k;
      each_.verdict = veredicto[1];
      return;
    }
    ::close(veredicto[1]);
    const std::string informeRepeticion = Lee(veredicto[0], false);
    ::close(veredicto[0]);
    int estado = 0;
    ::waitpid(repeticion, &estado, 0);

    std::string lleno, fallida;
    std::vector<std::string> hallazgos;
    std::vector<std::vector<std::string>> cajas;
    for (const std::string& linea : Lineas(informeRepeticion)) {
      std::vector<std::string> c = Campos(linea);
      if (c[0] == "FILL" && c.size() == 2) lleno = c[1];
      else if (c[0] == "FAILED" && c.size() == 2) fallida = c[1];
      else if (c[0] == "BOX" && c.size() == 4) cajas.push_back({c[1], c[2], c[3]});
      else if ((c[0] == "FINDING" || c[0] == "FAIL") && c.size() == 2) hallazgos.push_back(c[1]);
    }
    if (informeRepeticion.empty())
      hallazgos.push_back("the replay ended without a word (exit status " + std::to_string(EstadoDe(estado)) + ")");
    if (lleno.empty())
      hallazgos.push_back("the replay never began write " + std::to_string(k) + ": it does not go as the reference went");
    std::string resumen;
    if (!lleno.empty() && fallida.empty()) {
      // The write took no room (an empty file) and nothing written after it went to that disc.
      ++sinFallo;
      resumen = "no write met the full disc";
    } else if (!fallida.empty()) {
      if (cajas.size() != 1) {
        std::string lista;
        for (const auto& c : cajas) lista += (lista.empty() ? "" : "; ") + c[0] + " | " + Shown(c[2]);
        hallazgos.push_back(std::to_string(cajas.size()) + " boxes after the write that failed, not one" +
                            (lista.empty() ? std::string() : ": " + lista));
      } else {
        for (std::string& h : JuzgaCaja(cajas[0][0], cajas[0][1], cajas[0][2])) hallazgos.push_back(std::move(h));
        resumen = "BOX " + cajas[0][0] + " | " + Shown(cajas[0][2]) + " | " + cajas[0][1];
      }
      std::vector<std::string> conservables;
      for (const Word& w : step.words) conservables.push_back(w.text);
      for (std::string& h : JuzgaFicheros(antes, despues, versiones, conservables)) hallazgos.push_back(std::move(h));
      if (fallida != lleno) resumen = "met at " + fallida + ": " + resumen;
    }
    std::cout << "  " << k << "/" << n << " " << text::Cp1252ToUtf8(escrituras[k - 1]) << ": "
              << text::Cp1252ToUtf8(resumen) << std::endl;
    for (const std::string& h : hallazgos) std::cout << "    FINDING " << text::Cp1252ToUtf8(h) << std::endl;
    if (hallazgos.empty()) ++sanos;
    else ++malos;
  }
  for (const std::string& perdido : Restaura(despues, FotoDeUnidades(false)))
    std::cout << "NOTE the files of the run cannot be put back: " << perdido << " changed" << std::endl;
  std::cout << "DISC FULL each write of the run of line " << step.line << ": " << casos.size() << " cases, " << sanos
            << " sound, " << sinFallo << " of them with no write on the full disc, " << malos << " with findings"
            << std::endl;
  if (malos > 0) {
    ::kill(referencia, SIGKILL);
    ::waitpid(referencia, nullptr, 0);
    FailAt(step.line, std::to_string(malos) + " of " + std::to_string(casos.size()) +
                          " replays with the disc full at a write went wrong (the FINDING lines above say how)");
  }
  EscribeTodo(sigue[1], "g");
  ::close(sigue[1]);
  ::close(informe[0]);
  int estado = 0;
  ::waitpid(referencia, &estado, 0);
  std::_Exit(EstadoDe(estado));
}

void Runner::EndEachWrite(const Step& step) {
  if (Replaying())
    ReplayOver("the replay reached line " + std::to_string(step.line) + " before its write " +
               std::to_string(each_.fillAt) + " began: it does not go as the reference went");
  if (each_.role != EachWrite::Role::Reference) Fail("no run replayed with the disc full at each write is going on");
  if (frames_.empty() || frames_.back() == Frame::Pump)
    Fail("the run replayed with the disc full at each write ends where corvane waits for the operator again, with no "
         "handler of its running (a \"wait idle\" before this line)");
  NoteVersions();
  std::string informe;
  for (const std::string& w : each_.writes) informe += Linea({"W", w});
  for (const auto& [ruta, contenidos] : each_.versions)
    for (const auto& [tamano, hash] : contenidos)
      informe += Linea({"V", std::to_string(tamano), std::to_string(hash), ruta});
  informe += "END\n";
  std::cout.flush();
  // The runner that judges may end the run here, without this one.
  if (recorder_ != nullptr) recorder_->Flush();
  EscribeTodo(each_.report, informe);
  ::close(each_.report);
  // The replays run meanwhile; the files are then put back as this run left them.
  char sigue = 0;
  if (::read(each_.go, &sigue, 1) != 1) std::_Exit(1);
  ::close(each_.go);
  each_ = EachWrite{};
  FixDateTime(std::nullopt);
}

void Runner::EachWriteBegins(const std::string& winPath) {
  if (each_.role == EachWrite::Role::Reference) {
    // What the files written before hold now is a content the run gives them.
    NoteVersions();
    each_.writes.push_back(winPath);
    try {
      each_.versions.try_emplace(paths::ToHost(paths::Absolute(winPath)).string());
    } catch (const VbError&) {
    }
    return;
  }
  if (!Replaying()) return;
  ++each_.begun;
  if (!each_.filled) {
    if (each_.begun == each_.fillAt) {
      each_.filled = true;
      each_.fillPath = winPath;
      each_.filledAt = Clock().Now();
      each_.refusals = paths::DiscFullRefusals();
      try {
        paths::FillDiscAt(winPath);
      } catch (const VbError& e) {
        each_.findings.push_back("the disc of " + winPath + " cannot be filled: " + e.Description());
      }
    }
  } else {
    CheckFailedWrite();
    if (each_.failed != 0) each_.findings.push_back("corvane began to write " + winPath + " after the write that failed");
  }
  each_.lastPath = winPath;
}

void Runner::NoteVersions() {
  for (auto& [ruta, contenidos] : each_.versions) {
    std::error_code ec;
    if (!fs::is_regular_file(ruta, ec)) continue;
    contenidos.insert(DeBytes(LeeBytes(ruta)));
  }
}

void Runner::CheckFailedWrite() {
  if (each_.failed != 0 || !each_.filled || paths::DiscFullRefusals() == each_.refusals) return;
  each_.failed = each_.begun;
  each_.failedPath = each_.lastPath;
}

void Runner::ReplayOver(const std::string& failure) {
  CheckFailedWrite();
  std::string veredicto;
  if (each_.filled) veredicto += Linea({"FILL", each_.fillPath});
  if (each_.failed != 0) veredicto += Linea({"FAILED", each_.failedPath});
  for (const auto& b : each_.boxes) veredicto += Linea({"BOX", b[0], b[1], b[2]});
  for (const std::string& f : each_.findings) veredicto += Linea({"FINDING", f});
  if (!failure.empty()) veredicto += Linea({"FAIL", failure});
  EscribeTodo(each_.verdict, veredicto);
  std::_Exit(failure.empty() ? 0 : 1);
}

}  // namespace corvane::e2e
