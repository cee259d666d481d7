#include "platform/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace ek {
namespace {

constexpr std::size_t kMaxLogFileBytes = 8 * 1024 * 1024;
constexpr std::size_t kKeptLogFiles = 3;

// Opens the log file, starting a fresh one for this run; the reason for a failure goes to `error`.
spdlog::sink_ptr OpenFileSink(const std::filesystem::path& logFile, std::string& error) {
    std::error_code ec;
    if (logFile.has_parent_path()) std::filesystem::create_directories(logFile.parent_path(), ec);
    try {
        return std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            logFile.string(), kMaxLogFileBytes, kKeptLogFiles, /*rotate_on_open=*/true);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace

bool InitLogging(const std::filesystem::path& logFile, bool verbose) {
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    std::string fileError;
    spdlog::sink_ptr fileSink = logFile.empty() ? nullptr : OpenFileSink(logFile, fileError);
    if (fileSink) sinks.push_back(fileSink);

    auto logger = std::make_shared<spdlog::logger>("evenkeel", sinks.begin(), sinks.end());
    logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
    // Every line the player could be asked for reaches the disk at once: a crash loses none.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);

    if (!logFile.empty() && !fileSink) {
        spdlog::warn("Could not open the log file {}: {}; logging to the console only",
                     logFile.string(), fileError);
        return false;
    }
    return true;
}

}  // namespace ek
