/*
 * Builds sounds by adding samples into one float buffer whose length is fixed at construction,
 * then scales it and writes it as mono 16-bit PCM. Tone and Noise multiply an oscillator or filter
 * output by Level and hand the result to Add; Bell layers several Tone calls. Overlapping sounds
 * sum and may pass 1, so call Normalize after the last sound and before WriteWav, which clips.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace audio {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The triangle starts at its crest: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
float WaveAt(Wave wave, float phase) {  // phase in turns, 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 0.8f : -0.8f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

// The decay starts once the attack is over: attack 0.005, half-life 0.1 and t 0.105 give 0.5. The
// release fade multiplies decaying sounds too, so they also end near zero.
float Level(const Envelope& e, float t, float seconds) {
    float level = e.attack > 0.0f ? std::min(1.0f, t / e.attack) : 1.0f;
    if (e.halfLife > 0.0f) level *= std::exp2(-std::max(0.0f, t - e.attack) / e.halfLife);
    const float left = seconds - t;
    if (e.release > 0.0f && left < e.release) level *= std::max(0.0f, left / e.release);
    return level;
}

void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

Sound::Sound(float seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0f) {}

// Samples past the end are dropped, so a sound may overrun the buffer.
void Sound::Add(size_t index, float value) {
    if (index < samples_.size()) samples_[index] += value;
}

void Sound::Tone(float start, float seconds, float fromHz, float toHz, Wave wave, float amplitude,
                 Envelope envelope, float vibratoHz) {
    const auto first = static_cast<size_t>(start * kRate);
    const auto count = static_cast<size_t>(seconds * kRate);
    float phase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Equal times give equal frequency ratios: a glide from 400 to 100 Hz passes 200 halfway.
        // `fromHz` must not be zero.
        float hz = fromHz * std::pow(toHz / fromHz, t / seconds);
        if (vibratoHz > 0.0f) hz *= 1.0f + 0.006f * std::sin(kTwoPi * vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while the pitch changes;
        // wrapping keeps it in the range WaveAt expects.
        phase += hz / kRate;
        phase -= std::floor(phase);
        Add(first + i, amplitude * Level(envelope, t, seconds) * WaveAt(wave, phase));
    }
}

void Sound::Noise(float start, float seconds, float amplitude, float cutoffHz, Envelope envelope) {
    const auto first = static_cast<size_t>(start * kRate);
    const auto count = static_cast<size_t>(seconds * kRate);
    const float alpha = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
    float filtered = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        // The xorshift state carries over between calls, so successive noises differ, yet each new
        // Sound repeats the same sequence. It must never be zero, or it would stay zero.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        const float white = static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
        filtered += alpha * (white - filtered);
        const float t = static_cast<float>(i) / kRate;
        Add(first + i, amplitude * Level(envelope, t, seconds) * filtered);
    }
}

void Sound::Bell(float start, float hz, float amplitude, float halfLife) {
    struct Partial {
        float ratio, gain, life;
    };
    constexpr Partial kPartials[] = {
        {1.0f, 1.0f, 1.0f}, {2.76f, 0.45f, 0.5f}, {5.40f, 0.25f, 0.3f}, {8.93f, 0.12f, 0.2f}};
    // After eight half-lives the fundamental is down to 1/256, so the bell stops there or at the
    // buffer's end.
    const float seconds = std::min(Seconds() - start, halfLife * 8.0f);
    if (seconds <= 0.0f) return;
    for (const Partial& p : kPartials)
        Tone(start, seconds, hz * p.ratio, hz * p.ratio, Wave::Sine, amplitude * p.gain,
             {0.002f, halfLife * p.life, 0.01f});
}

void Sound::Normalize(float peak) {
    float highest = 0.0f;
    for (float s : samples_) highest = std::max(highest, std::abs(s));
    if (highest <= 0.0f) return;
    for (float& s : samples_) s *= peak / highest;
}

bool Sound::WriteWav(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : samples_)
        Put16(out, static_cast<uint16_t>(
                       static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(out);
}

}  // namespace audio
