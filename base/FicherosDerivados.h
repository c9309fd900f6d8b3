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
// When a run sets the pair aside for a new one of the same name, these go with it, under the same
// "_oldN" (the pair's name followed by "_old" and n: A1_10000_old1.CAB.ASC,
// A1_10000_old1_02_PHI_0.00_MOD.svg, the very names the program gives what it computes from
// A1_10000_old1.CAB), so that nothing computed from the earlier data stands beside the new data
// looking current, and a file and the pair it came from keep one number. Only what is surely of
// this pair goes: the definitions (.MED, .PDD, <B>.RDR) stay, so do another frequency's and another
// prefix's files, a plot whose name is also that of another representation of the folder
// (<B>_01_X.RDR draws <B>_01_X_01_PHI_0.00_MOD.svg), and everything but the pair's own listing when
// the folder holds another measurement pair of the same name (<B>.CAB beside <B>.RNF: processing
// and representation write the same names for both).
#include <string>
#include <utility>
#include <vector>

// Whether the file named `nombre` was computed from the pair whose header is named `cabecera`,
// both names in one folder, which holds the files named in `carpeta`. Names without the folder;
// letter case ignored, as Windows does.
bool DerivadoDePar(const std::string& nombre, const std::string& cabecera, const std::vector<std::string>& carpeta);

// The files of the folder of `cabecera` (a path) computed from its pair, as full paths in the
// folder's order; `excepto` (paths) are left out.
std::vector<std::string> FicherosDerivados(const std::string& cabecera, const std::vector<std::string>& excepto = {});

// Sets the pair (`cabecera`, `binario`) aside with the files computed from it (FicherosDerivados,
// but for `excepto`), all under one "_oldN": n the first for which none of their names, nor the
// names the program gives what it computes from a pair (those that are not there included), is
// taken. Where each went, header and binary first; empty when none of them was there. A rename that
// fails gives the files already moved their names back and raises its error.
std::vector<std::pair<std::string, std::string>> ApartaParConDerivados(const std::string& cabecera,
                                                                       const std::string& binario,
                                                                       const std::vector<std::string>& excepto = {});

// The lines a run's status box ends with to name the earlier files it set aside (`apartados`: where
// each was, and where it went): a line break, "FICHEROS ANTERIORES APARTADOS:" and, for each file,
// a line break, a TAB, its path, " -> " and the name it is kept under in its folder. Empty when
// there is none.
std::string NotaFicherosApartados(const std::vector<std::pair<std::string, std::string>>& apartados);
