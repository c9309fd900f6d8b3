/*
 * Sends the messages between a runner and the runners it forks as TAB-separated lines through
 * pipes. Linea escapes each field and joins them; a receiver reads with Lee, splits the text with
 * Lineas and each line with Campos, which undoes the escapes. EstadoDe turns a wait status into
 * the exit code the runner reports.
 */
#include "tests/e2e/runner/tuberia.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace corvane::e2e {
namespace {

std::string Escapa(const std::string& s) {
  std::string out;
  for (char c : s) {
    // The backslash is doubled so a reader can tell an escaped TAB ("\t") from a field that holds
    // a backslash before a "t".
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Desescapa(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A lone backslash at the end stays as it is. Any escaped character other than t, n or r
    // stands for itself, so "\\" gives one backslash.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

}  // namespace

std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> campos;
  std::size_t desde = 0;
  for (;;) {
    const std::size_t tab = linea.find('\t', desde);
    // Only raw TABs split fields, as TABs inside fields travel as "\t". An empty line gives one
    // empty field.
    campos.push_back(Desescapa(linea.substr(desde, tab == std::string::npos ? std::string::npos : tab - desde)));
    if (tab == std::string::npos) return campos;
    desde = tab + 1;
  }
}

std::string Linea(std::initializer_list<std::string> campos) {
  std::string linea;
  for (const std::string& c : campos) linea += (linea.empty() ? "" : "\t") + Escapa(c);
  return linea + "\n";
}

void Tuberia(int fd[2]) {
  if (::pipe2(fd, O_CLOEXEC) != 0) {
    std::cout << "FAIL: a pipe cannot be made: " << std::strerror(errno) << std::endl;
    std::_Exit(1);
  }
}

void EscribeTodo(int fd, const std::string& s) {
  const char* p = s.data();
  std::size_t resta = s.size();
  while (resta > 0) {
    const ssize_t n = ::write(fd, p, resta);
    // A write cut by a signal is retried. Any other failure stops and leaves the rest unwritten.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    resta -= static_cast<std::size_t>(n);
  }
}

std::string Lee(int fd, bool hastaEnd) {
  std::string todo;
  char bufer[65536];
  for (;;) {
    // The check runs before each read, so reading stops at a final "END" line without waiting for
    // the writer to close.
    if (hastaEnd && (todo == "END\n" || (todo.size() >= 5 && todo.compare(todo.size() - 5, 5, "\nEND\n") == 0))) break;
    const ssize_t n = ::read(fd, bufer, sizeof bufer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    todo.append(bufer, static_cast<std::size_t>(n));
  }
  return todo;
}

std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  std::size_t desde = 0;
  // A final line feed adds no empty line: "a\nb\n" gives "a" and "b".
  while (desde < texto.size()) {
    const std::size_t fin = texto.find('\n', desde);
    lineas.push_back(texto.substr(desde, fin == std::string::npos ? std::string::npos : fin - desde));
    if (fin == std::string::npos) break;
    desde = fin + 1;
  }
  return lineas;
}

// A runner a signal ended, or one that did not exit, counts as 1.
int EstadoDe(int estado) { return WIFEXITED(estado) ? WEXITSTATUS(estado) : 1; }

}  // namespace corvane::e2e
