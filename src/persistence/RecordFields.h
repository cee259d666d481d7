#pragma once
// The fields of save records that need more care than cereal gives them: lists and texts carry
// their length first, and a length beyond what the record can hold is damage, found before
// anything is allocated for it; a flag is one byte, 0 or 1. `Length` is the width a record
// stores its lengths in (cereal's own containers use cereal::size_type, 64 bits).
#include <fmt/format.h>

#include <algorithm>
#include <cereal/cereal.hpp>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace keel {

// A decoded record is refused: the decoding stops and the file is treated as damaged.
[[noreturn]] inline void RejectRecord(const std::string& why) {
    throw std::runtime_error(why);
}

template <class Length, class Archive>
void SaveLength(Archive& archive, uint64_t length) {
    archive(static_cast<Length>(length));
}

template <class Length, class Archive>
uint64_t LoadLength(Archive& archive, uint64_t maxLength, const char* what) {
    Length length = 0;
    archive(length);
    if (length > maxLength)
        RejectRecord(fmt::format("{} {} (at most {})", length, what, maxLength));
    return length;
}

// A longer text is saved cut to `maxLength`.
template <class Length, class Archive>
void SaveText(Archive& archive, const std::string& text,
              uint64_t maxLength = std::numeric_limits<Length>::max()) {
    const auto length = static_cast<std::size_t>(std::min<uint64_t>(text.size(), maxLength));
    SaveLength<Length>(archive, length);
    archive(cereal::binary_data(text.data(), length));
}

template <class Length, class Archive>
void LoadText(Archive& archive, std::string& text, uint64_t maxLength, const char* what) {
    text.assign(static_cast<std::size_t>(LoadLength<Length>(archive, maxLength, what)), '\0');
    archive(cereal::binary_data(text.data(), text.size()));
}

template <class Length, class Archive, class T>
void SaveList(Archive& archive, const std::vector<T>& list) {
    SaveLength<Length>(archive, list.size());
    for (const T& item : list) archive(item);
}

template <class Length, class Archive, class T>
void LoadList(Archive& archive, std::vector<T>& list, uint64_t maxCount, const char* what) {
    const uint64_t count = LoadLength<Length>(archive, maxCount, what);
    list.clear();
    list.reserve(static_cast<std::size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        T item;
        archive(item);
        list.push_back(std::move(item));
    }
}

template <class Archive>
void SaveFlag(Archive& archive, bool flag) {
    archive(static_cast<uint8_t>(flag ? 1 : 0));
}

template <class Archive>
bool LoadFlag(Archive& archive) {
    uint8_t byte = 0;
    archive(byte);
    if (byte > 1) RejectRecord(fmt::format("a flag of value {}", byte));
    return byte == 1;
}

}  // namespace keel
