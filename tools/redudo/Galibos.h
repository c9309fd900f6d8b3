#pragma once
// The six envelope masks (gálibos) that redudo can draw. Each routine walks the samples and
// takes the first branch whose conditions hold; that order, not the textbook ranges, decides the
// value at every edge and for unusual D/lambda.
#include <span>

namespace corvane::redudo {

// Co-polar envelopes; they do not touch the cross-polar array (redudo clears it itself).
// X is theta in degrees (any sign) or, for the K forms, k = sin(theta) with |k| <= 1.
void REDUDO_ITU580_5(int n, std::span<const double> x, std::span<double> cp, double dl);
void REDUDO_ITU580_3(int n, std::span<const double> x, std::span<double> cp, double dl);
void REDUDO_ITU580_5K(int n, std::span<const double> x, std::span<double> cp, double dl);
void REDUDO_ITU580_3K(int n, std::span<const double> x, std::span<double> cp, double dl);

// Co-polar and cross-polar envelopes; no D/lambda.
void REDUDO_CTETH213(int n, std::span<const double> x, std::span<double> cp, std::span<double> xp);
void REDUDO_CTETH213K(int n, std::span<const double> x, std::span<double> cp, std::span<double> xp);

// The angle every test works on: |X| for theta, asin(|k|) in degrees for the K forms.
double AnguloTheta(double x);
double AnguloSeno(double k);

}  // namespace corvane::redudo
