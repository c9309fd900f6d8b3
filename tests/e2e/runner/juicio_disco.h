#pragma once
// How a run replayed with the disc full at one of its writes is judged (each_write.cpp plays the
// replays): the one box it showed after the write that failed, and the files it left on disc
// against those it started from and those the uninterrupted run wrote.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/runner/foto.h"

namespace corvane::e2e {

// The size and a hash of a file's bytes as two runs of the same work write them: the CREATION
// line of a measurement header (the clock of the program that made it) left out.
using Contenido = std::pair<std::uintmax_t, std::size_t>;
Contenido DeBytes(const std::string& bytes);

// The files of every mapped drive, with the contents of those a run may write (up to 1 MB: the
// programs of the range, which no run writes, are larger) when `contenido`.
Foto FotoDeUnidades(bool contenido);

// What is wrong with what a replay left on the mapped drives: `antes` as the files were when it
// began, `referencia` as the uninterrupted run left them, `versiones` every content the
// uninterrupted run gave each file it wrote (by host path). Every file is as it was or whole as
// the run writes it; nothing is gone that the run keeps (a file set aside under another name is
// kept); nothing is left that the run does not leave but an earlier file set aside under another
// name (the earlier results of a step the full disc made fail) and what `conservables` (Windows
// paths whose names may hold * and ?) lets a stopped run keep, and that whole. One sentence a
// finding.
std::vector<std::string> JuzgaFicheros(const Foto& antes, const Foto& referencia,
                                       const std::map<std::string, std::set<Contenido>>& versiones,
                                       const std::vector<std::string>& conservables);

// What is wrong with the one box a replay showed after the write that failed: it must say that
// the disc is full, have an icon, name what failed rather than a handler, and pass the box judge.
std::vector<std::string> JuzgaCaja(const std::string& titulo, const std::string& icono, const std::string& texto);

}  // namespace corvane::e2e
