#pragma once
// A standard MIDI file (format 1) built note by note: one tempo, one meter, and a track per
// instrument, each on its own channel.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audio {

struct MidiNote {
    int64_t start = 0;   // ticks
    int64_t length = 0;  // ticks
    int key = 60;
    int velocity = 80;
};

struct MidiTrack {
    std::string name;
    int channel = 0;  // 9: percussion
    int program = 0;  // General MIDI instrument, 0-based
    int volume = 100;
    int pan = 64;
    int reverb = 60;
    std::vector<MidiNote> notes;
};

struct MidiSong {
    static constexpr int kTicksPerQuarter = 480;
    double quartersPerMinute = 90.0;
    int beatsPerBar = 4;
    int beatUnit = 4;  // 4: quarter notes, 8: eighth notes
    std::vector<MidiTrack> tracks;
};

// False when the file cannot be written.
bool WriteMidiFile(const MidiSong& song, const std::filesystem::path& file);

}  // namespace audio
