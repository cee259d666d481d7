#pragma once
// A small synthesiser for the game's sound effects: tones with pitch glides, filtered noise and
// bells, mixed into one mono buffer and written as a 16-bit WAV file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audio {

enum class Wave { Sine, Triangle, Square, Saw };

// Loudness over a sound's life: a rise of `attack` s, then an exponential fall with the given
// half-life (0: held until the end, with a `release` s fade).
struct Envelope {
    float attack = 0.005f;
    float halfLife = 0.0f;
    float release = 0.02f;
};

class Sound {
  public:
    static constexpr int kRate = 44100;

    explicit Sound(float seconds);

    // A tone gliding from `fromHz` to `toHz` (exponentially), with a little vibrato when
    // `vibratoHz` > 0.
    void Tone(float start, float seconds, float fromHz, float toHz, Wave wave, float amplitude,
              Envelope envelope = {}, float vibratoHz = 0.0f);
    // Noise through a one-pole low-pass at `cutoffHz`.
    void Noise(float start, float seconds, float amplitude, float cutoffHz, Envelope envelope);
    // A struck bell or metal: a few inharmonic partials, the higher ones dying faster.
    void Bell(float start, float hz, float amplitude, float halfLife);

    // Scales the whole buffer so its highest peak is `peak` (0..1).
    void Normalize(float peak);
    bool WriteWav(const std::filesystem::path& file) const;
    float Seconds() const { return static_cast<float>(samples_.size()) / kRate; }

  private:
    void Add(size_t index, float value);
    std::vector<float> samples_;
    uint32_t noiseState_ = 0x2545F491u;
};

struct Effect {
    std::string name;     // the file name without ".wav"
    std::string trigger;  // when the game plays it
    Sound sound;
};

// Every effect of the game.
std::vector<Effect> GameEffects();

}  // namespace audio
