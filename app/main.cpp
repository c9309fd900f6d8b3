// corvane: the program starts by loading its main window, as the original did; main() only
// chooses how the windows are drawn and which buses the instruments are reached through, and maps
// the program's drive letters.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/startup.h"
#include "config/Configuracion.h"
#include "platform/forms/forms.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/paths/paths.h"
#include "shell/principal.h"

namespace {

std::filesystem::path ProgramFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace corvane;
  app::Environment env = app::Environment::FromProcess();
  if (!app::CanShowWindows(env)) {
    std::cerr << app::NoDisplayHelp();
    return 1;
  }
  app::BusChoice buses = app::ChooseBusBackends(env);
  if (!buses.error.empty()) {
    std::cerr << "corvane: " << buses.error << "\n";
    return 2;
  }
  // The bus layer takes the choice when it is part of the program; until then every instrument
  // call answers as an absent device would.
  app::UseBusBackends(buses);

  std::filesystem::path program = ProgramFolder(argv[0]);
  paths::InitDrives(program);
  CarpetaPrograma = paths::ToWindows(program);
  if (CarpetaPrograma.size() > 3 && CarpetaPrograma.back() == '\\') CarpetaPrograma.pop_back();

  forms::qt::QtHost host(argc, argv);
  frmPrincipal& principal = forms::The<frmPrincipal>();
  principal.Show();
  return host.Run();
}
