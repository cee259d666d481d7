/*
 * Keeps the state of audio playback without making a sound. Clips are registered with a length
 * worked out from their file, Advance moves the music position by the time it is given, and the
 * end of a clip loops or stops it. Sounds are only recorded in the order they were played.
 */
#include "platform/audio/NullAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace ek {

namespace {

std::uint32_t ReadLittleEndian32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because 128 or more shifted by 24 would reach the
    // sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Walks the RIFF chunks for the byte rate ("fmt ") and the sample data size ("data").
float WavLength(const std::filesystem::path& file) {
    // Length is data size over byte rate: 176400 bytes at 88200 a second last 2 seconds. A file
    // that is cut short, is no WAVE or has its data before the format gives 0, meaning unknown.
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0.0f;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return 0.0f;
    std::uint32_t byteRate = 0;
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::uint32_t size = ReadLittleEndian32(header.data() + 4);
        if (std::memcmp(header.data(), "data", 4) == 0)
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
        // The byte rate sits at bytes 8 to 11 of the format chunk, hence the minimum of 12.
        if (std::memcmp(header.data(), "fmt ", 4) == 0 && size >= 12) {
            std::array<unsigned char, 12> format{};
            if (!in.read(reinterpret_cast<char*>(format.data()), format.size())) return 0.0f;
            byteRate = ReadLittleEndian32(format.data() + 8);
            // Skips what is left of the chunk: 4 bytes for a size of 16, and 5 plus one of padding
            // for 17.
            in.seekg(size - format.size() + (size & 1), std::ios::cur);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return 0.0f;
}

float VorbisLength(const std::filesystem::path& file) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.string().c_str(), &error, nullptr);
    if (!vorbis) return 0.0f;
    const float length = stb_vorbis_stream_length_in_seconds(vorbis);
    stb_vorbis_close(vorbis);
    return length;
}

std::string LowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values, which
    // non-ASCII bytes can be as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

float EstimateClipLength(const std::filesystem::path& file) {
    constexpr float kTypicalBytesPerSecond = 16000.0f;  // 128 kbit/s
    const std::string ext = LowerExtension(file);
    if (ext == ".wav") return WavLength(file);
    if (ext == ".ogg") return VorbisLength(file);
    std::error_code error;
    // Other formats are judged by size alone, so 480000 bytes count as 30 seconds; an unreadable
    // file gives 0.
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0.0f : static_cast<float>(size) / kTypicalBytesPerSecond;
}

ClipId NullAudio::LoadClip(const std::filesystem::path& file) {
    // The length is worked out only on the first load of a file, as the registry returns the
    // existing id after that.
    return clips_.Load(file, EstimateClipLength);
}

float NullAudio::LengthOf(ClipId clip) const {
    const auto* found = clips_.Find(clip);
    return found ? found->data : 0.0f;
}

void NullAudio::PlayMusic(ClipId clip, bool loop) {
    // An unknown clip leaves the current music playing.
    if (!clips_.Find(clip)) return;
    music_ = clip;
    loop_ = loop;
    position_ = 0.0f;
}

void NullAudio::StopMusic() {
    music_ = {};
    position_ = 0.0f;
}

bool NullAudio::IsMusicPlaying() const {
    return music_.Valid();
}

void NullAudio::PlaySound(ClipId clip) {
    if (clips_.Find(clip)) soundsPlayed_.push_back(clip);
}

float NullAudio::ClipLength(ClipId clip) {
    return LengthOf(clip);
}

void NullAudio::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudio::SetSoundVolume(float volume) {
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudio::Advance(float seconds) {
    if (!music_.Valid() || seconds <= 0.0f) return;
    const float length = LengthOf(music_);
    position_ += seconds;
    // Music of unknown length ends only through StopMusic or a replacement.
    if (length <= 0.0f || position_ < length) return;  // unknown: plays on
    // The remainder keeps time over several loops in one step: position 7.5 in a clip of 3 seconds
    // becomes 1.5.
    if (loop_)
        position_ = std::fmod(position_, length);
    else
        StopMusic();
}

std::filesystem::path NullAudio::ClipPath(ClipId clip) const {
    const auto* found = clips_.Find(clip);
    return found ? found->file : std::filesystem::path{};
}

}  // namespace ek
