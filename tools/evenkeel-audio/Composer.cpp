/*
 * Walks a piece's form letter by letter, turning each section's chord and tune text into lists
 * measured in eighths, checking that both have the same length, and then appending notes to the
 * tracks. The writing functions share one Writer, whose bar0 marks the start of the current
 * section and moves on only after all of them have run. Tracks are reached by TrackIndex, so the
 * list built in Compose must keep that order, and empty tracks are dropped only once all notes are
 * written.
 */
#include "Composer.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

namespace audio {
namespace {

// 480 ticks to a quarter give 240 to an eighth, the unit in which the section texts count time.
constexpr int64_t kEighth = MidiSong::kTicksPerQuarter / 2;
// Semitones above the tonic for each scale step. The minor table is the natural minor, so a raised
// seventh has to be written with "#" in the tune.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// A chord with its own length, since a bar may hold one chord or two.
struct Chord {
    int degree = 1;  // 1..7
    bool seventh = false;
    int eighths = 8;
};

// A note or rest in tune order. It has no start time: WriteTune finds that by adding up the
// lengths before it.
struct TuneNote {
    int key = 0;  // 0: rest
    int eighths = 1;
};

// Splits on whitespace, so a bar sign is dropped only when it stands alone as a token.
std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string token; in >> token;)
        if (token != "|") out.push_back(token);
    return out;
}

// The key of scale step `step` (0-based, may leave the octave) above `tonic`.
int ScaleKey(const Piece& piece, int step) {
    const auto& scale = piece.minor ? kMinor : kMajor;
    // Rounds down instead of towards zero, so the index into the scale stays within 0..6 for
    // negative steps. Step -1 gives octave -1 and index 6, the seventh just below the tonic; step
    // -7 gives octave -1 and index 0.
    const int octave = (step >= 0 ? step : step - 6) / 7;
    return piece.tonic + 12 * octave + scale[static_cast<size_t>(step - 7 * octave)];
}

// In a bar of 8 eighths "4-5" becomes two chords of 4 eighths each, and "5+" one seventh chord of
// 8. Split bars need an even number of eighths, as the division drops a remainder. The degree is
// read from the first character without a range check.
std::vector<Chord> ParseChords(const Piece& piece, const std::string& text) {
    std::vector<Chord> chords;
    for (const std::string& bar : Tokens(text)) {
        const auto dash = bar.find('-');
        const std::vector<std::string> parts =
            dash == std::string::npos
                ? std::vector<std::string>{bar}
                : std::vector<std::string>{bar.substr(0, dash), bar.substr(dash + 1)};
        const int each = piece.eighthsPerBar / static_cast<int>(parts.size());
        for (const std::string& part : parts)
            chords.push_back({part[0] - '0', part.find('+') != std::string::npos, each});
    }
    return chords;
}

std::vector<TuneNote> ParseTune(const Piece& piece, const std::string& text) {
    std::vector<TuneNote> notes;
    for (const std::string& token : Tokens(text)) {
        const auto slash = token.find('/');
        const int eighths = std::stoi(token.substr(slash + 1));
        // A rest keeps its length but gets key 0, which WriteTune passes over in silence.
        if (token[0] == 'r') {
            notes.push_back({0, eighths});
            continue;
        }
        // Octave marks move the scale step by 7, while sharps and flats are kept apart as
        // semitones and added after the scale lookup. With a major tonic of 60, "5'/2" gives step
        // 4 + 7 = 11, hence key 60 + 12 + 7 = 79 for two eighths. Marks add up, so two of them
        // move the note twice.
        int step = token[0] - '1';
        int shift = 0;
        for (size_t i = 1; i < slash; ++i) {
            if (token[i] == '\'') step += 7;
            if (token[i] == ',') step -= 7;
            if (token[i] == '#') ++shift;
            if (token[i] == 'b') --shift;
        }
        notes.push_back({ScaleKey(piece, step) + shift, eighths});
    }
    return notes;
}

// The chord's tones from its root upwards, `count` of them, stacking thirds over octaves.
std::vector<int> ChordTones(const Piece& piece, const Chord& chord, int octaveShift, int count) {
    std::vector<int> tones;
    const int root = chord.degree - 1;
    const std::array<int, 4> steps{0, 2, 4, 6};
    const int perOctave = chord.seventh ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        // Once the chord's own tones are used up, it starts again seven steps higher. For a triad,
        // i = 3 is the root an octave up; for a seventh chord it is the seventh, and the octave
        // root follows at i = 4.
        const int step = root + steps[static_cast<size_t>(i % perOctave)] + 7 * (i / perOctave);
        tones.push_back(ScaleKey(piece, step) + 12 * octaveShift);
    }
    return tones;
}

// Holds the piece by reference, so the piece must outlive the writer. The song is filled in place
// and returned by Compose.
struct Writer {
    const Piece& piece;
    MidiSong song;
    int64_t bar0 = 0;  // start of the section being written

    MidiTrack& Track(size_t i) { return song.tracks[i]; }

    // Bars are counted from bar0, so it must already be at the section's start. In a bar of 8
    // eighths, 1920 ticks long, a note 1920 ticks after bar0 with velocity 74 is stored with 82.
    void Note(size_t track, int64_t start, int64_t length, int key, int velocity) {
        // A little swell on the bar's first beat keeps the lines breathing.
        const bool downbeat = (start - bar0) % (kEighth * piece.eighthsPerBar) == 0;
        Track(track).notes.push_back({start, length, key, velocity + (downbeat ? 8 : 0)});
    }
};

// Each value is an index into song.tracks, so the order here and in Compose's track list must
// change together.
enum TrackIndex : size_t { kLead, kAnswer, kAccompaniment, kPad, kBass, kDrums };

// Writes the tune from bar0 onwards. The second voice goes to the answer track whatever `track`
// is, so it is meant for a tune that is on the lead.
void WriteTune(Writer& w, const std::vector<TuneNote>& tune, size_t track, int transpose,
               int velocity, bool withThirdBelow) {
    int64_t t = w.bar0;
    for (const TuneNote& note : tune) {
        // Two eighths last 480 ticks and sound for 432; four last 960 and sound for 940.
        const int64_t length = note.eighths * kEighth;
        if (note.key != 0) {
            // Slightly detached, except for long notes, which sing on.
            const int64_t held = note.eighths >= 4 ? length - 20 : length * 9 / 10;
            w.Note(track, t, held, note.key + transpose, velocity);
            if (withThirdBelow) {
                // The diatonic third below: find the tune note's step and go two down.
                for (int step = -21; step < 28; ++step) {
                    // The search runs from three octaves below the tonic to almost four above it.
                    // With a major tonic of 60, key 64 is step 2, so step 0 gives 60 as the second
                    // voice. A note raised or lowered out of the scale matches no step and stays
                    // without one.
                    if (ScaleKey(w.piece, step) == note.key) {
                        w.Note(kAnswer, t, held, ScaleKey(w.piece, step - 2) + transpose,
                               velocity - 18);
                        break;
                    }
                }
            }
        }
        // Moves on by the written length, not the held one, and for rests too, so the tune stays
        // in step with the chords.
        t += length;
    }
}

void WriteAccompaniment(Writer& w, const Chord& chord, int64_t start, int velocity) {
    const Piece& p = w.piece;
    // Six tones starting an octave below the tune's: two octaves of a triad, or a seventh chord
    // and the first two tones of its repeat.
    const std::vector<int> tones = ChordTones(p, chord, -1, 6);
    // Drops what would start after the chord has ended and shortens what would run past it, so the
    // patterns can be written for a whole bar. With a chord of 4 eighths, strum hits at 4 and 6
    // vanish and the one at 3 keeps its single eighth.
    auto note = [&](int eighth, int length, int key, int v) {
        if (eighth < chord.eighths)
            w.Note(kAccompaniment, start + eighth * kEighth,
                   std::min(length, chord.eighths - eighth) * kEighth, key, v);
    };
    switch (p.style) {
        case Accompaniment::Arpeggio: {
            // Indices into the six tones, up and back down. Each note lasts two eighths and so
            // overlaps the next, and odd eighths are 8 softer.
            const std::array<int, 8> pattern{0, 1, 2, 3, 4, 3, 2, 1};
            for (int e = 0; e < chord.eighths; ++e)
                note(e, 2, tones[static_cast<size_t>(pattern[static_cast<size_t>(e % 8)])],
                     velocity - (e % 2) * 8);
            break;
        }
        case Accompaniment::Waltz:
            // Starts at beat 1 because the first beat is left to the bass. A chord of 6 eighths
            // gets hits at eighths 2 and 4, using tones 1 to 3 without the low root.
            for (int beat = 1; beat < chord.eighths / 2; ++beat)
                for (size_t i = 1; i < 4; ++i) note(beat * 2, 2, tones[i], velocity - 10);
            break;
        case Accompaniment::Broken: {
            // The first of every three eighths keeps its full velocity and the other two are 10
            // softer, which marks the dotted beats.
            const std::array<int, 6> pattern{0, 2, 3, 4, 3, 2};
            for (int e = 0; e < chord.eighths; ++e)
                note(e, 1, tones[static_cast<size_t>(pattern[static_cast<size_t>(e % 6)])],
                     velocity - (e % 3 ? 10 : 0));
            break;
        }
        case Accompaniment::Strum: {
            // Pairs of starting eighth and length. Only the push at eighth 3 is odd, so it alone
            // is 12 softer; within a hit each higher tone loses another 3. Adding 12 to the keys
            // undoes the octave drop of the tones.
            const std::array<std::pair<int, int>, 4> hits{{{0, 3}, {3, 1}, {4, 2}, {6, 2}}};
            for (const auto& [at, length] : hits)
                for (size_t i = 0; i < 4; ++i)
                    note(at, length, tones[i] + 12,
                         velocity - static_cast<int>(i) * 3 - (at % 2) * 12);
            break;
        }
    }
}

// Ends 10 ticks before the chord does, so a key shared with the next chord is released before it
// is struck again.
void WritePad(Writer& w, const Chord& chord, int64_t start, int velocity) {
    const int count = chord.seventh ? 4 : 3;
    for (int key : ChordTones(w.piece, chord, -1, count))
        w.Note(kPad, start, chord.eighths * kEighth - 10, key, velocity);
}

void WriteBass(Writer& w, const Chord& chord, int64_t start, int velocity) {
    const std::vector<int> tones = ChordTones(w.piece, chord, -2, 3);
    // The chord's third tone is its fifth; taking off an octave puts it below the root. A fifth 7
    // semitones above becomes one 5 semitones below.
    const int root = tones[0], fifth = tones[2] - 12;
    const int half = chord.eighths / 2;
    // Waltzes and chords shorter than 4 eighths, such as half of a 6/8 bar, get one bass note for
    // their whole length.
    if (w.piece.style == Accompaniment::Waltz || chord.eighths < 4) {
        w.Note(kBass, start, chord.eighths * kEighth - 30, root, velocity);
        return;
    }
    w.Note(kBass, start, half * kEighth - 30, root, velocity);
    // The second note goes to the fifth only when the chord fills the bar. A half-bar chord
    // repeats its root, so the harmony stays clear until the change.
    w.Note(kBass, start + half * kEighth, (chord.eighths - half) * kEighth - 30,
           chord.eighths == w.piece.eighthsPerBar ? fifth : root, velocity - 10);
}

// Brushed time: a shaker on the off-beats and a rim click on the back beats, all soft.
void WriteDrums(Writer& w, int64_t start, int bars) {
    const int per = w.piece.eighthsPerBar;
    for (int bar = 0; bar < bars; ++bar)
        for (int e = 0; e < per; ++e) {
            const int64_t t = start + (bar * per + e) * kEighth;
            w.Note(kDrums, t, kEighth / 2, 82, e % 2 ? 42 : 30);  // shaker
            // 4/4: beats two and four; a waltz: its second and third beats; 6/8: the second
            // dotted beat.
            const bool waltz = w.piece.beatsPerBar == 3;
            // A bar of six eighths can be a waltz or 6/8, so its length alone does not settle the
            // back beats and beatsPerBar decides.
            const bool backBeat =
                per == 8 ? (e == 2 || e == 6) : (waltz ? (e == 2 || e == 4) : e == 3);
            if (backBeat) w.Note(kDrums, t, kEighth / 2, 37, 38);  // side stick
        }
}

MidiTrack TrackOf(const std::string& name, int channel, const Instrument& instrument, int reverb) {
    MidiTrack track;
    track.name = name;
    track.channel = channel;
    track.program = instrument.program;
    track.volume = instrument.volume;
    track.pan = instrument.pan;
    track.reverb = reverb;
    return track;
}

}  // namespace

MidiSong Compose(const Piece& piece) {
    Writer w{piece, {}};
    w.song.quartersPerMinute = piece.quartersPerMinute;
    w.song.beatsPerBar = piece.beatsPerBar;
    w.song.beatUnit = piece.beatUnit;
    w.song.tracks = {TrackOf("Tune", 0, piece.lead, 70),
                     TrackOf("Answer", 1, piece.answer, 80),
                     TrackOf("Accompaniment", 2, piece.accompaniment, 60),
                     TrackOf("Pad", 3, piece.pad, 90),
                     TrackOf("Bass", 4, piece.bass, 40),
                     TrackOf("Drums", 9, {0, 70, 70}, 50)};
    std::map<char, int> played;
    for (const char letter : piece.form) {
        const auto found = piece.sections.find(letter);
        if (found == piece.sections.end())
            throw std::runtime_error(piece.title + ": no section " + letter);
        const Section& section = found->second;
        const std::vector<Chord> chords = ParseChords(piece, section.chords);
        const std::vector<TuneNote> tune = ParseTune(piece, section.tune);
        int chordEighths = 0, tuneEighths = 0;
        for (const Chord& c : chords) chordEighths += c.eighths;
        for (const TuneNote& n : tune) tuneEighths += n.eighths;
        // Checked before the section's notes are written. Unequal lengths would let the tune run
        // into the next section or stop early, as bar0 advances by the chords alone.
        if (tuneEighths != chordEighths)
            throw std::runtime_error(piece.title + ": section " + letter + " has a tune of " +
                                     std::to_string(tuneEighths) + " eighths over " +
                                     std::to_string(chordEighths));
        // Counts earlier statements of this letter. For a form "AAAA" the times 0 to 3 give the
        // lead, the answer, the lead with thirds, and the lead alone again.
        const int time = played[letter]++;
        const bool framing = letter == 'I' || letter == 'O';
        // The first statement is the lead's; a return goes to the answering instrument in its
        // own octave; later returns are the lead's again with the answer a third below.
        if (!framing && time % 3 == 1)
            WriteTune(w, tune, kAnswer, piece.answerShift, 66, false);
        else
            WriteTune(w, tune, kLead, 0, 74, !framing && time % 3 == 2);
        int64_t t = w.bar0;
        for (const Chord& chord : chords) {
            // Intro and ending are accompanied more softly, and the intro has no pad at all.
            WriteAccompaniment(w, chord, t, framing ? 52 : 60);
            if (!framing || letter == 'O') WritePad(w, chord, t, 44);
            WriteBass(w, chord, t, 70);
            t += chord.eighths * kEighth;
        }
        const int bars = chordEighths / piece.eighthsPerBar;
        if (piece.percussion && !framing) WriteDrums(w, w.bar0, bars);
        // Moved last, because the tune, the drums and the downbeat test all measure from it.
        w.bar0 = t;
    }
    // The ending's last chord rings on for a bar.
    const std::vector<Chord> last = ParseChords(piece, piece.sections.at(piece.form.back()).chords);
    // Taken from the form's last letter, so the form must not be empty. The length is set to a
    // full bar even if the section closes on a half-bar chord.
    Chord final = last.back();
    final.eighths = piece.eighthsPerBar;
    WritePad(w, final, w.bar0, 40);
    w.Note(kBass, w.bar0, final.eighths * kEighth, ChordTones(piece, final, -2, 1)[0], 60);
    std::erase_if(w.song.tracks, [](const MidiTrack& track) { return track.notes.empty(); });
    return w.song;
}

// Finds the latest note end, as tracks can finish at different times. At 90 quarters a minute,
// 1920 ticks are 4 quarters, about 2.67 seconds. A song without notes takes 0.
double SongSeconds(const MidiSong& song) {
    int64_t end = 0;
    for (const MidiTrack& track : song.tracks)
        for (const MidiNote& note : track.notes) end = std::max(end, note.start + note.length);
    return static_cast<double>(end) / MidiSong::kTicksPerQuarter * 60.0 / song.quartersPerMinute;
}

}  // namespace audio
