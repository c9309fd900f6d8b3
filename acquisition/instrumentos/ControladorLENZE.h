#pragma once
// What the LENZE unit shows of itself: where a drive axis is sent for a target.
namespace corvane::acquisition {

// Where a LENZE drive axis (1..6) is sent for a target in degrees or cm: a rotary axis takes a
// negative target plus 360; a limited rotary axis takes it within the travel its run set-up wrote
// (from the return limit on, so limits of -90 and 270 reach 200 as 200; with no travel written,
// above 180 minus 360); an unlimited rotary axis takes 360 as 0. A linear axis keeps its target.
// The sweep sets its start and end with the same rule.
double DestinoEnEje(int eje, double destino);

}  // namespace corvane::acquisition
