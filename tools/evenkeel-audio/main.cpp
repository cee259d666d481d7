// The game's audio maker: writes the music as MIDI files (played into sound files by the
// build with a General MIDI soundfont) and synthesises the sound effects as WAV files.
//   evenkeel-audio music N FILE.mid    piece N (1..5)
//   evenkeel-audio effects FOLDER      every effect, as FOLDER/<name>.wav
//   evenkeel-audio list                the pieces and effects with their lengths
#include <cstdio>
#include <exception>
#include <string>

#include "Composer.h"
#include "Synth.h"

namespace {

int WriteMusic(const std::string& number, const std::string& file) {
    const auto& pieces = audio::GamePieces();
    const int n = std::stoi(number);
    if (n < 1 || n > static_cast<int>(pieces.size())) {
        std::fprintf(stderr, "evenkeel-audio: there is no piece %d\n", n);
        return 64;
    }
    const audio::MidiSong song = audio::Compose(pieces[static_cast<size_t>(n - 1)]);
    if (audio::WriteMidiFile(song, file)) return 0;
    std::fprintf(stderr, "evenkeel-audio: cannot write %s\n", file.c_str());
    return 1;
}

int WriteEffects(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const audio::Effect& effect : audio::GameEffects()) {
        if (effect.sound.WriteWav(folder / (effect.name + ".wav"))) continue;
        std::fprintf(stderr, "evenkeel-audio: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}

int List() {
    int n = 1;
    for (const audio::Piece& piece : audio::GamePieces()) {
        const double seconds = audio::SongSeconds(audio::Compose(piece));
        std::printf("Music/%d  %-20s %3.0f s  %s\n", n++, piece.title.c_str(), seconds,
                    piece.mood.c_str());
    }
    for (const audio::Effect& effect : audio::GameEffects())
        std::printf("%-14s %.2f s  %s\n", effect.name.c_str(), effect.sound.Seconds(),
                    effect.trigger.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "music" && argc == 4) return WriteMusic(argv[2], argv[3]);
        if (command == "effects" && argc == 3) return WriteEffects(argv[2]);
        if (command == "list" && argc == 2) return List();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "evenkeel-audio: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: evenkeel-audio music N FILE.mid | effects FOLDER | list\n");
    return 64;
}
