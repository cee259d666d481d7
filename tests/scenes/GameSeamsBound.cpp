// Every game test runs with the game's seams bound (the kinds of level, the promotional clip's
// screen), as the game binds them when it starts.
#include <gtest/gtest.h>

#include "scenes/GameScenes.h"

namespace {

class GameSeamsBound : public ::testing::Environment {
  public:
    void SetUp() override { keel::BindGameSeams(); }
};

[[maybe_unused]] ::testing::Environment* const kBound =
    ::testing::AddGlobalTestEnvironment(new GameSeamsBound);

}  // namespace
