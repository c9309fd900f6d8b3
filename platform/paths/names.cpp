#include <cctype>
#include <string>

#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"

namespace corvane::paths {

bool IsDeviceName(std::string_view name) {
  // Windows takes the part before the first dot, blanks at its end dropped, for the device.
  std::string base = text::RTrim(name.substr(0, name.find('.')));
  base = text::UCase(base);
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
         base[3] <= '9';
}

std::string NameFault(std::string_view name) {
  if (name.empty()) return "A name is needed.";
  if (name.find_first_not_of('.') == std::string_view::npos) return "A level of dots climbs out of the folder it is put in.";
  for (unsigned char c : name) {
    if (text::IsControlChar(static_cast<char>(c))) return "A name cannot hold a control character.";
    if (c == '"') return "A name cannot hold a quote.";
    if (c == '*' || c == '?') return "A name cannot hold the wildcards * and ?.";
    if (std::string_view("\\/:<>|").find(static_cast<char>(c)) != std::string_view::npos)
      return "A name cannot hold any of \\ / : < > |.";
  }
  if (name.front() == ' ' || name.back() == ' ' || name.back() == '.')
    return "A name cannot begin or end with a blank, nor end with a dot.";
  if (IsDeviceName(name)) return "CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not files.";
  return "";
}

std::string PathFault(std::string_view path, std::size_t limit) {
  if (path.empty()) return "A path is needed.";
  std::string_view rest = path;
  // A drive, or the root of the current drive or of the host.
  // A drive: a letter, or a digit (a drive no map knows, which has no disc).
  if (rest.size() >= 2 && rest[1] == ':' && std::isalnum(static_cast<unsigned char>(rest[0])) &&
      static_cast<unsigned char>(rest[0]) < 128)
    rest.remove_prefix(2);
  if (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
  // A folder's path may end in its separator.
  if (!rest.empty() && (rest.back() == '\\' || rest.back() == '/')) rest.remove_suffix(1);
  if (rest.empty()) return path.size() > 3 ? "The path names no folder or file." : "";
  std::size_t inicio = 0;
  while (true) {
    const std::size_t fin = rest.find_first_of("\\/", inicio);
    const std::string_view nivel = rest.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio);
    if (nivel.empty()) return "Two separators together leave a folder level without a name.";
    if (std::string fallo = NameFault(nivel); !fallo.empty()) return fallo;
    if (fin == std::string_view::npos) break;
    inicio = fin + 1;
  }
  if (path.size() > limit)
    return "The path has " + std::to_string(path.size()) + " characters, more than the " + std::to_string(limit) +
           " its field holds.";
  return "";
}

}  // namespace corvane::paths
