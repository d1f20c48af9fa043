#pragma once
#include <string>
#include <vector>

namespace rh::clips {

// The game's sounds, made from sines, squares and noise at start-up: no sound files ship.
// Samples are mono floats in -1..1.
//
// Names: "horn1" … "horn5", "brake", "coin", "cry" (a hit pedestrian), "explosion", "click" (a
// button), and the loops "drill", "engine", "hydraulic" (an arm's pump) and "gravel" (tyres off
// the road).

// Every clip name the synthesiser knows, in a fixed order.
const std::vector<std::string>& Names();
// True for the clips made to repeat seamlessly.
bool Loops(const std::string& name);
// The clip at `sampleRate` samples a second; empty for a name it does not know.
std::vector<float> Synthesise(const std::string& name, int sampleRate);
// A short neutral tone that stands in for a clip nobody made.
std::vector<float> Blip(int sampleRate);

}  // namespace rh::clips
