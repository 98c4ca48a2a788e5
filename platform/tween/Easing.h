#pragma once

namespace gf {

enum class Ease { Linear, InOutSine, Spring, OutQuad, InOutQuad };

// Maps progress t in [0, 1] to the eased fraction; 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

// The offset curve of a punch: starts and ends at 0, first swing toward +1, decaying.
// `vibrato` is the number of swings, `elasticity` (0..1) how far it swings back past 0.
float PunchCurve(float t, int vibrato, float elasticity);

}  // namespace gf
