// Every sound of the game sounds different on the desktop.
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/ToneRecipe.h"
#include "game/sound/GameSound.h"

TEST(SoundRecipes, EverySoundIdOfTheGameGetsItsOwnAudibleTone) {
  std::map<std::string, engine::ToneRecipe> seen;
  // The walk starts at id 1 and stops at the first empty name, so a sound added at the end of the
  // id range is covered without editing this test.
  for (int i = 1;; ++i) {
    const std::string& name = GameSound::Name(static_cast<AudioEnums::SoundId>(i));
    if (name.empty()) break;
    const engine::ToneRecipe r = engine::ToneRecipe::ForSound(name);
    ASSERT_FALSE(r.notes.empty()) << name;
    for (const auto& n : r.notes) {
      EXPECT_GT(n.hz, 100) << name;
      EXPECT_GT(n.seconds, 0.05) << name;
    }
    // Compared before the recipe is stored, so a sound never meets itself.
    for (const auto& [other, recipe] : seen) EXPECT_FALSE(recipe == r) << name << " sounds like " << other;
    seen.emplace(name, r);
  }
  // A gap in the ids would end the walk early; this floor catches that.
  EXPECT_GE(seen.size(), 30u);
  EXPECT_EQ(engine::ToneRecipe::ForSound("coins"), engine::ToneRecipe::ForSound("coins"));
}
