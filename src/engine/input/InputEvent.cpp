/*
 * Finds keys by name, ignoring case, and tells new presses from other input events.
 */
#include "engine/input/InputEvent.h"

#include <algorithm>
#include <cctype>

namespace rh {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};
constexpr NamedKey kNamed[] = {
    {"left", Key::kLeft},     {"right", Key::kRight}, {"up", Key::kUp},
    {"down", Key::kDown},     {"space", Key::kSpace}, {"enter", Key::kEnter},
    {"escape", Key::kEscape}, {"tab", Key::kTab},     {"backspace", Key::kBackspace},
};

bool SameLetters(std::string_view a, std::string_view b) {
  // Given both ends, std::equal also compares lengths, so "spac" does not match "space".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

Key KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // Relies on kA to kZ being consecutive in the enum, as k0 to k9 must be below: "D" gives 'd' -
    // 'a' = 3, and kA + 3 is kD.
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::kA) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::k0) + (c - '0'));
  }
  for (const NamedKey& n : kNamed)
    if (SameLetters(name, n.name)) return n.key;
  return Key::kUnknown;
}

bool IsPress(const InputEvent& event) {
  if (const auto* key = std::get_if<KeyEvent>(&event)) return key->down && !key->repeat;
  if (const auto* button = std::get_if<PadButtonEvent>(&event)) return button->down;
  // What is left is an axis event, which never counts as a press, however far it moved.
  return false;
}

}  // namespace rh
