// Test child: writes its current folder and arguments to "probe.out" in its current folder,
// sleeps the milliseconds given by PROBE_SLEEP_MS, and exits with PROBE_EXIT.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
  char cwd[4096] = {};
  if (::getcwd(cwd, sizeof cwd) == nullptr) return 2;
  std::ofstream out("probe.out", std::ios::binary);
  out << cwd << "\n";
  for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
  out.close();
  if (const char* ms = std::getenv("PROBE_SLEEP_MS")) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
  const char* code = std::getenv("PROBE_EXIT");
  return code != nullptr ? std::atoi(code) : 0;
}
