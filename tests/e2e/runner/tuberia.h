#pragma once
// The messages between a runner and the runners it forks (a run replayed with the disc full at a
// write, a play of the crawl during a run): lines of fields separated by TABs, each field with its
// backslashes, TABs and line ends escaped, through pipes that the programs corvane starts do not
// inherit.
#include <initializer_list>
#include <string>
#include <vector>

namespace corvane::e2e {

// One line of fields, ended by a line feed.
std::string Linea(std::initializer_list<std::string> campos);
// The fields of a line (without its line feed).
std::vector<std::string> Campos(const std::string& linea);
// The lines of a text, without their line feeds.
std::vector<std::string> Lineas(const std::string& texto);

// A pipe whose ends the programs corvane starts do not inherit; a runner that cannot make one
// ends with the reason.
void Tuberia(int fd[2]);
void EscribeTodo(int fd, const std::string& s);
// What a pipe brings up to its end, or up to a line "END" when `hastaEnd`.
std::string Lee(int fd, bool hastaEnd);
// The exit status of a runner that ended, 1 when a signal ended it.
int EstadoDe(int estado);

}  // namespace corvane::e2e
