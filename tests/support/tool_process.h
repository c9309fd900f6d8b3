#pragma once
// A console tool run as corvane runs it: a child process started in a given folder, with drive C
// mapped to a range folder, its console captured; optionally under a file-size limit, so that
// every write beyond it fails as on a full disc.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::test {

struct ToolRun {
  int status = -1;  // exit status, -1 when the process did not exit
  std::string console;
};

inline ToolRun RunToolProcess(const std::string& program, const std::vector<std::string>& args,
                              const std::filesystem::path& folder, const std::filesystem::path& range,
                              rlim_t fileSizeLimit = RLIM_INFINITY) {
  const std::filesystem::path output = range / "consola.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("CORVANE_DRIVES", ("C=" + range.string()).c_str(), 1);
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    if (fileSizeLimit != RLIM_INFINITY) {
      std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ToolRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(output);
  std::ostringstream text;
  text << in.rdbuf();
  run.console = text.str();
  return run;
}

}  // namespace corvane::test
