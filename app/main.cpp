// corvane: the program starts by loading its main window, as the original did; main() only
// chooses how the windows are drawn and which buses the instruments are reached through, and maps
// the program's drive letters.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "app/program.h"
#include "app/startup.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/process/process.h"

int main(int argc, char** argv) {
  using namespace corvane;
  app::Environment env = app::Environment::FromProcess();
  if (!app::CanShowWindows(env)) {
    std::cerr << app::NoDisplayHelp();
    return 1;
  }
  for (const std::string& warning : app::PrepareProgram(process::ThisProgram(argv[0]).parent_path()))
    std::cerr << "corvane: " << warning << "\n";

  forms::qt::QtHost host(argc, argv);
  try {
    app::ShowMainWindow();
    return host.Run();
  } catch (const VbError& e) {
    // A run-time error that no handler traps ends the program with the runtime's box.
    forms::MsgBox(app::UntrappedErrorText(e.Number(), e.Description()), forms::vbCritical, "corvane");
    return 1;
  }
}
