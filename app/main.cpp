// corvane: the program starts by loading its main window, as the original did; main() only
// chooses how the windows are drawn and which buses the instruments are reached through, and maps
// the program's drive letters.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "app/startup.h"
#include "config/Configuracion.h"
#include "platform/error/vberror.h"
#include "platform/forms/forms.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "shell/principal.h"

int main(int argc, char** argv) {
  using namespace corvane;
  app::Environment env = app::Environment::FromProcess();
  if (!app::CanShowWindows(env)) {
    std::cerr << app::NoDisplayHelp();
    return 1;
  }
  for (const std::string& warning : app::UseBusBackends()) std::cerr << "corvane: " << warning << "\n";

  std::filesystem::path program = process::ThisProgram(argv[0]).parent_path();
  paths::InitDrives(program);
  CarpetaPrograma = paths::ToWindows(program);
  if (CarpetaPrograma.size() > 3 && CarpetaPrograma.back() == '\\') CarpetaPrograma.pop_back();

  forms::qt::QtHost host(argc, argv);
  try {
    frmPrincipal& principal = forms::The<frmPrincipal>();
    principal.Show();
    return host.Run();
  } catch (const VbError& e) {
    // A run-time error that no handler traps ends the program with the runtime's box.
    forms::MsgBox("Run-time error '" + std::to_string(e.Number()) + "':" + std::string(text::kCrLf) +
                      std::string(text::kCrLf) + e.Description(),
                  forms::vbCritical, "corvane");
    return 1;
  }
}
