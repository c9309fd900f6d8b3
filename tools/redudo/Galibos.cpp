/*
 * Computes envelope masks sample by sample. Each public routine maps its abscissa to an angle in
 * degrees, either |x| or asin(|k|) for the K forms. It then fills cp, and xp for the CTETH forms,
 * with the value of the first branch whose conditions hold in a piecewise law of log10 of that
 * angle and, for the ITU forms, of D/lambda. An angle that matches no branch gets 100. The
 * templates hold the shared loop; the public routines only choose the law and the angle function,
 * and write the first n entries.
 */
#include "tools/redudo/Galibos.h"

#include <cmath>

namespace corvane::redudo {
namespace {

// These four were single-precision constants in the original routines; comparing against the
// widened values is what puts e.g. 26.3 itself in the next piece of the envelope.
const double k26_3 = static_cast<double>(26.3f);
const double k21_4 = static_cast<double>(21.4f);
const double k20_2 = static_cast<double>(20.2f);
const double k16_7 = static_cast<double>(16.7f);

// With dl = 50, 100/dl = 2: th = 1 gives 100, th = 10 gives 29 - 25 = 4, and th = 30 gives 32 -
// 36.93 = -4.93. With dl <= 5, 100/dl >= 20, so the first branch can never hold.
double Itu5805(double th, double dl) {
  if (th < 20.0 && th >= 100.0 / dl) return 29.0 - 25.0 * std::log10(th);
  if (th >= 20.0 && th < k26_3) return -3.5;
  if (th >= k26_3 && th < 48.0) return 32.0 - 25.0 * std::log10(th);
  if (th >= 48.0) return -10.0;
  return 100.0;
}

// With dl = 100 (lim = 1, quinto = 20), th = 10 gives 49 - 25 - 20 = 4. For dl = 500, quinto =
// 100, so th = 60 takes the first branch ahead of the th >= 48 one.
double Itu5803(double th, double dl, double lim) {
  const double quinto = dl / 5.0;
  if (th >= lim && th < quinto) {
    const double parte = 49.0 - 25.0 * std::log10(th);
    return parte - 10.0 * std::log10(dl);
  }
  if (th < 48.0 && th >= quinto) {
    const double parte = 52.0 - 25.0 * std::log10(th);
    return parte - 10.0 * std::log10(dl);
  }
  if (th >= 48.0) return 10.0 - 10.0 * std::log10(dl);
  return 100.0;
}

// Below 1 degree every test fails, giving 100; the second branch only ever sees [20, 26.3) because
// the first takes [10, 20).
double Cteth213Copolar(double th) {
  const bool ge1 = th >= 1.0;
  if (ge1 && th < 20.0) return 29.0 - 25.0 * std::log10(th);
  if (th >= 10.0 && th < k26_3) return -3.5;
  if (th >= k26_3 && th < 48.0) return 32.0 - 25.0 * std::log10(th);
  if (th >= 48.0) return -10.0;
  return 100.0;
}

double Cteth213Contrapolar(double th) {
  const bool ge1 = th >= 1.0;
  // For example, th = 5 gives 19 - 17.47 = 1.53.
  if (ge1 && th < 7.0) return 19.0 - 25.0 * std::log10(th);
  if (th >= 7.0 && th < k21_4) return -2.0;
  if (th >= k21_4 && th < k26_3) return k20_2 - k16_7 * std::log10(th);
  if (th >= k26_3 && th < 48.0) return 32.0 - 25.0 * std::log10(th);
  if (th >= 48.0) return -10.0;
  return 100.0;
}

template <typename Angulo>
void Itu5805Todos(int n, std::span<const double> x, std::span<double> cp, double dl, Angulo angulo) {
  for (int j = 0; j < n; ++j) cp[j] = Itu5805(angulo(x[j]), dl);
}

template <typename Angulo>
void Itu5803Todos(int n, std::span<const double> x, std::span<double> cp, double dl, Angulo angulo) {
  // lim is worked out once per call rather than once per sample.
  const double lim = 100.0 / dl;
  for (int j = 0; j < n; ++j) cp[j] = Itu5803(angulo(x[j]), dl, lim);
}

template <typename Angulo>
void CtethTodos(int n, std::span<const double> x, std::span<double> cp, std::span<double> xp,
                Angulo angulo) {
  for (int j = 0; j < n; ++j) {
    const double th = angulo(x[j]);
    cp[j] = Cteth213Copolar(th);
    xp[j] = Cteth213Contrapolar(th);
  }
}

}  // namespace

// Dropping the sign makes every mask symmetric in theta.
double AnguloTheta(double x) { return std::fabs(x); }

// Divides radians by degrees per radian: k = 0.5 gives 30. A |k| above 1 makes asin NaN, which
// fails every comparison, so the sample gets 100.
double AnguloSeno(double k) { return std::asin(std::fabs(k)) / 0.017453292519943295; }

void REDUDO_ITU580_5(int n, std::span<const double> x, std::span<double> cp, double dl) {
  Itu5805Todos(n, x, cp, dl, AnguloTheta);
}
void REDUDO_ITU580_3(int n, std::span<const double> x, std::span<double> cp, double dl) {
  Itu5803Todos(n, x, cp, dl, AnguloTheta);
}
void REDUDO_ITU580_5K(int n, std::span<const double> x, std::span<double> cp, double dl) {
  Itu5805Todos(n, x, cp, dl, AnguloSeno);
}
void REDUDO_ITU580_3K(int n, std::span<const double> x, std::span<double> cp, double dl) {
  Itu5803Todos(n, x, cp, dl, AnguloSeno);
}
// One angle per sample feeds both the co-polar and the cross-polar laws.
void REDUDO_CTETH213(int n, std::span<const double> x, std::span<double> cp, std::span<double> xp) {
  CtethTodos(n, x, cp, xp, AnguloTheta);
}
void REDUDO_CTETH213K(int n, std::span<const double> x, std::span<double> cp, std::span<double> xp) {
  CtethTodos(n, x, cp, xp, AnguloSeno);
}

}  // namespace corvane::redudo
