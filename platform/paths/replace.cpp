#include "platform/paths/replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace corvane::paths {
namespace {

namespace fs = std::filesystem;

// A name of the folder's that a save keeps for a while, beside the file it saves: short enough for
// the system's limit of a name whatever the length of the file's own.
std::string NombreAuxiliar(const fs::path& target, const char* uso, std::size_t variante) {
  std::string base = target.filename().string();
  if (base.size() > 200) base.resize(200);
  std::string nombre = "." + base + uso;
  if (variante > 0) nombre += std::to_string(variante);
  return nombre;
}

void CierraSinError(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Whether something a save replaces stands at the name (a file, or a link, which is replaced as it
// is), and so must be given back when the set fails.
bool HayAlgo(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

bool MayWriteHostFile(const fs::path& host) {
  struct stat st {};
  // A link is replaced itself, never written through: the file it names is not what a save writes.
  if (::lstat(host.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return true;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  if (::geteuid() == 0) return true;
  return ::faccessat(AT_FDCWD, host.c_str(), W_OK, AT_EACCESS) == 0;
}

ReplaceSet::~ReplaceSet() { Discard(); }

int ReplaceSet::Add(const fs::path& target, int& error) {
  std::error_code ec;
  // What stands at the name itself: a link is replaced as a file is, and nothing is written through
  // it, so that a link planted in a folder others write in (C:\TMP) cannot have a save overwrite
  // the file it names.
  struct stat old {};
  const bool hay = ::lstat(target.c_str(), &old) == 0;
  if (hay && S_ISDIR(old.st_mode)) {
    error = EISDIR;
    return -1;
  }
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  if (!fs::is_directory(folder, ec)) {
    error = fs::exists(folder, ec) ? ENOTDIR : ENOENT;
    return -1;
  }
  const bool replacing = hay && S_ISREG(old.st_mode);
  if (replacing && !MayWriteHostFile(target)) {
    error = EACCES;
    return -1;
  }

  // A file added again takes its temporary anew; another whose shortened name meets one of the
  // set's takes the next free variant.
  auto same = std::find_if(files_.begin(), files_.end(), [&](const File& f) { return f.target == target; });
  File file;
  if (same != files_.end()) {
    CierraSinError(same->fd);
    file = *same;
    files_.erase(same);
  } else {
    file.target = target;
    for (std::size_t variante = 0;; ++variante) {
      file.temporary = folder / NombreAuxiliar(target, ".guardando", variante);
      file.earlier = folder / NombreAuxiliar(target, ".anterior", variante);
      const bool taken = std::any_of(files_.begin(), files_.end(), [&](const File& f) {
        return f.temporary == file.temporary || f.earlier == file.earlier;
      });
      if (!taken) break;
    }
  }
  file.fd = ::open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (file.fd < 0) {
    error = errno;
    return -1;
  }
  if (replacing) ::fchmod(file.fd, old.st_mode & 07777);
  const int caller = ::fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
  if (caller < 0) {
    error = errno;
    CierraSinError(file.fd);
    ::unlink(file.temporary.c_str());
    return -1;
  }
  files_.push_back(std::move(file));
  return caller;
}

std::optional<ReplaceSet::Failure> ReplaceSet::Commit() {
  auto falla = [this](std::size_t i, int error) {
    Discard();
    return Failure{i, error};
  };
  // Every new file whole on the disc before any takes the place of an earlier one.
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (::fsync(files_[i].fd) != 0) return falla(i, errno);
    const int rc = ::close(files_[i].fd);
    files_[i].fd = -1;
    if (rc != 0) return falla(i, errno);
  }

  // Each earlier file that a later failure may have to give back keeps a second name until the
  // whole set is in place (the last file's own rename either happens or leaves it as it was). A
  // second name (a hard link) keeps the entry where it is; where the disc takes none, it is moved
  // aside just before its replacement.
  enum class Guardado { Nada, Enlace, Aparte };
  std::vector<Guardado> guardado(files_.size(), Guardado::Nada);
  for (std::size_t i = 0; i + 1 < files_.size(); ++i) {
    if (!HayAlgo(files_[i].target)) continue;
    ::unlink(files_[i].earlier.c_str());  // what a save cut short left
    // A second name of the entry itself (a link's, not the file it names: flags 0).
    guardado[i] = ::linkat(AT_FDCWD, files_[i].target.c_str(), AT_FDCWD, files_[i].earlier.c_str(), 0) == 0
                      ? Guardado::Enlace
                      : Guardado::Aparte;
  }

  for (std::size_t i = 0; i < files_.size(); ++i) {
    int error = 0;
    bool movido = false;
    if (guardado[i] == Guardado::Aparte) {
      if (::rename(files_[i].target.c_str(), files_[i].earlier.c_str()) == 0) movido = true;
      else error = errno;
    }
    if (error == 0 && ::rename(files_[i].temporary.c_str(), files_[i].target.c_str()) == 0) continue;
    if (error == 0) error = errno;
    // The files already in place get back what they were; this one, if moved aside, comes back.
    if (movido) ::rename(files_[i].earlier.c_str(), files_[i].target.c_str());
    for (std::size_t j = 0; j < i; ++j) {
      if (guardado[j] != Guardado::Nada) ::rename(files_[j].earlier.c_str(), files_[j].target.c_str());
      else ::unlink(files_[j].target.c_str());
    }
    for (std::size_t j = i; j < files_.size(); ++j)
      if (guardado[j] == Guardado::Enlace) ::unlink(files_[j].earlier.c_str());
    return falla(i, error);
  }

  std::vector<fs::path> carpetas;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (guardado[i] != Guardado::Nada) ::unlink(files_[i].earlier.c_str());
    const fs::path carpeta = files_[i].target.parent_path().empty() ? fs::path(".") : files_[i].target.parent_path();
    if (std::find(carpetas.begin(), carpetas.end(), carpeta) == carpetas.end()) carpetas.push_back(carpeta);
  }
  files_.clear();
  // The new names on the disc too.
  for (const fs::path& carpeta : carpetas) {
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    ::fsync(fd);
    ::close(fd);
  }
  return std::nullopt;
}

void ReplaceSet::Discard() {
  for (File& f : files_) {
    CierraSinError(f.fd);
    ::unlink(f.temporary.c_str());
  }
  files_.clear();
}

}  // namespace corvane::paths
