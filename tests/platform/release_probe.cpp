// Compiled by the Release-warnings test at -O3 with the project's warnings as errors: GCC 12 warns
// (-Wrestrict) inside std::string's own code for this assignment, where no overlap can happen.
#include <string>

void Assign(std::string& s) { s = "a"; }
