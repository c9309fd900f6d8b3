/*
 * Prepares and starts the program: PrepareProgram installs the bus backends, maps the drives and
 * sets CarpetaPrograma before ShowMainWindow loads the main window, and UntrappedErrorText builds
 * the box text for an error nothing trapped.
 */
#include "app/program.h"

#include "app/startup.h"
#include "config/Configuracion.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "shell/principal.h"

namespace corvane::app {

std::vector<std::string> PrepareProgram(const std::filesystem::path& programFolderHost) {
  std::vector<std::string> warnings = UseBusBackends();
  paths::InitDrives(programFolderHost);
  CarpetaPrograma = paths::ToWindows(programFolderHost);
  // A trailing backslash is dropped except from a bare drive root, e.g. "C:\" (three characters)
  // stays while "C:\corvane\" becomes "C:\corvane".
  if (CarpetaPrograma.size() > 3 && CarpetaPrograma.back() == '\\') CarpetaPrograma.pop_back();
  return warnings;
}

void ShowMainWindow() { forms::The<corvane::shell::frmPrincipal>().Show(); }

std::string UntrappedErrorText(int number, const std::string& description) {
  const std::string crlf(text::kCrLf);
  return "Run-time error '" + std::to_string(number) + "':" + crlf + crlf + description;
}

}  // namespace corvane::app
