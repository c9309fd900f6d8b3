#pragma once
// The one safe replace of files: corvane's saves (ReplaceFile, ReplaceFiles) and the console
// tools' results go through it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace corvane::paths {

// Files replaced as one result, whole or not at all. Each file is written to a temporary beside
// its final name (".NAME.guardando"); Commit() flushes every temporary to the disc and only then
// renames them into place, one by one. When one cannot be put in place, those already moved get
// back what they were (the earlier file, or no file), so that a reader finds the whole earlier set
// or the whole new one. A file the user may not write is refused when it is added (a rename would
// replace it, as the folder's permission is all a rename needs); a replaced file keeps its
// permissions. A link at a name is replaced by the new file as a file would be, and nothing is
// written through it: the file it names stays as it was.
//
// Paths are host paths. Failures are system error numbers, which each caller words as its users
// read them (corvane as the runtime's errors, a tool as its file layer's).
class ReplaceSet {
 public:
  struct Failure {
    std::size_t file;  // in the order the files were added
    int error;         // errno
  };

  ReplaceSet() = default;
  ~ReplaceSet();  // a set not committed leaves no temporary behind
  ReplaceSet(const ReplaceSet&) = delete;
  ReplaceSet& operator=(const ReplaceSet&) = delete;

  // Adds a file and opens its temporary for writing: the descriptor is the caller's, to write and
  // close. -1, with `error` saying why, when the file cannot be written there: EISDIR for a folder
  // of its name, ENOENT or ENOTDIR when its folder is missing, EACCES for a file the user may not
  // write, or the error of creating the temporary. A file added again is written anew: its
  // temporary starts empty, and what was written to it last goes into place.
  int Add(const std::filesystem::path& target, int& error);
  // Puts every file in place, as above; the failure, when one could not be, with every file as it
  // was before. The set is empty afterwards either way.
  std::optional<Failure> Commit();
  // Removes the temporaries: nothing is replaced.
  void Discard();

  std::size_t Size() const { return files_.size(); }
  // Where a file goes: the path it was added with.
  const std::filesystem::path& Target(std::size_t file) const { return files_[file].target; }

 private:
  struct File {
    std::filesystem::path target, temporary, earlier;
    int fd = -1;  // the set's own, for the flush to the disc
  };
  std::vector<File> files_;
};

// Whether the user may write an existing host file: not when it has no write permission for
// anyone (what stands for the read-only attribute, refused to root as well, whose override would
// let it through), nor when its permissions deny the running user. True for a file that does not
// exist yet, and for a link, which a save replaces without writing the file it names.
bool MayWriteHostFile(const std::filesystem::path& host);

}  // namespace corvane::paths
