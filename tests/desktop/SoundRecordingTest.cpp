// The game heard through SDL's disk writer while a scenario plays: a truck driven from standstill
// to its top speed, whose engine note rises with it; a blast 137.2 m from the camera, heard
// 0.4 s late, and one 5 m from it, much the louder.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "WindowedRun.h"

namespace {

using namespace rockhaul_render_test;

constexpr int kRate = 48000;  // what the mixer asks for; the disk writer takes it as it is
constexpr int kChannels = 2;

std::vector<int16_t> Left(const fs::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  std::vector<int16_t> all;
  int16_t frame[kChannels];
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) all.push_back(frame[0]);
  return all;
}

double Seconds(size_t samples) {
  return static_cast<double>(samples) / kRate;
}

// The first sample at or after `from` louder than `floor`; the end when none is.
size_t NextSound(const std::vector<int16_t>& s, size_t from, int floor = 0) {
  while (from < s.size() && std::abs(s[from]) <= floor) ++from;
  return from;
}

// The start of the first stretch of at least `seconds` of silence at or after `from`.
size_t NextSilence(const std::vector<int16_t>& s, size_t from, double seconds) {
  const auto need = static_cast<size_t>(seconds * kRate);
  size_t run = 0;
  for (size_t i = from; i < s.size(); ++i) {
    run = s[i] == 0 ? run + 1 : 0;
    if (run == need) return i + 1 - need;
  }
  return s.size();
}

// Crossings of zero per second over [from, from + seconds): proportional to the note's pitch,
// since a faster note is the same waveform read faster.
double CrossingRate(const std::vector<int16_t>& s, size_t from, double seconds) {
  const size_t to = std::min(s.size(), from + static_cast<size_t>(seconds * kRate));
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n / Seconds(to - from);
}

int Peak(const std::vector<int16_t>& s, size_t from, double seconds) {
  const size_t to = std::min(s.size(), from + static_cast<size_t>(seconds * kRate));
  int peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

class SoundRecording : public Screenshot {
 protected:
  // Plays `script` on the test scene in the window, heard through the disk writer; the left
  // channel of what was heard.
  std::vector<int16_t> Record(const std::string& script) {
    const fs::path raw = dir_ / "heard.raw", file = dir_ / "run.scn";
    std::ofstream(file) << "load SoundCheck\n" << script;
    extraEnv_ = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()};
    int status = Run({"--script", file.string(), "--scenes",
                      std::string(ROCKHAUL_TEST_DIR) + "/desktop/scenes"});
    if (status == kNoDisplay) return {};
    EXPECT_EQ(status, 0) << output_ << errors_;
    std::vector<int16_t> heard = Left(raw);
    EXPECT_GT(heard.size(), static_cast<size_t>(kRate) / 2) << "hardly anything was recorded";
    return heard;
  }
};

TEST_F(SoundRecording, TheEngineNoteRisesWithTheTrucksSpeed) {
  const std::vector<int16_t> heard =
      Record("wait 0.5\ndrive 1 0\nwait 2\nset active @Truck false\nwait 0.6\n");
  if (heard.empty()) GTEST_SKIP() << "no GL context here: " << errors_;
  // From standstill until the truck is switched off at its top speed.
  const size_t start = NextSound(heard, 0);
  const size_t end = NextSilence(heard, start, 0.1);
  ASSERT_LT(end, heard.size()) << "the note never stopped";
  ASSERT_GT(Seconds(end - start), 1.0) << "the note was too short to measure";
  const double idle = CrossingRate(heard, start, 0.2);
  const double fast = CrossingRate(heard, end - static_cast<size_t>(0.25 * kRate), 0.2);
  EXPECT_GT(idle, 40.0) << "no engine note at standstill";
  EXPECT_GT(fast, 1.8 * idle) << "crossings a second at standstill " << idle << ", at speed "
                              << fast;
  std::cout << "engine note: " << idle << " crossings a second at standstill, " << fast
            << " at top speed\n";
}

TEST_F(SoundRecording, ABlastIsHeardAfterItsDistanceDelayAndLouderNear) {
  // The idling truck is switched off as the far blast goes off: the recording's mark.
  const std::vector<int16_t> heard = Record(
      "wait 0.5\nset active @Truck false\nspawn FarBlast at 0 4 125.2 with DistantSound\n"
      "wait 3\nspawn NearBlast at 0 4 -7 with DistantSound\nwait 1.2\n");
  if (heard.empty()) GTEST_SKIP() << "no GL context here: " << errors_;
  const size_t mark = NextSilence(heard, NextSound(heard, 0), 0.1);
  ASSERT_LT(mark, heard.size()) << "the idling note never stopped";
  // 137.2 m at 343 m/s; the mark may fall one mixing buffer (21 ms) apart from the blast.
  const size_t farBoom = NextSound(heard, mark);
  EXPECT_NEAR(Seconds(farBoom - mark), 0.4, 0.03);
  const size_t nearBoom = NextSound(heard, NextSilence(heard, farBoom, 0.1));
  ASSERT_LT(nearBoom, heard.size()) << "the near blast was not heard";
  // The disk writer may fall behind the frames on a busy machine, so the near blast comes a
  // second of silence after the far one has ended (1.6 s), and only the order is checked.
  EXPECT_GT(Seconds(nearBoom - farBoom), 1.6) << "the far blast was cut short";
  const int farPeak = Peak(heard, farBoom, 1.0), nearPeak = Peak(heard, nearBoom, 1.0);
  EXPECT_GT(nearPeak, 4 * farPeak) << "near " << nearPeak << ", far " << farPeak;
  std::cout << "far boom " << Seconds(farBoom - mark) << " s after the mark, peak " << farPeak
            << "; near boom peak " << nearPeak << "\n";
}

}  // namespace
