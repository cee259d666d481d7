/*
 * Checks an audio backend that plays nothing audible but still hands out clip ids, reports clip
 * lengths and keeps a music position, which the tests move with Advance. Each test gets a folder
 * of its own with two WAV files written byte by byte, 1.5 s and 0.25 s long, so the expected
 * lengths are known in advance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/NullAudio.h"

namespace ek {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
    // Lowest byte first, as WAV requires, whatever the byte order of the machine: 8000 is 0x1F40
    // and goes out as 40 1F 00 00.
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

// A silent 16-bit mono WAV of `seconds`, with an extra chunk before the samples as some editors
// write.
void WriteWav(const std::filesystem::path& file, int sampleRate, float seconds) {
    // Two bytes per sample: 8000 Hz for 1.5 s is 12000 samples, or 24000 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sampleRate * seconds) * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts all that follows this field: "WAVE", the format chunk, the LIST chunk
    // with its padding byte, and the data chunk. For the 1.5 s file that is 4 + 24 + 14 + 24008 =
    // 24050.
    Put32(out, 4 + (8 + 16) + (8 + 5 + 1) + (8 + dataBytes));
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, sampleRate);
    Put32(out, sampleRate * 2);  // byte rate
    // Bytes per sample frame, followed by bits per sample.
    Put16(out, 2);
    Put16(out, 16);
    out.write("LIST", 4);
    // The size says 5 although six bytes follow, because RIFF pads chunks to an even length
    // without counting the padding. A reader that forgets this looks for "data" one byte too
    // early.
    Put32(out, 5);
    out.write("abcde\0", 6);  // odd size, padded
    out.write("data", 4);
    Put32(out, dataBytes);
    out.write(std::vector<char>(dataBytes, 0).data(), dataBytes);
}

class NullAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name in the path keeps different tests apart when they run at the same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("ek_nullaudio_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        WriteWav(dir_ / "horn.wav", 8000, 1.5f);
        WriteWav(dir_ / "click.wav", 8000, 0.25f);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
    NullAudio audio_;
};

TEST_F(NullAudioTest, MissingFilesGiveInvalidIdsThatDoNothing) {
    const ClipId missing = audio_.LoadClip(dir_ / "nothing.ogg");
    EXPECT_FALSE(missing.Valid());
    audio_.PlayMusic(missing);
    audio_.PlaySound(missing);
    // Unlike the missing clip's id, this one looks valid but was not handed out by any load.
    audio_.PlaySound(ClipId{42});
    EXPECT_FALSE(audio_.IsMusicPlaying());
    EXPECT_TRUE(audio_.SoundsPlayed().empty());
    EXPECT_EQ(audio_.ClipLength(missing), 0.0f);
}

TEST_F(NullAudioTest, LoadingTheSameFileTwiceGivesTheSameClip) {
    const ClipId horn = audio_.LoadClip(dir_ / "horn.wav");
    const ClipId click = audio_.LoadClip(dir_ / "click.wav");
    EXPECT_TRUE(horn.Valid());
    EXPECT_NE(horn, click);
    EXPECT_EQ(audio_.LoadClip(dir_ / "horn.wav"), horn);
    EXPECT_EQ(audio_.ClipPath(click), dir_ / "click.wav");
}

TEST_F(NullAudioTest, WavLengthComesFromItsHeader) {
    EXPECT_NEAR(audio_.ClipLength(audio_.LoadClip(dir_ / "horn.wav")), 1.5f, 1e-4f);
    EXPECT_NEAR(audio_.ClipLength(audio_.LoadClip(dir_ / "click.wav")), 0.25f, 1e-4f);
    // The temporary stream closes at the end of this statement, so the four bytes are on disk
    // before LoadClip; the file ends before any chunk.
    std::ofstream(dir_ / "broken.wav") << "RIFF";
    EXPECT_EQ(audio_.ClipLength(audio_.LoadClip(dir_ / "broken.wav")), 0.0f);
}

TEST_F(NullAudioTest, MusicEndsAfterItsLengthUnlessLooping) {
    const ClipId horn = audio_.LoadClip(dir_ / "horn.wav");
    audio_.PlayMusic(horn);
    EXPECT_TRUE(audio_.IsMusicPlaying());
    EXPECT_EQ(audio_.CurrentMusic(), horn);
    audio_.Advance(1.0f);
    EXPECT_TRUE(audio_.IsMusicPlaying());
    // 1.6 s in total, just past the clip's 1.5 s.
    audio_.Advance(0.6f);
    EXPECT_FALSE(audio_.IsMusicPlaying());

    audio_.PlayMusic(horn, true);
    audio_.Advance(2.0f);
    EXPECT_TRUE(audio_.IsMusicPlaying());
    // 2.0 s into a looping clip of 1.5 s wraps round to 0.5 s.
    EXPECT_NEAR(audio_.MusicPosition(), 0.5f, 1e-4f);
    audio_.StopMusic();
    EXPECT_FALSE(audio_.IsMusicPlaying());
}

TEST_F(NullAudioTest, RemembersSoundsAndClampsVolumes) {
    const ClipId click = audio_.LoadClip(dir_ / "click.wav");
    audio_.PlaySound(click);
    audio_.PlaySound(click);
    EXPECT_EQ(audio_.SoundsPlayed().size(), 2u);
    audio_.SetMusicVolume(1.7f);
    audio_.SetSoundVolume(-0.3f);
    EXPECT_EQ(audio_.MusicVolume(), 1.0f);
    EXPECT_EQ(audio_.SoundVolume(), 0.0f);
}

TEST_F(NullAudioTest, OtherFormatsGetALengthEstimatedFromTheirSize) {
    // The content is not real MP3 data, so only the size can count: 32000 bytes for 2 s means
    // 16000 bytes per second, or 128 kbit/s.
    std::ofstream(dir_ / "theme.mp3", std::ios::binary) << std::string(32000, 'x');
    EXPECT_NEAR(EstimateClipLength(dir_ / "theme.mp3"), 2.0f, 1e-4f);
}

}  // namespace
}  // namespace ek
