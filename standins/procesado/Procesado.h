#pragma once
// The stand-ins of the outside processing programs. Each takes the command line corvane gives it
// (arguments from 1; element 0 is the program's own name) and returns its exit status:
//   QUINDAL <control .QUI> <listing .QUO>   drift compensation: result <control's output>.RCF/.BCF
//   TRAMUL  <control .TRI> <listing .TRO>   spherical near to far field: result .RFF/.BFF
//   MOLTEP  <control .MOI> <listing .MOO>   spherical wave expansion: result .RFF/.BFF
//   TRAMUL or MOLTEP <fichcal.tri> <fichcal.TRO>   probe calibration: result file named in the
//                                           control file (Fich_res.PRB)
//   RAVUN   <control .RAI>                  cylindrical near to far field: result .RFF/.BFF, listing
//                                           ravun<code>.log beside the control file
//   LISOT   <control .LSI> <listing .LSO>   planar near to far field: result .RFF/.BFF
//   BENTRA  <control .BEI> <listing .BEO>   rotation in place (utility 3) or grid change to .RUF/.BUF
// None of them computes anything: see standins/comun/SustitutoProcesado.h.
#include <ostream>
#include <string>
#include <vector>

namespace corvane::standins {

int PROGRAMA_QUINDAL(const std::vector<std::string>& args, std::ostream& consola);
// TRAMUL and MOLTEP read the same control file; `programa` names which one runs.
int PROGRAMA_TRAMUL_MOLTEP(const std::string& programa, const std::vector<std::string>& args, std::ostream& consola);
class Informe;
class Control;
// The probe-calibration form of the TRAMUL and MOLTEP control file (its first line "CALIBRADO DE
// SONDA"): the result file the calibration reads back, with the ideal probe's values.
[[noreturn]] void PROGRAMA_CALIBRADO_SONDA(Informe& inf, Control& c, const std::string& programa);
int PROGRAMA_RAVUN(const std::vector<std::string>& args, std::ostream& consola);
int PROGRAMA_LISOT(const std::vector<std::string>& args, std::ostream& consola);
int PROGRAMA_BENTRA(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::standins
