#pragma once
#include <string>

namespace rockhaul {

// Seconds as "MM : SS": minutes and the remainder's seconds, each at least two digits
// (zero-padded, a minus sign for negatives), joined by " : ". 599 -> "09 : 59", -1 -> "-01 : -01".
std::string TimeText(float seconds);

}  // namespace rockhaul
