#include "platform/process/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/error/vberror.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"

extern char** environ;

namespace corvane::process {

std::string Comspec() {
  const char* env = std::getenv("COMSPEC");
  return env != nullptr && *env != '\0' ? std::string(env) : std::string("C:\\WINDOWS\\system32\\cmd.exe");
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\') {
      std::size_t n = 0;
      while (i + n < line.size() && line[i + n] == '\\') ++n;
      inWord = true;
      if (i + n < line.size() && line[i + n] == '"') {
        word.append(n / 2, '\\');
        if (n % 2 == 1) {
          word += '"';
          i += n;  // the quote is the word's
        } else {
          i += n - 1;  // the quote groups, next round
        }
      } else {
        word.append(n, '\\');
        i += n - 1;
      }
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string QuoteArgument(std::string_view word) {
  std::string out = "\"";
  std::size_t barras = 0;
  for (char c : word) {
    if (c == '\\') {
      ++barras;
      continue;
    }
    // Backslashes in front of a quote are doubled, and the quote itself escaped.
    out.append(c == '"' ? 2 * barras + 1 : barras, '\\');
    barras = 0;
    out += c;
  }
  // Before the closing quote too.
  out.append(2 * barras, '\\');
  return out + "\"";
}

namespace {

// Why the system did not start a program that is there, from the error it gave.
std::string WhyNotStarted(int error) {
  const std::string said = std::strerror(error);
  switch (error) {
    case EACCES:
    case EPERM: return "the system does not let it run (" + said + ")";
    case ENOEXEC: return "it is not a program this system runs (" + said + ")";
    case ENOENT: return "a program it needs in order to run is not there (" + said + ")";
    default: return said;
  }
}

// The error of a program that is there and cannot be started, naming it and why.
VbError CannotStart(const std::string& program, const std::string& why) {
  return VbError(kErrPermissionDenied, "The program " + text::QuoteForBox(program) + " cannot be started: " + why + ".");
}

bool IsInterpreter(const std::string& word) {
  if (text::EqualsNoCase(word, Comspec())) return true;
  std::size_t sep = word.find_last_of("\\/");
  std::string name = text::UCase(sep == std::string::npos ? word : word.substr(sep + 1));
  return name == "CMD.EXE" || name == "CMD" || name == "COMMAND.COM";
}

// Why the file at a program's name cannot be run: empty when it can, or when nothing is there.
std::string WhyNotProgram(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st)) return "";
  if (fs::is_directory(st)) return "it is a folder, not a program";
  if (!fs::is_regular_file(st)) return "it is not a file a program runs from";
  if (::access(p.c_str(), X_OK) != 0) return WhyNotStarted(errno);
  return "";
}

bool IsProgram(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// The host program for a command word: as written, or with ".exe" added or removed. When none of
// them can run but one is there, `why` says why the first of those cannot.
std::optional<fs::path> FindProgram(const std::string& word, const std::string& toolsFolderWin, std::string& why) {
  std::vector<std::string> names{word};
  if (text::UCase(text::Right(word, 4)) == ".EXE") names.push_back(word.substr(0, word.size() - 4));
  else names.push_back(word + ".exe");
  bool hasFolder = word.find_first_of("\\/:") != std::string::npos;
  for (const std::string& name : names) {
    try {
      std::string win = hasFolder ? name : paths::InFolder(toolsFolderWin, name);
      fs::path host = paths::ToHost(win);
      if (IsProgram(host)) return host;
      if (why.empty()) why = WhyNotProgram(host);
    } catch (const VbError&) {
      // an unmapped drive: no program there
    }
  }
  return std::nullopt;
}

}  // namespace

Command ResolveCommand(std::string_view line, std::string_view toolsFolderWin) {
  std::vector<std::string> words = SplitCommandLine(line);
  if (words.size() >= 2 && IsInterpreter(words[0]) && text::EqualsNoCase(words[1], "/C"))
    words.erase(words.begin(), words.begin() + 2);
  else if (!words.empty() && text::EqualsNoCase(words[0], "/C"))  // COMSPEC was empty
    words.erase(words.begin());
  if (words.empty()) throw VbError(kErrFileNotFound, "File not found: " + text::QuoteForBox(line));
  std::string why;
  std::optional<fs::path> program = FindProgram(words[0], std::string(toolsFolderWin), why);
  if (!program && !why.empty()) throw CannotStart(words[0], why);
  if (!program) throw VbError(kErrFileNotFound, "File not found: " + text::QuoteForBox(words[0]));
  return Command{*program, std::vector<std::string>(words.begin() + 1, words.end()), words[0]};
}

namespace {

ChildWatcher g_watcher;

// `outputFd`, when not -1, becomes the program's standard output and error.
pid_t Spawn(const Command& command, const fs::path& workingFolder, bool ownGroup, int outputFd = -1) {
  std::vector<std::string> argvStore;
  argvStore.push_back(command.program.string());
  for (const std::string& a : command.args) argvStore.push_back(a);
  std::vector<char*> argv;
  for (std::string& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (ownGroup) {
    // A group of its own, so that ending the program also ends whatever it started.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  pid_t pid = 0;
  int rc = posix_spawn(&pid, command.program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw CannotStart(command.Name(), WhyNotStarted(rc));
  return pid;
}

// Writes to this program's standard output. A standard output that nobody reads any more (a
// closed terminal or pipe) loses the text instead of ending the program with SIGPIPE.
void PassOn(const char* data, std::size_t size) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  const timespec now{0, 0};
  while (sigtimedwait(&pipeSignal, nullptr, &now) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

struct Child::Capture {
  int fd = -1;
  std::string tail;  // the last bytes read, at most about twice kOutputTailBytes between trims
  ~Capture() {
    if (fd >= 0) ::close(fd);
  }
};

void WatchChildren(ChildWatcher watcher) { g_watcher = std::move(watcher); }

Child::Child(pid_t pid, fs::path program, std::unique_ptr<Capture> capture)
    : pid_(pid), program_(std::move(program)), capture_(std::move(capture)) {}

Child Child::Start(const Command& command, const fs::path& workingFolder, Output output) {
  if (g_watcher.starting) g_watcher.starting(command, workingFolder, false);
  if (output == Output::Inherit) {
    Child child(Spawn(command, workingFolder, true), command.program, nullptr);
    if (g_watcher.started) g_watcher.started(command, workingFolder, false);
    return child;
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0)
    throw VbError(kErrTooManyFiles, "Too many files: no pipe for the output of " +
                                        text::QuoteForBox(command.Name()) + " (" + std::strerror(errno) + ")");
  auto capture = std::make_unique<Capture>();
  capture->fd = ends[0];
  // A larger pipe lets a talkative program run on between two polls of its caller.
  ::fcntl(ends[0], F_SETPIPE_SZ, 1 << 20);
  ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  pid_t pid = 0;
  try {
    pid = Spawn(command, workingFolder, true, ends[1]);
  } catch (...) {
    ::close(ends[1]);
    throw;
  }
  ::close(ends[1]);
  Child child(pid, command.program, std::move(capture));
  if (g_watcher.started) g_watcher.started(command, workingFolder, false);
  return child;
}

Child::Child(Child&& other) noexcept
    : pid_(other.pid_), program_(std::move(other.program_)), exitCode_(other.exitCode_),
      capture_(std::move(other.capture_)) {
  other.pid_ = 0;
}

Child::~Child() {
  // The program is not ended with its caller; reap it if it has ended.
  if (pid_ > 0 && exitCode_ == kStillActive) ::waitpid(pid_, nullptr, WNOHANG);
}

void Child::Drain() {
  if (!capture_ || capture_->fd < 0) return;
  char buffer[64 * 1024];
  // Twice what the pipe holds at most: all a program left behind when it ended, and no endless
  // loop on something it started that writes on and on.
  for (int reads = 0; reads < 32; ++reads) {
    ssize_t n = ::read(capture_->fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {  // every writer has closed its end: nothing more will come
      ::close(capture_->fd);
      capture_->fd = -1;
      return;
    }
    if (n < 0) return;  // nothing more for now
    const auto size = static_cast<std::size_t>(n);
    PassOn(buffer, size);
    std::string& tail = capture_->tail;
    tail.append(buffer, size);
    if (tail.size() > 2 * kOutputTailBytes) tail.erase(0, tail.size() - kOutputTailBytes);
  }
}

std::vector<std::string> Child::LastLines(std::size_t count) const {
  std::vector<std::string> lines;
  if (!capture_ || count == 0) return lines;
  std::string_view rest(capture_->tail);
  if (rest.size() > kOutputTailBytes) rest.remove_prefix(rest.size() - kOutputTailBytes);
  // From the end backwards, so that only the lines kept are looked at.
  while (!rest.empty() && lines.size() < count) {
    std::size_t start = rest.find_last_of('\n', rest.size() - 1);
    std::string_view line = start == std::string_view::npos ? rest : rest.substr(start + 1);
    rest = start == std::string_view::npos ? std::string_view() : rest.substr(0, start);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) lines.emplace_back(line);
  }
  return {lines.rbegin(), lines.rend()};
}

int Child::ExitCode() {
  if (pid_ <= 0 || exitCode_ != kStillActive) return exitCode_;
  Drain();
  int status = 0;
  pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  } else if (r < 0 && errno == ECHILD) {
    exitCode_ = 0;
  }
  if (exitCode_ != kStillActive) {
    // Everything the program wrote before it ended is in the pipe now.
    Drain();
    if (g_watcher.ended) g_watcher.ended(program_, exitCode_);
  }
  return exitCode_;
}

void Child::Terminate(double graceSeconds) {
  if (pid_ <= 0 || ExitCode() != kStillActive) return;
  ::kill(-pid_, SIGTERM);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(graceSeconds);
  while (ExitCode() == kStillActive && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (exitCode_ != kStillActive) {
    // The program has ended; what it started may still hold on to the group.
    ::kill(-pid_, SIGKILL);
    return;
  }
  ::kill(-pid_, SIGKILL);
  int status = 0;
  if (::waitpid(pid_, &status, 0) == pid_)
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  else
    exitCode_ = 128 + SIGKILL;
  Drain();
  if (g_watcher.ended) g_watcher.ended(program_, exitCode_);
}

void StartDetached(const Command& command, const fs::path& workingFolder) {
  if (g_watcher.starting) g_watcher.starting(command, workingFolder, true);
  if (g_watcher.started) g_watcher.started(command, workingFolder, true);
  // A double fork leaves no zombie behind.
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    try {
      Spawn(command, workingFolder, false);
    } catch (...) {
    }
    ::_exit(0);
  }
  if (pid > 0) ::waitpid(pid, nullptr, 0);
}

fs::path ThisProgram(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0 != nullptr ? argv0 : ".", ec);
  return self;
}

std::optional<fs::path> FindOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string_view list = path;
  while (true) {
    std::size_t colon = list.find(':');
    std::string_view folder = list.substr(0, colon);
    if (!folder.empty()) {
      fs::path candidate = fs::path(std::string(folder)) / std::string(name);
      if (IsProgram(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

std::optional<fs::path> DesktopOpener() { return FindOnPath("xdg-open"); }

}  // namespace corvane::process
