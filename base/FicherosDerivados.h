#pragma once
// What the program computes from a measurement pair stands beside it, named after it: a header
// <folder>\<B>.<ext> (B the data-file prefix and the frequency code, A1_10000) and its binary give,
// in the same folder,
//
//   <B>.<ext>.ASC                        its ASCII listing (VODREL: representation, Binary --> ASCII)
//   <B>.QUI .TRI .MOI .DAT .RAI .LSI .BEI  the processing tools' control files (destination base <B>)
//   <B>.QUO .TRO .MOO .KRV .RAO .LSO .BEO  their listings
//   <B>.RCF/.BCF .RFF/.BFF .RUF/.BUF      their result pairs, and <B>.RCF.ASC .RFF.ASC .RUF.ASC
//                                        the listings of those
//   <B>_NN_<variable>_<value>_MOD.svg     the plots RESULTA draws for the representation <B>.RDR
//   (_FASE, each also ending _F<k>), <B>_RESULTA.TXT   and its summary
//   <B>.PRB                              the probe file of a calibration's cut pair
//
// A representation saved under a name of its own (PATRON.RDR) draws from the pair too: RESULTA
// writes its plots and summary beside the definition under the definition's name
// (PATRON_01_PHI_-10.00_MOD.svg, PATRON_RESULTA.TXT). Such a definition is found through the files
// it names: every representation definition of the pair's folder that lists the pair's header, or
// the header of a result computed from it (<B>.RFF), among its measurement files or as its marker
// file, drew from the pair.
//
// When a run sets the pair aside for a new one of the same name, these go with it, under the same
// "_oldN" (the pair's name followed by "_old" and n: A1_10000_old1.CAB.ASC,
// A1_10000_old1_02_PHI_0.00_MOD.svg, the very names the program gives what it computes from
// A1_10000_old1.CAB; a representation's files keep its name in the same way:
// PATRON_old1_01_PHI_-10.00_MOD.svg), so that nothing computed from the earlier data stands beside
// the new data looking current, and a file and the pair it came from keep one number. Only what is
// surely of this pair goes: the definitions (.MED, .PDD, .RDR) stay, so do another frequency's and
// another prefix's files, a plot whose name is also that of another representation of the folder
// (<B>_01_X.RDR draws <B>_01_X_01_PHI_0.00_MOD.svg), and everything but the pair's own listing when
// the folder holds another measurement pair of the same name (<B>.CAB beside <B>.RNF: processing
// and representation write the same names for both) unless a definition names the pair itself.
// A header set aside with its binary names that binary where it went, so that a program that
// follows its ORGANIZATION line (dorero) reads the earlier data, not the new.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Funciones.h"

namespace corvane {

// The measurement files a representation definition names (its measurement list and its marker
// file), as paths; nothing for a definition that cannot be read. Given by the owner of the
// definitions' reader (config::MedidasDeRepresentacion).
using MedidasDeDefinicion = std::function<std::vector<std::string>(const std::string& definicion)>;

// Whether the file named `nombre` was computed from the pair whose header is named `cabecera`,
// both names in one folder, which holds the files named in `carpeta`. Names without the folder;
// letter case ignored, as Windows does.
bool DerivadoDePar(const std::string& nombre, const std::string& cabecera, const std::vector<std::string>& carpeta);

// Whether the file named `nombre` is one RESULTA writes for the representation whose definition is
// named `definicion` (<D>.RDR: a plot <D>_NN_..._MOD.svg, or its summary <D>_RESULTA.TXT), in a
// folder that holds the files named in `carpeta`; not a plot whose name is also that of another
// representation of the folder named after this one and more. Names without the folder; letter case
// ignored.
bool DibujadoPorRepresentacion(const std::string& nombre, const std::string& definicion,
                               const std::vector<std::string>& carpeta);

// The files of the folder of `cabecera` (a path) computed from its pair, by its name and through the
// representation definitions of the folder that name it (`medidas` reads what each names), as full
// paths in the folder's order, each with the base its "_oldN" name keeps (the pair's, or the
// representation's); `excepto` (paths) are left out.
std::vector<FicheroApartable> FicherosDerivados(const std::string& cabecera, const MedidasDeDefinicion& medidas,
                                                const std::vector<std::string>& excepto = {});

// Sets the files `anteriores` aside together under one "_oldN", as ApartaJuntos does (`nombres`
// the names of every file of the set, those that are not there included), then points each
// measurement header among them whose binary went with it (a header .CAB .RNF .RCF .RFF .RBF .RUF
// .REF, its binary .BIN .BNF .BCF .BFF .BBF .BUF .BEF) at the binary's new name in its ORGANIZATION
// line (CabeceraConBinario), written through the one safe replace, so that the earlier pair stays a
// pair and a program that follows that line (dorero) reads the earlier data, not the new; a header
// that cannot be read, or names no binary, stays as it is. Their new names, in order.
// `cabecerasAntes`, when given, receives each header so rewritten: its new name and the bytes it
// held (DevuelveApartados). A rename or a header that fails gives every file its name back and
// raises its error: nothing is set aside then.
std::vector<std::string> ApartaJuntosConCabeceras(const std::vector<FicheroApartable>& nombres,
                                                  const std::vector<FicheroApartable>& anteriores,
                                                  std::vector<std::pair<std::string, std::string>>* cabecerasAntes = nullptr);
// Whether setting `anteriores` aside (ApartaJuntosConCabeceras) writes: a header among them whose
// binary goes with it names a binary in its ORGANIZATION line, which must then name the binary's new
// name. Where nothing may be written (the disc is full), such a set cannot go aside truly: a rename
// alone would leave the earlier header naming the current binary.
bool ApartarReescribeCabeceras(const std::vector<FicheroApartable>& anteriores);

// Sets the pair (`cabecera`, `binario`) aside with the files computed from it (FicherosDerivados,
// but for `excepto`), all under one "_oldN" (ApartaJuntosConCabeceras, which also points each header
// set aside at its binary's new name): n the first for which none of their names, nor the names the
// program gives what it computes from a pair (those that are not there included), is taken. Where
// each file went, header and binary first; empty when none of them was there. `cabecerasAntes` as
// for ApartaJuntosConCabeceras. A rename or a header that fails gives every file its name back and
// raises its error.
std::vector<std::pair<std::string, std::string>> ApartaParConDerivados(
    const std::string& cabecera, const std::string& binario, const MedidasDeDefinicion& medidas,
    const std::vector<std::string>& excepto = {},
    std::vector<std::pair<std::string, std::string>>* cabecerasAntes = nullptr);

// Undoes a setting aside (`movidos`: where each file was, and where it went): the headers that were
// rewritten get their bytes back (`cabecerasAntes`, all of them or none, through the one safe
// replace), then every file its name. Raises the first error; a file already back stays back.
void DevuelveApartados(const std::vector<std::pair<std::string, std::string>>& movidos,
                       const std::vector<std::pair<std::string, std::string>>& cabecerasAntes);

// The lines a run's status box ends with to name the earlier files it set aside (`apartados`: where
// each was, and where it went): a line break, "FICHEROS ANTERIORES APARTADOS:" and, for each file,
// a line break, a TAB, its path, " -> " and the name it is kept under in its folder. Empty when there
// is none.
std::string NotaFicherosApartados(const std::vector<std::pair<std::string, std::string>>& apartados);

}  // namespace corvane
