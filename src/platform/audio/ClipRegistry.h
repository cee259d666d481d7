#pragma once
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"

namespace ek {

// True when `file` can be loaded as a clip; otherwise says so in the log.
bool ClipFileExists(const std::filesystem::path& file);

// The clips an audio backend has loaded: one id per file, handed out in loading order, each with
// the backend's own data about the clip (its length, its decoded samples...).
template <class Data>
class ClipRegistry {
  public:
    struct Clip {
        std::filesystem::path file;
        Data data;
    };

    // The id of the clip of `file`: the one it already has, or a new one whose data
    // `makeData(file)` gives; an invalid id, with a log line, when the file is missing.
    template <class MakeData>
    ClipId Load(const std::filesystem::path& file, MakeData&& makeData) {
        for (size_t i = 0; i < clips_.size(); ++i)
            if (clips_[i].file == file) return ClipId{static_cast<int>(i)};
        if (!ClipFileExists(file)) return {};
        clips_.push_back({file, makeData(file)});
        return ClipId{static_cast<int>(clips_.size() - 1)};
    }

    // nullptr for an invalid or unknown id.
    Clip* Find(ClipId id) { return Knows(id) ? &clips_[static_cast<size_t>(id.value)] : nullptr; }
    const Clip* Find(ClipId id) const {
        return Knows(id) ? &clips_[static_cast<size_t>(id.value)] : nullptr;
    }

    std::vector<Clip>& All() { return clips_; }

  private:
    bool Knows(ClipId id) const { return id.Valid() && id.value < static_cast<int>(clips_.size()); }

    std::vector<Clip> clips_;
};

}  // namespace ek
