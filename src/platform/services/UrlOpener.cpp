/*
 * Checks that an address is plain http or https and hands it to xdg-open as a child process. Open
 * refuses an address before anything is started, then leaves the waiting to a detached thread. Its
 * true means that xdg-open was started, not that a page was shown.
 */
#include "platform/services/UrlOpener.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

extern char** environ;

namespace ek {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == expected;
           });
}

// Printable ASCII without spaces: what a browser takes as one address.
bool IsAddressCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 0x20 && code < 0x7f;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://"})
        if (StartsWithNoCase(url, scheme)) {
            rest = url.substr(scheme.size());
            break;
        }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    return std::all_of(url.begin(), url.end(), IsAddressCharacter);
}

bool XdgUrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        spdlog::error("Opening a page: \"{}\" is not an http(s) address; refused", url);
        return false;
    }
    // A local copy, because argv takes pointers to non-const characters.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, and 0 on success.
    if (const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)) {
        spdlog::error("Opening a page: xdg-open could not be started ({})", error);
        return false;
    }
    spdlog::info("Opening a page: {}", url);
    // Reaped beside the game, so the opener never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace ek
