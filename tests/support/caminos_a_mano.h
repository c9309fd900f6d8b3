#pragma once
// The ways of a limited ORBIT axis to a target on its travel, each verdict worked out by hand: the
// rule of the way (acqdef::CaminoFueraDeLimites) is held to them, and the simulated ORBIT's limit
// switch to each one's meaning (controlador_test).
//
// On the travel from LIM_RET forwards to LIM_IDA (as the ORBIT is set up with it), a move from one
// place to another goes the one way within it; "Daf<" makes that way unless the way passes 0,
// leaves 0 backwards or reaches 0 forwards (it counts from 0 up to 360), "Dar<" unless it passes
// 180, leaves 180 forwards or reaches 180 backwards (it counts from -180 up to 180). A move to a
// target is refused where from some place of the travel, where the axis may stand as the run starts,
// neither mode makes the way; `desde` names such a place for the refused ones.
namespace corvane::test {

struct CaminoAMano {
  double ret, ida;  // LIM_RET, LIM_IDA
  double destino;   // PTOREPOSO of ROLL, as the limits file gives it
  bool rehusado;
  double desde;     // a place from which no mode makes the way (refused only)
};
inline constexpr CaminoAMano kCaminosAMano[] = {
    // 100 forwards to 80 (the window shows -260 to 80): 0 at 260 on the travel, 180 at 80, no 90.
    {100, 80, 180, true, 40},   // from 40 the way goes back through 0 to 180: "Daf<" goes forwards, "Dar<" too
    {100, 80, 0, true, 150},    // from 150 the way goes forwards through 180 to 0: "Daf<" goes back, "Dar<" passes 180
    {100, 80, 270, false, 0},   // between 180 and 0: from below it "Daf<", from above it "Dar<"
    {100, 80, 200, false, 0},
    {100, 80, 350, false, 0},
    {100, 80, 120, true, 40},   // from 40 the way back passes 0 and 180
    {100, 80, 60, true, 130},   // from 130 the way forwards passes 180 and 0
    // 120 forwards to 60 (-240 to 60): 0 at 240, 180 at 60.
    {120, 60, 180, true, 30},
    {120, 60, 0, true, 150},
    {120, 60, 270, false, 0},
    {120, 60, 300, false, 0},
    {120, 60, 150, true, 30},
    // A whole turn from 90 (LIM_IDA = LIM_RET = 90): 0 at 270, 180 at 90.
    {90, 90, 180, true, 30},
    {90, 90, 0, true, 135},
    {90, 90, 270, false, 0},
    {90, 90, 90, false, 0},     // its end at both sides: forwards from 0 to 90 ("Daf<"), back from 180
    {90, 90, 135, true, 30},
    // -90 to 90 (the elevation): holds 0, not 180: "Dar<" makes every way.
    {-90, 90, 0, false, 0},
    {-90, 90, 90, false, 0},
    {-90, 90, -90, false, 0},
    {-90, 90, -30, false, 0},
    // 10 to 350: holds 180, not 0: "Daf<" makes every way.
    {10, 350, 180, false, 0},
    {10, 350, 10, false, 0},
    {10, 350, 350, false, 0},
    {10, 350, 90, false, 0},
    // -180 to 180: a whole turn from 180, which holds 180 at its ends only: "Dar<" reaches 180
    // forwards at the far end and leaves it backwards from there.
    {-180, 180, 0, false, 0},
    {-180, 180, 180, false, 0},
    {-180, 180, 90, false, 0},
    {-180, 180, -90, false, 0},
    // -90 to 250 (270 forwards to 250): 0 at 90, 180 at 270.
    {-90, 250, 0, false, 0},
    {-90, 250, 180, false, 0},
    {-90, 250, 90, false, 0},
    {-90, 250, 200, true, 320},
    {-90, 250, 250, true, 320},
    {-90, 250, -90, true, 210},
};

}  // namespace corvane::test
