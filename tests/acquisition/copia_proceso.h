#pragma once
// A copy of the whole test process at a moment of a run, on its own copy of the range folder taken
// from where the run stands (no file of the run is open while it talks to an instrument), for the
// tests that press STOP at every moment of a run. Bifurca returns in the copy (EnLaCopia holds
// there), and in the run once the copy has ended, with what the copy reported (Informa) or with
// why nothing came.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/paths/paths.h"

namespace corvane::test {

class CopiaProceso {
 public:
  // `raiz` the range folder; the copy's is `raiz` followed by "-" and `como`.
  CopiaProceso(std::filesystem::path raiz, std::string como) : raiz_(std::move(raiz)), como_(std::move(como)) {}
  bool EnLaCopia() const { return tubo_ >= 0; }
  std::filesystem::path Carpeta() const { return raiz_.string() + "-" + como_; }

  std::optional<std::string> Bifurca() {
    int t[2];
    if (::pipe(t) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t hijo = ::fork();
    if (hijo < 0) return std::nullopt;
    if (hijo == 0) {
      ::close(t[0]);
      tubo_ = t[1];
      const std::filesystem::path copia = Carpeta();
      std::filesystem::remove_all(copia);
      std::filesystem::copy(raiz_, copia, std::filesystem::copy_options::recursive);
      paths::DriveMap mapa;
      mapa.Set('C', copia);
      const std::string actual = paths::CurDir('C');
      paths::SetDriveMap(mapa);
      paths::ChDrive('C');
      paths::ChDir(actual);
      return std::nullopt;
    }
    ::close(t[1]);
    std::string leido;
    char bufer[4096];
    for (ssize_t n; (n = ::read(t[0], bufer, sizeof bufer)) > 0;) leido.append(bufer, static_cast<std::size_t>(n));
    ::close(t[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return "the run ended abnormally";
    return leido;
  }

  // In the copy: what it reports to the run, and its end (its folder removed).
  [[noreturn]] void Informa(const std::string& informe) {
    std::filesystem::remove_all(Carpeta());
    std::FILE* f = ::fdopen(tubo_, "w");
    std::fwrite(informe.data(), 1, informe.size(), f);
    std::fclose(f);
    std::_Exit(0);
  }

 private:
  std::filesystem::path raiz_;
  std::string como_;
  int tubo_ = -1;
};

}  // namespace corvane::test
