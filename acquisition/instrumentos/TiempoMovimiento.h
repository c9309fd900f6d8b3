#pragma once
// What a motion of an axis takes, as the positioner units and the run both reckon it: the distance
// round a turn a motion goes, the seconds it takes at its speed, and how long it is waited for
// before the axis is taken for stuck.
//
// A motion that does not end within the time its distance takes at its speed (PlazoMovimiento) is
// commanded again, at most kReiniciosMovimiento times, and then fails with "El eje N no termina su
// movimiento".

inline constexpr double kTiempoMovimiento = 360;    // seconds a motion is given at the least
inline constexpr int kReiniciosMovimiento = 3;      // new commands of one motion before it fails
inline constexpr double kFactorPlazo = 2;           // times the time a motion takes at its speed
inline constexpr double kMargenPlazo = 60;          // seconds more, to set off and settle

// Distance from `desde` to `hasta` round a rotary axis forwards ('f', as a sweep runs) or the
// shorter way ('d', as the controllers take "Dad<" on a free axis and a drive its freely turning
// axis); straight along a linear axis (`rotativo` false).
double DistanciaGiro(double desde, double hasta, char sentido, bool rotativo);

// The seconds a motion of the axis takes: `distancia` at `porcentaje` of `velocidadPlena` (the
// axis's units a second at 100 %; a speed above 100 % runs at full speed). Infinite without a speed.
double SegundosMovimiento(double distancia, double velocidadPlena, double porcentaje);
// The seconds a motion that takes `segundos` (a move, or a sweep with the legs it runs) is given
// before the axis is taken for stuck: kFactorPlazo times them and kMargenPlazo more, never less
// than `minimo`, which a motion without a speed gets (the rules refuse it).
double PlazoMovimiento(double segundos, double minimo = kTiempoMovimiento);
