#include "engine/audio/sdl/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace rh::clips {

namespace {

constexpr double kTau = 6.283185307179586;

using Samples = std::vector<float>;

Samples Silence(double seconds, int rate) {
  return Samples(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
}

// Fixed seed: a clip sounds the same on every run.
class Noise {
 public:
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(static_cast<double>(state_ >> 40) / 8388608.0 - 1.0);
  }

 private:
  uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

// A square with rounded corners: the buzz of a square without its harshness.
double SoftSquare(double phase) {
  return std::tanh(3.0 * std::sin(kTau * phase));
}

// Linear attack, then flat, then a linear release ending exactly at `length`.
double Gate(double t, double length, double attack, double release) {
  if (t < 0.0 || t >= length) return 0.0;
  double a = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0.0 ? std::min(1.0, (length - t) / release) : 1.0;
  return std::min(a, r);
}

// Scales to a peak of `peak` (quiet clips are not blown up past it).
void Normalise(Samples& s, float peak) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::abs(v));
  if (max <= 0.0f) return;
  for (float& v : s) v *= peak / max;
}

// One-shots start and end on silence, whatever the recipe did at its edges.
void FadeEdges(Samples& s, int rate) {
  const size_t in = static_cast<size_t>(0.004 * rate), out = static_cast<size_t>(0.010 * rate);
  for (size_t i = 0; i < std::min(in, s.size()); ++i)
    s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < std::min(out, s.size()); ++i)
    s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// A note for the horns: two pitches at once, as real horns have.
struct Tone {
  double start, length;
  double lowHz, highHz;
};

Samples Horn(const std::vector<Tone>& tones, double seconds, int rate, bool mellow) {
  Samples s = Silence(seconds, rate);
  for (const Tone& tone : tones) {
    for (size_t i = 0; i < s.size(); ++i) {
      double t = static_cast<double>(i) / rate - tone.start;
      double g = Gate(t, tone.length, 0.012, 0.05);
      if (g <= 0.0) continue;
      double a = tone.lowHz * t, b = tone.highHz * t;
      // The truck horn is rounder: sines with a little second harmonic instead of squares.
      double v = mellow ? std::sin(kTau * a) + 0.35 * std::sin(2 * kTau * a) + std::sin(kTau * b) +
                              0.35 * std::sin(2 * kTau * b)
                        : SoftSquare(a) + SoftSquare(b);
      s[i] += static_cast<float>(g * v);
    }
  }
  Normalise(s, 0.7f);
  return s;
}

Samples Brake(int rate) {
  // The hiss of an air brake: bright noise that dies away, over a faint short squeal.
  Samples s = Silence(0.8, rate);
  Noise noise;
  double low = 0.0;
  const double k = 1.0 - std::exp(-kTau * 1500.0 / rate);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double n = noise.Next();
    low += k * (n - low);
    double hiss = (n - low) * std::exp(-t / 0.22);
    double squeal = 0.25 * std::sin(kTau * 2200.0 * t) * std::exp(-t / 0.08);
    s[i] = static_cast<float>(Gate(t, 0.8, 0.005, 0.05) * (hiss + squeal));
  }
  Normalise(s, 0.5f);
  return s;
}

// Loops last a whole number of periods of every tone in them, and their noise is gated to
// silence at the seam, so they repeat without a click.
Samples Drill(int rate) {
  constexpr double kLength = 0.5;
  Samples s = Silence(kLength, rate);
  Noise noise;
  double low = 0.0;
  const double k = 1.0 - std::exp(-kTau * 900.0 / rate);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double rattle = std::pow(std::sin(kTau * 12.0 * t), 2.0);  // 24 knocks a second
    low += k * (noise.Next() - low);
    double motor =
        SoftSquare(110.0 * t) * (0.55 + 0.45 * rattle) + 0.5 * std::sin(kTau * 220.0 * t);
    s[i] = static_cast<float>(0.6 * motor + 2.5 * low * rattle);
  }
  Normalise(s, 0.5f);
  return s;
}

// `seconds` of a wave given as a function of time, scaled to `peak`.
Samples Wave(double seconds, int rate, float peak, const std::function<double(double)>& wave) {
  Samples s = Silence(seconds, rate);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(wave(static_cast<double>(i) / rate));
  Normalise(s, peak);
  return s;
}

Samples EngineHum(int rate) {
  return Wave(0.5, rate, 0.5f, [](double t) {
    double wobble = 1.0 + 0.15 * std::sin(kTau * 12.0 * t);
    double v = std::sin(kTau * 46.0 * t) + 0.5 * std::sin(kTau * 92.0 * t) +
               0.3 * std::sin(kTau * 138.0 * t) + 0.15 * std::sin(kTau * 184.0 * t);
    return wobble * v;
  });
}

// A hydraulic pump's whine: a bright buzz at 300 Hz over a pump's 25 pulses a second, both a
// whole number of times in the loop.
Samples Hydraulic(int rate) {
  return Wave(0.4, rate, 0.5f, [](double t) {
    double pulse = 0.8 + 0.2 * std::sin(kTau * 25.0 * t);
    return pulse * (SoftSquare(300.0 * t) * 0.5 + std::sin(kTau * 600.0 * t) * 0.35 +
                    std::sin(kTau * 900.0 * t) * 0.15);
  });
}

// Stones crunching under tyres: dull noise with short bright grains, in swells that fall silent
// at the seam, as the drill's rattle does.
Samples Gravel(int rate) {
  constexpr double kLength = 1.0;
  Samples s = Silence(kLength, rate);
  Noise noise;
  double low = 0.0, grain = 0.0;
  const double k = 1.0 - std::exp(-kTau * 700.0 / rate);
  const double grainFade = std::exp(-1.0 / (0.004 * rate));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double n = noise.Next();
    low += k * (n - low);
    if (std::abs(noise.Next()) > 0.9992f) grain = 1.0;
    grain *= grainFade;
    double swell = std::pow(std::sin(kTau * 3.0 * t), 2.0);  // six a second
    s[i] = static_cast<float>(swell * (2.0 * low + 0.8 * n * grain));
  }
  Normalise(s, 0.5f);
  return s;
}

Samples Coin(int rate) {
  // Two rising notes, the second ringing out.
  Samples s = Silence(0.42, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = t < 0.08 ? 0.8 * SoftSquare(988.0 * t)
                        : SoftSquare(1319.0 * t) * std::exp(-(t - 0.08) / 0.11);
    s[i] = static_cast<float>(v);
  }
  Normalise(s, 0.55f);
  return s;
}

// How loud a vowel's resonances make a harmonic at `hz`: an "ah".
double Formants(double hz) {
  auto peak = [hz](double centre, double width, double gain) {
    double d = (hz - centre) / width;
    return gain / (1.0 + d * d);
  };
  return peak(800.0, 120.0, 1.0) + peak(1200.0, 150.0, 0.6) + peak(2500.0, 250.0, 0.2);
}

Samples Cry(int rate) {
  // A short, falling "aah!": harmonics of a sliding voice, shaped by the vowel.
  constexpr double kLength = 0.7;
  Samples s = Silence(kLength, rate);
  double phase = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double f0 = (420.0 - 160.0 * (t / kLength)) * (1.0 + 0.03 * std::sin(kTau * 6.0 * t));
    phase += f0 / rate;
    double v = 0.0;
    for (int h = 1; h * f0 < 4000.0; ++h) v += Formants(h * f0) * std::sin(kTau * h * phase);
    s[i] = static_cast<float>(Gate(t, kLength, 0.03, 0.18) * v);
  }
  Normalise(s, 0.7f);
  return s;
}

Samples Explosion(int rate) {
  // Rumbling noise whose brightness falls away, a low thump, and a few crackles early on.
  constexpr double kLength = 1.6;
  Samples s = Silence(kLength, rate);
  Noise noise;
  double low = 0.0, thumpPhase = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double cutoff = 200.0 + 2800.0 * std::exp(-t / 0.25);
    low += (1.0 - std::exp(-kTau * cutoff / rate)) * (noise.Next() - low);
    thumpPhase += (30.0 + 40.0 * std::exp(-t / 0.15)) / rate;
    double n = noise.Next();
    double crackle = t < 0.6 && std::abs(n) > 0.9985f ? n * std::exp(-t / 0.3) : 0.0;
    double v = 1.6 * low * std::exp(-t / 0.4) +
               0.8 * std::sin(kTau * thumpPhase) * std::exp(-t / 0.25) + 0.6 * crackle;
    s[i] = static_cast<float>(Gate(t, kLength, 0.003, 0.3) * v);
  }
  Normalise(s, 0.9f);
  return s;
}

Samples Click(int rate) {
  Samples s = Silence(0.05, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = std::sin(kTau * 1800.0 * t) * std::exp(-t / 0.008) +
               0.6 * std::sin(kTau * 900.0 * t) * std::exp(-t / 0.015);
    s[i] = static_cast<float>(v);
  }
  Normalise(s, 0.5f);
  return s;
}

struct Recipe {
  std::function<Samples(int rate)> make;
  bool loops = false;
};

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      {"horn1", {[](int r) {
         return Horn({{0.0, 0.5, 440.0, 554.0}}, 0.5, r, false);
       }}},
      {"horn2", {[](int r) {
         return Horn({{0.0, 0.8, 185.0, 233.0}}, 0.8, r, true);
       }}},
      {"horn3", {[](int r) {
         return Horn({{0.0, 0.14, 523.0, 659.0}, {0.22, 0.14, 523.0, 659.0}}, 0.36, r, false);
       }}},
      {"horn4", {[](int r) {
         return Horn({{0.0, 0.45, 740.0, 880.0}}, 0.45, r, false);
       }}},
      {"horn5", {[](int r) {
         return Horn(
             {{0.0, 0.15, 392.0, 784.0}, {0.16, 0.15, 494.0, 988.0}, {0.32, 0.3, 587.0, 1175.0}},
             0.62, r, false);
       }}},
      {"brake", {Brake}},
      {"drill", {Drill, true}},
      {"engine", {EngineHum, true}},
      {"hydraulic", {Hydraulic, true}},
      {"gravel", {Gravel, true}},
      {"coin", {Coin}},
      {"cry", {Cry}},
      {"explosion", {Explosion}},
      {"click", {Click}},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, recipe] : Recipes()) n.push_back(name);
    return n;
  }();
  return names;
}

bool Loops(const std::string& name) {
  auto it = Recipes().find(name);
  return it != Recipes().end() && it->second.loops;
}

std::vector<float> Synthesise(const std::string& name, int sampleRate) {
  auto it = Recipes().find(name);
  if (it == Recipes().end() || sampleRate <= 0) return {};
  Samples s = it->second.make(sampleRate);
  if (!it->second.loops) FadeEdges(s, sampleRate);
  return s;
}

std::vector<float> Blip(int sampleRate) {
  if (sampleRate <= 0) return {};
  Samples s = Silence(0.12, sampleRate);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / sampleRate;
    s[i] = static_cast<float>(Gate(t, 0.12, 0.005, 0.08) * std::sin(kTau * 660.0 * t));
  }
  Normalise(s, 0.4f);
  FadeEdges(s, sampleRate);
  return s;
}

}  // namespace rh::clips
