#pragma once

namespace rockhaul {
// The main menu, its rewards and the rewards components they use.
void RegisterMenuComponents();
}  // namespace rockhaul
