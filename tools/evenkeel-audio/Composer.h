#pragma once
// The game's music as note data: each piece is a key, a meter, a tempo, its sections (a chord
// per bar and a tune over them) and the order they are played in. Compose turns a piece into a
// MIDI song: the tune passes between two instruments and gains a second voice on its later
// returns, over an accompaniment, a sustained pad and a bass that follow the chords.
#include <map>
#include <string>
#include <vector>

#include "Midi.h"

namespace audio {

enum class Accompaniment {
    Arpeggio,  // rising and falling chord tones in eighths
    Waltz,     // chords on the second and third beats
    Broken,    // 6/8: root, fifth, octave and back
    Strum,     // chords on the beats, with a push before the third
};

struct Section {
    // One token per bar: a scale degree "1".."7" (its triad; "+" adds the seventh), or two
    // halves "4-5".
    std::string chords;
    // Tokens "degree/eighths": degree "1".."7", "'" an octave up, "," an octave down, "#" or
    // "b" a semitone; "r" a rest. "|" between bars is ignored.
    std::string tune;
};

struct Instrument {
    int program = 0;  // General MIDI, 0-based
    int volume = 100;
    int pan = 64;
};

struct Piece {
    std::string title;
    std::string mood;
    double quartersPerMinute = 90.0;
    int beatsPerBar = 4;
    int beatUnit = 4;
    int eighthsPerBar = 8;
    int tonic = 62;  // key of degree 1 in the tune's octave
    bool minor = false;
    std::map<char, Section> sections;
    // Section letters in playing order; 'I' (intro) and 'O' (ending) carry no second voice.
    std::string form;
    Instrument lead, answer, accompaniment, pad, bass;
    // Where the answering instrument takes the tune: semitones from the lead's octave.
    int answerShift = 0;
    Accompaniment style = Accompaniment::Arpeggio;
    bool percussion = false;
};

// The five pieces, in the order of their numbers.
const std::vector<Piece>& GamePieces();

// Throws std::runtime_error for a section whose tune does not fill its bars.
MidiSong Compose(const Piece& piece);

// Seconds the notes of `song` take.
double SongSeconds(const MidiSong& song);

}  // namespace audio
