/*
 * Converts between Windows-style paths and host paths through one drive map and a current drive
 * and folder per drive, all held in file-level state. InitDrives must run first: it fills the map,
 * exports it, and sets the current drive and folder from the program folder. Absolute resolves a
 * path against that state, and ToHost then walks each component through the real host folders.
 * ToWindows goes the other way, picking the longest mapped root. ChDrive and ChDir change the
 * state only after checking that the target exists, and MatchesPattern matches names against
 * wildcard patterns on its own.
 */
#include "platform/paths/paths.h"

#include <cctype>
#include <cstdlib>

#include "platform/error/vberror.h"
#include "platform/text/vbtext.h"

namespace corvane::paths {
namespace {

DriveMap g_map;
// Stays 'C' until InitDrives finds the program folder under a mapped drive.
char g_curDrive = 'C';
// Full Windows folders keyed by upper-case drive letter; a drive with no entry reads as its root
// in CurDir.
std::map<char, std::string> g_curDir;

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string RootOf(char drive) { return std::string(1, drive) + ":\\"; }

// Splits on "\" only, drops empty and "." parts, and lets ".." remove the last kept part or vanish
// at the root, so "\A\.\B\..\C" gives {A, C}.
std::vector<std::string> SplitComponents(std::string_view rest) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  // The "<=" lets the last part after a trailing separator be read; the npos break below ends the
  // loop.
  while (pos <= rest.size()) {
    std::size_t bs = rest.find('\\', pos);
    std::size_t end = bs == std::string_view::npos ? rest.size() : bs;
    std::string part(rest.substr(pos, end - pos));
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (bs == std::string_view::npos) break;
    pos = bs + 1;
  }
  return parts;
}

// The entry of a host folder whose name matches a Windows component: exact first, then ignoring case.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& component) {
  // The name in host encoding is tried first, so an exact match costs one lookup instead of a
  // folder scan; a scan that fails with an error ends with no match.
  std::string hostName = text::Cp1252ToUtf8(component);
  std::error_code ec;
  if (fs::exists(folder / hostName, ec)) return hostName;
  std::string wanted = text::UCase(component);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (text::UCase(text::Utf8ToCp1252(name)) == wanted) return name;
  }
  return std::nullopt;
}

}  // namespace

DriveMap DriveMap::Parse(std::string_view spec) {
  DriveMap map;
  std::size_t pos = 0;
  while (pos < spec.size()) {
    std::size_t semi = spec.find(';', pos);
    std::string_view entry = spec.substr(pos, semi == std::string_view::npos ? std::string_view::npos : semi - pos);
    // An entry needs a letter, "=" and at least one character of root; later entries for the same
    // letter overwrite earlier ones through Set.
    if (entry.size() >= 3 && std::isalpha(static_cast<unsigned char>(entry[0])) && entry[1] == '=')
      map.Set(entry[0], fs::path(std::string(entry.substr(2))));
    if (semi == std::string_view::npos) break;
    pos = semi + 1;
  }
  return map;
}

std::string DriveMap::ToString() const {
  std::string out;
  for (const auto& [drive, root] : roots_) {
    if (!out.empty()) out += ';';
    out += std::string(1, drive) + "=" + root.string();
  }
  return out;
}

// Letters are stored upper-case, so 'c' and 'C' are one drive, and Letters() lists them in sorted
// order.
void DriveMap::Set(char drive, const fs::path& root) { roots_[Upper(drive)] = root; }

std::optional<fs::path> DriveMap::Root(char drive) const {
  auto it = roots_.find(Upper(drive));
  if (it == roots_.end()) return std::nullopt;
  return it->second;
}

std::vector<char> DriveMap::Letters() const {
  std::vector<char> letters;
  for (const auto& entry : roots_) letters.push_back(entry.first);
  return letters;
}

void SetDriveMap(const DriveMap& map) { g_map = map; }
const DriveMap& Drives() { return g_map; }

void InitDrives(const fs::path& programFolderHost) {
  std::error_code ec;
  // Links and ".." are resolved where the folder exists; on error the path is used as given.
  fs::path program = fs::weakly_canonical(programFolderHost, ec);
  if (ec) program = programFolderHost;
  const char* env = std::getenv("CORVANE_DRIVES");
  DriveMap map = env != nullptr ? DriveMap::Parse(env) : DriveMap{};
  if (map.Letters().empty()) map.Set('C', program.parent_path());
  SetDriveMap(map);
  ::setenv("CORVANE_DRIVES", map.ToString().c_str(), 1);
  g_curDir.clear();
  // A program folder outside every mapped root comes back as a host path, DriveOf gives 0, and the
  // current drive is left as it was.
  std::string win = ToWindows(program);
  char drive = DriveOf(win);
  if (drive != 0) {
    g_curDrive = drive;
    g_curDir[drive] = win;
  }
}

char DriveOf(std::string_view winPath) {
  if (winPath.size() >= 2 && winPath[1] == ':' && std::isalpha(static_cast<unsigned char>(winPath[0])))
    return Upper(winPath[0]);
  return 0;
}

bool DriveReady(char drive) {
  auto root = g_map.Root(drive);
  std::error_code ec;
  return root && fs::is_directory(*root, ec);
}

bool IsHostPath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path += name;
}

std::string InFolder(std::string_view folder, std::initializer_list<std::string_view> names) {
  std::string path(folder);
  for (std::string_view name : names) path = InFolder(path, name);
  return path;
}

std::string Absolute(std::string_view winPath) {
  if (IsHostPath(winPath)) return std::string(winPath);
  std::string s = text::Replace(winPath, "/", "\\");
  char drive = DriveOf(s);
  std::string_view rest = s;
  if (drive != 0) rest.remove_prefix(2);
  else drive = g_curDrive;
  std::string combined(rest);
  // A relative path is put under the drive's current folder without its "C:", so with "C:\APP"
  // current, "D\X.TXT" becomes "\APP\D\X.TXT" and then "C:\APP\D\X.TXT".
  if (rest.empty() || rest.front() != '\\') combined = CurDir(drive).substr(2) + "\\" + combined;
  std::vector<std::string> parts = SplitComponents(combined);
  std::string out = RootOf(drive);
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "\\" : "") + parts[i];
  return out;
}

fs::path ToHost(std::string_view winPath) {
  if (IsHostPath(winPath)) return fs::path(std::string(winPath));
  std::string full = Absolute(winPath);
  char drive = DriveOf(full);
  auto root = g_map.Root(drive);
  if (!root) throw VbError(kErrDeviceUnavailable, "Device unavailable: " + text::QuoteForBox(full));
  fs::path host = *root;
  bool exists = true;
  // Once a component is missing, later ones cannot exist under it, so they are appended converted
  // without any lookup.
  for (const std::string& part : SplitComponents(std::string_view(full).substr(2))) {
    std::optional<std::string> entry = exists ? FindEntry(host, part) : std::nullopt;
    if (!entry) exists = false;
    host /= entry ? *entry : text::Cp1252ToUtf8(part);
  }
  return host;
}

std::string ToWindows(const fs::path& hostPath) {
  std::error_code ec;
  fs::path host = fs::weakly_canonical(hostPath, ec);
  if (ec) host = hostPath.lexically_normal();
  std::string best;
  std::size_t bestLength = 0;
  for (char drive : g_map.Letters()) {
    // The root is canonicalized like the host path so that links on either side compare alike; the
    // dereference holds because the letter comes from Letters().
    fs::path root = fs::weakly_canonical(*g_map.Root(drive), ec);
    if (ec) root = g_map.Root(drive)->lexically_normal();
    fs::path rel = host.lexically_relative(root);
    // Empty means no relation and a leading ".." means outside the root; the root itself gives
    // ".", which yields "C:\".
    if (rel.empty() || *rel.begin() == "..") continue;
    std::size_t length = root.string().size();
    // The longest root wins, so with C=/srv and D=/srv/data the path /srv/data/x becomes "D:\x";
    // on a tie the earlier letter stays.
    if (!best.empty() && length <= bestLength) continue;
    std::string win = RootOf(drive);
    bool first = true;
    for (const fs::path& part : rel) {
      if (part == ".") continue;
      win += (first ? "" : "\\") + text::Utf8ToCp1252(part.string());
      first = false;
    }
    best = win;
    bestLength = length;
  }
  return best.empty() ? host.string() : best;
}

char CurDrive() { return g_curDrive; }

std::string CurDir(char drive) {
  if (drive == 0) drive = g_curDrive;
  drive = Upper(drive);
  auto it = g_curDir.find(drive);
  return it == g_curDir.end() ? RootOf(drive) : it->second;
}

void ChDrive(char drive) {
  drive = Upper(drive);
  // Ready means mapped to a root that is an existing folder.
  if (!DriveReady(drive)) throw VbError(kErrDeviceUnavailable, "Device unavailable: " + text::QuoteForBox(RootOf(drive)));
  g_curDrive = drive;
}

void ChDir(std::string_view winPath) {
  std::string full = Absolute(winPath);
  std::error_code ec;
  // A host path is refused, and an unmapped drive throws "Device unavailable" from ToHost before
  // the folder test.
  if (IsHostPath(full) || !fs::is_directory(ToHost(full), ec))
    throw VbError(kErrPathNotFound, "Path not found: " + text::QuoteForBox(full));
  // Kept under the path's own drive; the current drive does not change.
  g_curDir[DriveOf(full)] = full;
}

namespace {

// Greedy matching that, on a mismatch, backtracks to the last "*" and lets it take one more
// character; "AB.TXT" against "*.TXT" retries until ".TXT" lines up.
bool Wildcard(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Each pattern piece is upper-cased too, which makes the match ignore case.
  std::string upperName = text::UCase(name);
  std::size_t pos = 0;
  while (pos <= pattern.size()) {
    std::size_t semi = pattern.find(';', pos);
    std::string one = text::UCase(text::Trim(pattern.substr(pos, semi == std::string_view::npos ? std::string_view::npos : semi - pos)));
    // Turning "*.*" into "*" lets names without a dot, such as "README", match as well.
    if (one == "*.*") one = "*";
    // Empty pieces, from ";;" or a trailing ";", are skipped instead of matching only an empty
    // name.
    if (!one.empty() && Wildcard(upperName, one)) return true;
    if (semi == std::string_view::npos) break;
    pos = semi + 1;
  }
  return false;
}

}  // namespace corvane::paths
