// The fuzz entry points of the file decoders (fuzz/DecoderTargets.h) over a small corpus made
// from valid files: each whole, every prefix, length fields made huge and random bit flips.
// The fuzzers search much further; this keeps every build exercising the same checks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fuzz/DecoderTargets.h"
#include "persistence/GameMoney.h"
#include "persistence/PersistenceTestKit.h"
#include "run/ConfigSingleton.h"
#include "support/GameHarness.h"

namespace keel {
namespace fuzz {

// Names the target in test listings (its function pointers would show as bytes).
void PrintTo(const DecoderTarget& target, std::ostream* out) {
    *out << target.name;
}

}  // namespace fuzz

namespace {

class DecoderCorpus : public ::testing::TestWithParam<fuzz::DecoderTarget> {
  protected:
    testsupport::GameHarness harness;
    // The decoders log every refusal; the capture keeps that out of the test output.
    persistence_test::LogCapture log;
};

TEST_P(DecoderCorpus, TakesValidTruncatedAndCorruptedInputsWithoutFault) {
    const fuzz::DecoderTarget& target = GetParam();
    const std::vector<std::string> seeds = target.seeds();
    ASSERT_FALSE(seeds.empty());
    for (const std::string& input : fuzz::CorruptedCorpus(seeds, 300, 20240917)) target.run(input);
}

INSTANTIATE_TEST_SUITE_P(FileDecoders, DecoderCorpus, ::testing::ValuesIn(fuzz::DecoderTargets()),
                         [](const auto& info) { return std::string(info.param.name); });

// The corpus reaches past the refusals: the valid seeds of the two binary records decode.
TEST(DecoderSeeds, TheValidRecordsDecode) {
    const testsupport::GameHarness harness;
    persistence_test::LogCapture log;
    for (const std::string& payload : fuzz::ProgressPayloads()) {
        GameMoney record = fuzz::ProgressToFill();
        EXPECT_NO_THROW(DecodeRecord(payload, record));
    }
    for (const std::string& payload : fuzz::SnapshotPayloads())
        EXPECT_NO_THROW(LevelSerializer::Decode(payload));
}

}  // namespace
}  // namespace keel
