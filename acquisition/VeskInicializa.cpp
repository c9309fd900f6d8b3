#include "acquisition/VeskInicializa.h"

#include "acquisition/VeskVariablesCom.h"
#include "platform/text/vbtext.h"

namespace text = corvane::text;

std::int16_t CuentaPuntosEje(const std::string& inicio, const std::string& fin, const std::string& incremento,
                             bool envolvente) {
  double a = text::Val(inicio);
  double b = text::Val(fin);
  double d = text::Val(incremento);
  if (d == 0) return 1;
  double recorrido = b - a;
  if (envolvente && b < a) recorrido = static_cast<double>(text::CLng(b + 360 - a) % 360);
  return text::CInt(recorrido / d + 1);
}

void CalculaPuntosMedida() {
  RetornoBarrido = 0;

  bool refA1 = text::EqualsNoCase(TestSetRef, "a1");
  bool prinB1 = text::EqualsNoCase(TestSetPrin, "b1");
  ParametroS = refA1 ? (prinB1 ? "S11" : "S21") : (prinB1 ? "S12" : "S22");

  std::string eje = text::UCase(EjeBarrido);
  bool ejeLineal = eje == "EJEX" || eje == "EJEY";
  bool ejeGiratorio = eje == "AZIM" || eje == "ROLL" || eje == "ELEV" || eje == "POL";
  if (TipoMedidaAdq == "1" || TipoMedidaAdq == "3" || TipoMedidaAdq == "4") {
    PuntosBarrido = CuentaPuntosEje(InicioBarrido, FinBarrido, IncrementoBarrido, true);
    NumeroBarridos = CuentaPuntosEje(InicioSalto, FinSalto, IncrementoSalto, true);
  } else if (TipoMedidaAdq == "2") {
    PuntosBarrido = CuentaPuntosEje(InicioBarridoTheta, FinBarridoTheta, IncrementoBarridoTheta, true);
    NumeroBarridos = 2;
  } else if (TipoMedidaAdq == "5" && ejeLineal) {
    PuntosBarrido = CuentaPuntosEje(InicioBarrido, FinBarrido, IncrementoBarrido, false);
    NumeroBarridos = CuentaPuntosEje(InicioSalto, FinSalto, IncrementoSalto, true);
  } else if (TipoMedidaAdq == "5" && ejeGiratorio) {
    PuntosBarrido = CuentaPuntosEje(InicioBarrido, FinBarrido, IncrementoBarrido, true);
    NumeroBarridos = CuentaPuntosEje(InicioSalto, FinSalto, IncrementoSalto, false);
  } else if (TipoMedidaAdq == "6") {
    PuntosBarrido = CuentaPuntosEje(InicioBarrido, FinBarrido, IncrementoBarrido, false);
    NumeroBarridos = CuentaPuntosEje(InicioSalto, FinSalto, IncrementoSalto, false);
  }
}
