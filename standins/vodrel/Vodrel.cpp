/*
 * Reads the measurement file pair named by the first argument and lays its values out as listing
 * lines. It writes those lines to the path in the second argument through an output file tied to a
 * result, which is committed after the file is closed. The console then names both files and gives
 * the count and type of the values.
 */
#include "standins/vodrel/Vodrel.h"

#include "standins/comun/ListadoAscii.h"
#include "standins/comun/MedidaGeneral.h"
#include "standins/comun/Sustituto.h"
#include "tools/common/ficheros.h"

namespace corvane::vodrel {

int PROGRAMA_VODREL(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) {
    standins::Presenta(con, "VODREL", "LISTADO ASCII DE UN PAR DE FICHEROS DE MEDIDA");
    // The program's own path is args[0], so four entries means the three arguments of the usage
    // line.
    if (args.size() != 4)
      standins::Falla(con, {"USO: VODREL <FICHERO DE CABECERA> <LISTADO ASCII> 1"});
    if (args[3] != "1")
      standins::Falla(con, {"OPCION \"" + args[3] + "\" NO ADMITIDA: ESTE SUSTITUTO SOLO ESCRIBE LA OPCION 1",
                            "(LOS VALORES TAL COMO LOS GUARDA EL FICHERO)"});
    const standins::MedidaGeneral m = standins::LeeMedidaGeneral(con, args[1]);
    // Everything is read and laid out before the listing is created.
    const std::vector<std::string> lineas = standins::LineasListado(m);
    tools::Result resultado;
    tools::OutputFile salida(resultado, args[2]);
    for (const std::string& l : lineas) salida.Line(l);
    salida.Close();
    // The file is closed first, and only then is the result committed.
    resultado.Commit();
    con.Free({"FICHERO DE CABECERA : " + args[1]});
    con.Free({"LISTADO ASCII       : " + args[2]});
    con.Free({"VALORES", static_cast<std::int64_t>(m.valores.size()), "DE TIPO " + m.tipoValor});
    con.Stop(" - FIN DEL PROGRAMA VODREL (SUSTITUTO) -");
  });
}

}  // namespace corvane::vodrel
