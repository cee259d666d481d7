// Every game test runs with the kinds of level bound, as the game binds them when it starts.
#include <gtest/gtest.h>

#include "levels/LevelModes.h"

namespace {

class LevelModesBound : public ::testing::Environment {
  public:
    void SetUp() override { keel::LevelModes::Bind(); }
};

[[maybe_unused]] ::testing::Environment* const kBound =
    ::testing::AddGlobalTestEnvironment(new LevelModesBound);

}  // namespace
