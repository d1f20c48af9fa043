/*
 * Fills in one level button at Start, from the fixed name table and the star count in the prefs.
 * Describe's check on the level number is what keeps the table index in range.
 */
#include "selection/LevelTile.h"

#include <string>

#include "engine/core/Engine.h"
#include "selection/LevelNames.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void LevelTile::Start() {
  // Level 1 reads entry 0; the index is not checked here.
  Name->text = std::string(kLevelNames[static_cast<size_t>(level - 1)]);
  // A hand-edited count beyond the three stars shows three, below one shows none.
  const int won = engine().prefs().GetInt(keys::LevelStars(level));
  for (size_t i = 0; i < Stars.size(); ++i) Stars[i]->SetActive(static_cast<int>(i) < won);
}

void LevelTile::Describe(rh::ClassBuilder<LevelTile>& c) {
  c.looksOnlyObject()
      .field("level", &LevelTile::level)
      .requirement([](const LevelTile& t) {
        // An empty string means no complaint. The field's default of 0 is refused, so each tile
        // must be given its level.
        if (t.level >= 1 && t.level <= kLevelCount) return std::string();
        return "level " + std::to_string(t.level) + " is not one of levels 1 to " +
               std::to_string(kLevelCount);
      })
      .field("Name", &LevelTile::Name)
      .required()
      .field("Stars", &LevelTile::Stars)
      .required();
}

}  // namespace rockhaul
