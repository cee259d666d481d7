// SDL2_mixer audio on SDL's dummy device (always there, plays into nothing) and on a machine
// with no device at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/backend/sdl_gl/SdlMixerAudio.h"

namespace ek {
namespace {

// A silent 16-bit mono PCM WAV.
void WriteWav(const std::filesystem::path& file, int sampleRate, float seconds) {
    // Writes the lowest byte first, as WAV requires, whatever the machine's byte order: 22050 is
    // 0x5622 and goes out as 22 56 00 00.
    const auto put = [](std::ofstream& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    // Two bytes per sample: 22050 * 1.5 = 33075 samples make 66150 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sampleRate * seconds) * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The size of all that follows this field: 36 bytes of headers plus the samples.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, sampleRate, 4);
    // Bytes per second: one channel of two-byte samples.
    put(out, sampleRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    out.write(std::vector<char>(dataBytes, 0).data(), dataBytes);
}

class SdlMixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("ek_mixer_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        WriteWav(dir_ / "horn.wav", 22050, 1.5f);
    }
    void TearDown() override {
        // The tests set this variable for the whole process, so it is removed before the next one
        // starts.
        unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(SdlMixerAudioTest, PlaysOnADeviceAndMeasuresClips) {
    // Has to be set before the SdlMixerAudio is built, because SDL reads it when it opens the
    // audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_FALSE(audio.LoadClip(dir_ / "missing.ogg").Valid());

    const ClipId horn = audio.LoadClip(dir_ / "horn.wav");
    ASSERT_TRUE(horn.Valid());
    // Loading the same file again gives back the same id.
    EXPECT_EQ(audio.LoadClip(dir_ / "horn.wav"), horn);
    EXPECT_NEAR(audio.ClipLength(horn), 1.5f, 0.01f);

    audio.PlayMusic(horn, true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.PlaySound(ClipId{});  // nothing, no crash

    // A clip first played as a sound is measured from its decoded samples.
    WriteWav(dir_ / "click.wav", 11025, 0.25f);
    const ClipId click = audio.LoadClip(dir_ / "click.wav");
    audio.PlaySound(click);
    EXPECT_NEAR(audio.ClipLength(click), 0.25f, 0.01f);
    // Volumes outside 0 to 1 only have to be survived; no result is checked.
    audio.SetMusicVolume(2.0f);
    audio.SetSoundVolume(-1.0f);
}

TEST_F(SdlMixerAudioTest, WithoutADeviceItPlaysSilently) {
    // SDL knows no driver of this name, so opening a device fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixerAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    const ClipId horn = audio.LoadClip(dir_ / "horn.wav");
    ASSERT_TRUE(horn.Valid());
    EXPECT_NEAR(audio.ClipLength(horn), 1.5f, 1e-3f);
    audio.PlayMusic(horn);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // With no device, time passes only through Advance. Two seconds outlast the 1.5 second clip,
    // which was not asked to loop.
    audio.Advance(2.0f);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

}  // namespace
}  // namespace ek
