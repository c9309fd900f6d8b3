#pragma once
// The shared library of the console tools (karvo, quindal, dorero, plenvo, redudo).
//
//   formato.h   Fortran edit descriptors: FormatA/I/F/E/G, Record (a WRITE with nX and "/"),
//               FreeLine/FreeItem (list-directed output), ReadIField/ReadRealField (field input).
//   consola.h   Console (Line, Free, Stop, ErrorBlockAndStop), RunTool (exit statuses),
//               FortranIoError, ProgramStop, FechaHora (dd-MON-yy, hh:mm:ss), name widths.
//   ficheros.h  InitToolDrives, RutaHost (Windows or host names), InputFile (formatted and
//               list-directed reads, streamed), Result (the files of one result, put in place
//               together), OutputFile (CR LF lines), DirectAccessFile (records).
//   medida.h    Campo, LEE_CABECERA, CabeceraSalida/CabeceraHerramientas, ESCRIBE_CABECERA,
//               ESCRIBE_BINARIO.
//
// Executables: corvane_tool_executable(target COMMAND <word> SOURCES ... DEPS ...) puts them in
// ${PROJECT_BINARY_DIR}/tools-bin under their command word.
//
// A tool's main():  InitToolDrives(argv[0]); return RunTool(std::cout, [&](Console& con) {...});
// Inside the body, con.Stop(" - FIN DEL PROGRAMA X -") ends normally (status 0); failures stop
// with kExitStopped, file-layer errors with kExitIoError; con.Aviso(...) makes a normal end
// kExitAviso. Every output file goes through a Result that the body commits before its end:
//   Result r; ESCRIBE_CABECERA(con, r, ...); ESCRIBE_BINARIO(con, r, ...); r.Commit();
#include "tools/common/consola.h"
#include "tools/common/ficheros.h"
#include "tools/common/formato.h"
#include "tools/common/medida.h"
