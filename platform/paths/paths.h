#pragma once
// Windows paths ("C:\TMP\traza_temp.txt") inside the program, host paths only at the moment a file
// is opened, created, listed or deleted. Drives come from a drive map: CORVANE_DRIVES
// ("C=/srv/range;D=/mnt/data"), or drive C = the parent of the program folder. A drive that is not
// mapped behaves like a drive with no disc. Component lookup ignores case, exact match first.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::paths {

namespace fs = std::filesystem;

class DriveMap {
 public:
  // "C=/srv/range;D=/mnt/data"; malformed entries are ignored.
  static DriveMap Parse(std::string_view spec);
  std::string ToString() const;
  void Set(char drive, const fs::path& root);
  std::optional<fs::path> Root(char drive) const;
  std::vector<char> Letters() const;

 private:
  std::map<char, fs::path> roots_;
};

// Sets the drive map from CORVANE_DRIVES, or maps C to the parent of the program folder, and
// exports the map in CORVANE_DRIVES so that child programs resolve the same names. The current
// drive becomes the program folder's drive and its current folder the program folder.
void InitDrives(const fs::path& programFolderHost);
void SetDriveMap(const DriveMap& map);
const DriveMap& Drives();

// Upper-case drive letter of a Windows path ("c:\x" -> 'C'), 0 when it names none.
char DriveOf(std::string_view winPath);
bool DriveReady(char drive);

// A name in a folder: the folder, a "\" unless it ends in one, and the name ("C:\A" and "B" give
// "C:\A\B", "C:\" and "B" give "C:\B").
std::string InFolder(std::string_view folder, std::string_view name);
// Names one inside the other under a folder, each joined as above ("C:\A" and "B", "C" give
// "C:\A\B\C").
std::string InFolder(std::string_view folder, std::initializer_list<std::string_view> names);

// A full Windows path: relative paths are taken from the current folder of their drive, "." and
// ".." are resolved, "/" counts as "\". A path that starts with "/" is a host path and is
// returned as it is.
std::string Absolute(std::string_view winPath);
bool IsHostPath(std::string_view path);

// The host path of a Windows path, each existing component matched without regard to case.
// Raises "Device unavailable" (68) for a drive that is not mapped.
fs::path ToHost(std::string_view winPath);
// The Windows path of a host path under a mapped drive; the host path itself when none maps it.
std::string ToWindows(const fs::path& hostPath);

// Current drive and current folder per drive, as the program sees them.
char CurDrive();
std::string CurDir(char drive = 0);
void ChDrive(char drive);              // "Device unavailable" when the drive is not mapped
void ChDir(std::string_view winPath);  // "Path not found" when the folder does not exist

// "*" and "?" patterns, case-insensitive; several patterns may be joined by ";".
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The one check of a name or a path that a file names or the operator types, before the program
// makes, opens or hands it on. Each answers why it cannot be used, as a sentence a box shows
// under the name (which the caller quotes), or "" when it can.
//
// One folder level or file name: not empty; not "." or ".." (a level that climbs out of the folder
// it is put in); no quote, no wildcard * or ?, no control character, none of \ / : < > |; not a
// device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or without an extension, in
// any case); no blank at either end and no dot at the end (Windows drops them, so the name would
// not be the one written).
std::string NameFault(std::string_view name);
// A whole path: an optional drive ("C:"), levels separated by "\" or "/", each as NameFault
// wants it (one separator may end a folder's path; a host path may start at "/"), and at most
// `limit` characters, the width of the field that holds it.
std::string PathFault(std::string_view path, std::size_t limit);
// Whether a name stands for a device on Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9).
bool IsDeviceName(std::string_view name);

}  // namespace corvane::paths
