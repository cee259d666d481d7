#pragma once
// Helpers for the save-file tests: a log capture and the files aside in a folder.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TempDir.h"

namespace keel::persistence_test {

// Collects what is logged while it lives.
class LogCapture {
  public:
    LogCapture()
        : m_previous(spdlog::default_logger()),
          m_sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", m_sink));
    }
    ~LogCapture() { spdlog::set_default_logger(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& message : m_sink->last_raw()) {
            if (message.level == spdlog::level::err) {
                errors.emplace_back(message.payload.data(), message.payload.size());
            }
        }
        return errors;
    }

  private:
    std::shared_ptr<spdlog::logger> m_previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
};

// The files in `dir` whose names begin with `prefix`.
inline std::vector<std::filesystem::path> FilesStartingWith(const ek::test::TempDir& dir,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const std::string& name : dir.Names()) {
        if (name.starts_with(prefix)) found.push_back(dir / name);
    }
    return found;
}

}  // namespace keel::persistence_test
