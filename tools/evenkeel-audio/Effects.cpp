// The game's sound effects, each built from a few tones, noise and bells.
#include <utility>

#include "Synth.h"

namespace audio {
namespace {

// The tone climbs an octave while the winch noise runs beside it. Both start at 0.02, just after
// the catch, and end at 0.42, inside the 0.45 seconds of the sound.
Sound Lift() {
    Sound s(0.45f);
    s.Noise(0.0f, 0.05f, 0.6f, 3000.0f, {0.001f, 0.01f, 0.01f});  // the hook catching
    s.Tone(0.02f, 0.4f, 220.0f, 440.0f, Wave::Triangle, 0.35f, {0.04f, 0.0f, 0.15f});
    s.Noise(0.02f, 0.4f, 0.25f, 900.0f, {0.08f, 0.0f, 0.2f});  // the winch
    return s;
}

Sound Turn() {
    // The ratchet's clicks come every 0.07 seconds, at 0, 0.07, 0.14 and 0.21, with levels falling
    // from 0.7 to 0.4 over a slightly rising tone.
    Sound s(0.35f);
    for (int i = 0; i < 4; ++i)  // a ratchet
        s.Noise(0.07f * i, 0.04f, 0.7f - 0.1f * i, 4500.0f, {0.001f, 0.008f, 0.005f});
    s.Tone(0.0f, 0.32f, 330.0f, 392.0f, Wave::Sine, 0.2f, {0.02f, 0.0f, 0.1f});
    return s;
}

// The counterpart of Lift: the tone sinks instead of rising, and there is no catch at the start.
Sound Lay() {
    Sound s(0.4f);
    s.Tone(0.0f, 0.38f, 440.0f, 260.0f, Wave::Triangle, 0.35f, {0.02f, 0.0f, 0.15f});
    s.Noise(0.0f, 0.38f, 0.2f, 700.0f, {0.05f, 0.0f, 0.2f});
    return s;
}

// All three layers start at 0 so that they are heard as one blow, with the deep falling tone as
// its body.
Sound Landing() {
    Sound s(0.5f);
    s.Tone(0.0f, 0.45f, 110.0f, 48.0f, Wave::Sine, 0.9f, {0.002f, 0.08f, 0.05f});
    s.Noise(0.0f, 0.2f, 0.6f, 500.0f, {0.001f, 0.03f, 0.05f});  // wood on steel
    s.Bell(0.0f, 180.0f, 0.12f, 0.05f);
    return s;
}

// Two soft low notes falling: a "no" without a buzzer's harshness.
Sound Refused() {
    Sound s(0.4f);
    for (const auto& [start, hz] : {std::pair{0.0f, 196.0f}, std::pair{0.17f, 156.0f}}) {
        // Each note is a triangle with a much quieter square at the same pitch for some edge. The
        // second starts at 0.17, just before the first ends at 0.18, so there is no gap between
        // them.
        s.Tone(start, 0.18f, hz, hz * 0.98f, Wave::Triangle, 0.4f, {0.005f, 0.08f, 0.04f});
        s.Tone(start, 0.18f, hz, hz * 0.98f, Wave::Square, 0.08f, {0.005f, 0.05f, 0.04f});
    }
    return s;
}

// A ship's horn: two low reedy tones a fifth apart, swelling in and dying away.
void Horn(Sound& s, float start, float seconds, float hz) {
    // One envelope for all layers, so tones and breath swell and fade as a single horn. The
    // caller's sound must have room for start + seconds.
    const Envelope swell{0.18f, 0.0f, 0.35f};
    s.Tone(start, seconds, hz, hz * 0.995f, Wave::Saw, 0.35f, swell, 5.0f);
    // One and a half times the base is the fifth and half of it the octave below: 98 Hz brings 147
    // and 49. The two saws drift down by slightly different amounts.
    s.Tone(start, seconds, hz * 1.5f, hz * 1.49f, Wave::Saw, 0.2f, swell, 5.0f);
    s.Tone(start, seconds, hz * 0.5f, hz * 0.5f, Wave::Sine, 0.4f, swell);
    s.Noise(start, seconds, 0.05f, 1200.0f, swell);  // breath
}

// One long blast, lower than the arriving ship's 110 Hz, so the two horns can be told apart.
Sound HornLeaving() {
    Sound s(2.0f);
    Horn(s, 0.0f, 1.9f, 98.0f);
    return s;
}

// Two blasts with a pause of 0.2 seconds: the first ends at 0.55, the second runs from 0.75 to
// 1.55.
Sound HornArriving() {
    Sound s(1.6f);
    Horn(s, 0.0f, 0.55f, 110.0f);
    Horn(s, 0.75f, 0.8f, 110.0f);
    return s;
}

Sound Coins() {
    Sound s(0.9f);
    // The pitches jump up and down instead of climbing, which sounds like falling coins rather
    // than a tune.
    const float notes[] = {2093.0f, 2637.0f, 2349.0f, 3136.0f, 2794.0f};
    for (int i = 0; i < 5; ++i) s.Bell(0.08f * i, notes[i], 0.3f, 0.08f);
    return s;
}

Sound BonusClear() {
    Sound s(1.0f);
    s.Noise(0.0f, 0.5f, 0.35f, 6000.0f, {0.01f, 0.12f, 0.1f});  // a sweep
    // Rising bells, 0.06 seconds apart, so the last starts at 0.24 while the sweep is still going.
    const float notes[] = {784.0f, 988.0f, 1175.0f, 1568.0f, 1976.0f};
    for (int i = 0; i < 5; ++i) s.Bell(0.06f * i, notes[i], 0.3f, 0.18f);
    return s;
}

Sound BonusPause() {
    Sound s(1.2f);
    s.Bell(0.0f, 1318.0f, 0.4f, 0.3f);
    // This tone and the next both fall to half their pitch over the same time, so the interval
    // between them stays the same on the way down.
    s.Tone(0.05f, 1.1f, 880.0f, 440.0f, Wave::Sine, 0.3f, {0.02f, 0.35f, 0.1f});  // time slowing
    s.Tone(0.05f, 1.1f, 660.0f, 330.0f, Wave::Sine, 0.2f, {0.02f, 0.35f, 0.1f});
    return s;
}

Sound GameOver() {
    Sound s(1.8f);
    const float notes[] = {392.0f, 370.0f, 349.0f, 262.0f};
    const float at[] = {0.0f, 0.3f, 0.6f, 0.9f};
    // The first three notes last 0.32 with starts 0.3 apart, so they overlap slightly. The last is
    // held for 0.85 and sinks from 262 to about 254 Hz.
    for (int i = 0; i < 4; ++i)
        s.Tone(at[i], i == 3 ? 0.85f : 0.32f, notes[i], notes[i] * (i == 3 ? 0.97f : 1.0f),
               Wave::Triangle, 0.45f, {0.01f, i == 3 ? 0.35f : 0.0f, 0.08f}, 4.5f);
    return s;
}

Sound LevelSolved() {
    Sound s(1.6f);
    const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
    for (int i = 0; i < 4; ++i) {
        s.Bell(0.12f * i, notes[i], 0.35f, 0.3f);
        // Each tone is shortened by its own start, so all four stop together at 1.3: the third
        // starts at 0.24 and lasts 1.06.
        s.Tone(0.12f * i, 1.3f - 0.12f * i, notes[i], notes[i], Wave::Triangle, 0.15f,
               {0.01f, 0.3f, 0.1f});
    }
    return s;
}

Sound Click() {
    Sound s(0.06f);
    s.Tone(0.0f, 0.05f, 1600.0f, 1200.0f, Wave::Sine, 0.5f, {0.001f, 0.01f, 0.01f});
    s.Noise(0.0f, 0.02f, 0.3f, 5000.0f, {0.001f, 0.004f, 0.005f});
    return s;
}

Sound QuestBuy() {
    Sound s(1.0f);
    s.Noise(0.0f, 0.12f, 0.6f, 2500.0f, {0.001f, 0.03f, 0.02f});  // a spanner's clank
    s.Bell(0.0f, 620.0f, 0.3f, 0.06f);
    // The till waits until 0.18, when the clank's noise, over at 0.12, no longer covers it.
    s.Bell(0.18f, 1760.0f, 0.4f, 0.2f);  // the till
    s.Bell(0.26f, 2217.0f, 0.3f, 0.25f);
    return s;
}

Sound Medal() {
    Sound s(2.2f);
    const float chord[] = {523.0f, 659.0f, 784.0f, 1047.0f, 1319.0f};
    for (int i = 0; i < 5; ++i) s.Bell(0.09f * i, chord[i], 0.3f, 0.45f);
    // The held chord enters at 0.45, after the last bell has been struck at 0.36, and ends at
    // 2.15, just inside the sound.
    for (float hz : {523.0f, 784.0f, 1047.0f})
        s.Tone(0.45f, 1.7f, hz, hz, Wave::Triangle, 0.14f, {0.2f, 0.0f, 0.6f}, 5.5f);
    s.Noise(0.4f, 1.2f, 0.08f, 8000.0f, {0.1f, 0.3f, 0.3f});  // shimmer
    return s;
}

}  // namespace

std::vector<Effect> GameEffects() {
    std::vector<Effect> effects{
        {"lift", "a piece is lifted by the crane", Lift()},
        {"turn", "the carried piece turns", Turn()},
        {"lay", "the carried piece is let down", Lay()},
        {"landing", "a piece lands on a field", Landing()},
        {"refused", "the carried piece is moved where it cannot go down", Refused()},
        {"horn_leaving", "a loaded ship leaves the quay", HornLeaving()},
        {"horn_arriving", "the next ship reaches the quay", HornArriving()},
        {"coins", "a sent ship's price is earned", Coins()},
        {"bonus_clear", "the clear bonus (or the rescue) clears pieces", BonusClear()},
        {"bonus_pause", "the pause bonus holds back the arrivals", BonusPause()},
        {"game_over", "the storage overflows", GameOver()},
        {"level_solved", "a level is complete", LevelSolved()},
        {"click", "a button is pressed", Click()},
        {"quest_buy", "a repair is bought in the hangar", QuestBuy()},
        {"medal", "a locomotive is finished and its medal won", Medal()},
    };
    // The frequent, small sounds sit under the rare, big ones.
    const std::pair<const char*, float> quieter[] = {
        {"click", 0.5f}, {"refused", 0.5f}, {"lift", 0.6f}, {"lay", 0.6f}, {"turn", 0.7f}};
    for (Effect& effect : effects) {
        float peak = 0.8f;
        // Matched by name, so an effect renamed only in the list above falls back to the peak of
        // 0.8.
        for (const auto& [name, level] : quieter)
            if (effect.name == name) peak = level;
        // Comes after all layers are mixed, so the levels inside each function set the balance
        // between its layers and this peak sets the loudness between effects.
        effect.sound.Normalize(peak);
    }
    return effects;
}

}  // namespace audio
