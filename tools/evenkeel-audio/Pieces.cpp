// The five harbour pieces. Degrees are of each piece's own key; see Composer.h for the notation.
#include "Composer.h"

namespace audio {
namespace {

// D major, 4/4, slow: a guitar tune over harp arpeggios, strings answering.
Piece MorningTide() {
    Piece p;
    p.title = "Morning Tide";
    p.mood = "gentle, waking: the harbour before the first ship";
    p.quartersPerMinute = 76;
    p.tonic = 74;  // D
    p.sections['I'] = {"1 4", "r/8 r/8"};
    p.sections['A'] = {"1 5 6 4 1 5 4-5 1",
                       "3/2 2/1 1/1 3/4 | 2/2 7,/2 5,/4 | 1/2 3/2 6/2 5/2 | 4/3 3/1 2/4 |"
                       "3/2 2/1 1/1 3/2 5/2 | 5/3 4/1 2/4 | 1/2 6,/2 2/2 7,/2 | 1/8"};
    p.sections['B'] = {"6 3 4 1 6 3 2 5",
                       "6/3 5/1 3/4 | 5/3 3/1 7,/4 | 4/2 6/2 1'/4 | 7/2 6/2 5/4 |"
                       "6/2 1'/2 3'/2 2'/2 | 1'/3 7/1 5/4 | 4/2 6/2 2'/2 1'/2 | 7/4 5/4"};
    p.sections['O'] = {"4-5 1", "6,/4 7,/4 | 1/8"};
    p.form = "IAABABAO";
    p.lead = {24, 110, 54};   // nylon guitar
    p.answer = {49, 84, 74};  // slow strings
    p.answerShift = -12;
    p.accompaniment = {46, 80, 40};  // harp
    p.pad = {48, 52, 64};            // strings
    p.bass = {32, 92, 64};           // acoustic bass
    p.style = Accompaniment::Arpeggio;
    return p;
}

// F major, 3/4, swaying: an accordion over a piano waltz.
Piece HarbourWaltz() {
    Piece p;
    p.title = "Harbour Waltz";
    p.mood = "cheerful, swaying: a dance on the quay";
    p.quartersPerMinute = 112;
    p.beatsPerBar = 3;
    p.eighthsPerBar = 6;
    p.tonic = 65;  // F
    p.sections['I'] = {"1 5", "r/6 r/6"};
    p.sections['A'] = {"1 5 1 4 2 5 5 1",
                       "5/4 3/2 | 4/4 2/2 | 3/2 4/2 5/2 | 1'/6 | 6/4 5/2 | 4/2 3/2 2/2 |"
                       "2/4 7,/2 | 1/6"};
    p.sections['B'] = {"6 3 4 1 2 4 5 1",
                       "6/4 1'/2 | 3'/4 2'/2 | 1'/2 7/2 6/2 | 5/6 | 6/4 5/2 | 4/2 6/2 1'/2 |"
                       "7/4 2'/2 | 1'/4 5/2"};
    p.sections['O'] = {"5 1", "2/6 | 1/6"};
    p.form = "IAABBAABAO";
    p.lead = {21, 96, 60};          // accordion
    p.answer = {40, 82, 80};        // violin
    p.accompaniment = {0, 78, 56};  // piano
    p.pad = {48, 40, 64};           // strings
    p.bass = {32, 96, 64};          // acoustic bass
    p.style = Accompaniment::Waltz;
    p.percussion = true;
    return p;
}

// A minor, 4/4, very slow: a flute over an electric piano's seventh chords.
Piece EveningLanterns() {
    Piece p;
    p.title = "Evening Lanterns";
    p.mood = "wistful, slow: lights coming on along the water";
    p.quartersPerMinute = 64;
    p.tonic = 69;  // A
    p.minor = true;
    p.sections['I'] = {"1+ 6+", "r/8 r/8"};
    p.sections['A'] = {"1+ 6+ 3+ 7+ 1+ 4+ 5 1",
                       "5/4 3/4 | 4/3 3/1 1/4 | 2/2 3/2 5/4 | 4/6 2/2 | 1/2 3/2 5/2 7/2 |"
                       "6/4 5/4 | 4/2 5/2 7,/4 | 1/8"};
    p.sections['B'] = {"6+ 7 3+ 1+ 4+ 7 1-6 5",
                       "3/4 6/4 | 5/4 7/4 | 7/2 1'/2 3'/4 | 2'/4 1'/4 | 6/4 4/4 | 2/4 4/4 |"
                       "3/4 1/4 | 7,/4 2/4"};
    p.sections['O'] = {"4+ 1+", "6,/4 5,/4 | 1/8"};
    p.form = "IAABAO";
    p.lead = {73, 100, 70};   // flute
    p.answer = {42, 80, 50};  // cello
    p.answerShift = -12;
    p.accompaniment = {4, 76, 60};  // electric piano
    p.pad = {89, 56, 64};           // warm pad
    p.bass = {35, 90, 64};          // fretless bass
    p.style = Accompaniment::Arpeggio;
    return p;
}

// G major, 6/8, light: a clarinet skipping over marimba.
Piece GullsOverTheQuay() {
    Piece p;
    p.title = "Gulls over the Quay";
    p.mood = "playful, light: gulls wheeling over busy cranes";
    p.quartersPerMinute = 84;  // an eighth at 168
    p.beatsPerBar = 6;
    p.beatUnit = 8;
    p.eighthsPerBar = 6;
    p.tonic = 67;  // G
    p.sections['I'] = {"1 1", "r/6 r/6"};
    p.sections['A'] = {"1 4 1 5 1 4 5 1",
                       "5/2 3/1 5/2 1'/1 | 6/2 4/1 1/3 | 3/2 5/1 3/2 1/1 | 2/3 5,/3 |"
                       "5/2 3/1 5/2 1'/1 | 2'/2 1'/1 6/3 | 5/2 4/1 2/2 7,/1 | 1/6"};
    p.sections['B'] = {"6 2 5 1 6 2 5 5",
                       "3/2 1/1 3/2 6/1 | 2/2 6,/1 4/3 | 2/2 7,/1 5,/3 | 1/2 3/1 5/3 |"
                       "6/2 5/1 6/2 7/1 | 1'/3 6/3 | 5/2 4/1 2/3 | 7,/3 2/3"};
    p.sections['O'] = {"5 1", "2/3 7,/3 | 1/6"};
    p.form = "IAABABAAO";
    p.lead = {71, 100, 70};          // clarinet
    p.answer = {74, 84, 50};         // recorder
    p.accompaniment = {12, 84, 60};  // marimba
    p.pad = {48, 36, 64};            // strings
    p.bass = {33, 88, 64};           // fingered bass
    p.style = Accompaniment::Broken;
    p.percussion = true;
    return p;
}

// B flat major, 4/4, steady: a vibraphone over a strummed guitar and a warm pad.
Piece RopeAndSail() {
    Piece p;
    p.title = "Rope and Sail";
    p.mood = "warm, steady, hopeful: a full ship setting out";
    p.quartersPerMinute = 92;
    p.tonic = 70;  // B flat
    p.sections['I'] = {"1 4", "r/8 r/8"};
    p.sections['A'] = {"1 3 4 5 1 3 4-5 1",
                       "1/2 2/2 3/4 | 5/4 3/4 | 4/2 3/2 2/2 1/2 | 2/6 r/2 | 1/2 2/2 3/2 5/2 |"
                       "6/4 5/4 | 4/2 6/2 5/2 2/2 | 1/8"};
    p.sections['B'] = {"6 2 5 1 6 2 4 5",
                       "3/2 6/2 1'/4 | 7/3 6/1 4/4 | 2'/4 7/4 | 1'/8 | 3/2 6/2 1'/2 3'/2 |"
                       "2'/3 1'/1 6/4 | 6/2 5/2 4/4 | 5/4 2/4"};
    p.sections['O'] = {"4-5 1", "4/4 2/4 | 1/8"};
    p.form = "IAABABAO";
    p.lead = {11, 104, 64};          // vibraphone
    p.answer = {68, 80, 44};         // oboe
    p.accompaniment = {25, 70, 84};  // steel guitar
    p.pad = {89, 50, 64};            // warm pad
    p.bass = {33, 92, 64};           // fingered bass
    p.style = Accompaniment::Strum;
    p.percussion = true;
    return p;
}

}  // namespace

const std::vector<Piece>& GamePieces() {
    static const std::vector<Piece> pieces{MorningTide(), HarbourWaltz(), EveningLanterns(),
                                           GullsOverTheQuay(), RopeAndSail()};
    return pieces;
}

}  // namespace audio
