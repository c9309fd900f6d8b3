// TRESGAL stand-in: the circular-gain program is not part of this installation. It says so and
// ends normally, computing nothing.
#include <iostream>

#include "standins/comun/Sustituto.h"

int main() {
  return corvane::tools::RunTool(std::cout, [](corvane::tools::Console& con) {
    corvane::standins::Presenta(con, "TRESGAL", "GANANCIA CIRCULAR");
    con.Free({"ESTE SUSTITUTO NO CALCULA LA GANANCIA CIRCULAR: NO SE HA CALCULADO NADA"});
    con.Stop(" - FIN DEL PROGRAMA TRESGAL (SUSTITUTO) -");
  });
}
