#pragma once
// RESULTA stand-in: draws what it honestly can of a representation definition.
//   RESULTA <definition .RDR>
// It reads the definition with a reader of its own (DefinicionResulta.h), and the ASCII listings
// that RUN REPRESENTATION leaves beside each listed measurement file and beside the marker file. For each
// cut the definition asks for (constant Arg3 or constant Arg4, all of them or the listed values) it
// draws the magnitude of the chosen components in dB against the cut's variable, and their phase
// when asked, as SVG files beside the definition ("<name>_NN_<variable>_<value>_MOD.svg" and
// "_FASE.svg"): the files overlaid when the definition compares them, the envelope mask's CP and
// XP curves over the plots against theta when a marker file is named, with the definition's
// title, labels, axes, grids, normalisation and component swap. "<name>_RESULTA.TXT" lists what was
// drawn and what was not (3-D plots, level zones, contours, XPD and axial-ratio plots,
// transformations, interpolation, parameters, ASCII output). Input it cannot read ends the program
// with a message and a status that is not 0, before any file is written.
#include <ostream>
#include <string>
#include <vector>

namespace corvane::resulta {

int PROGRAMA_RESULTA(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::resulta
