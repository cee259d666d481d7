#pragma once
// A remote configuration service as a game sees it: defaults registered before anything is
// fetched, a fetch, an activation that makes the fetched values the ones read, and values
// read by key (the activated value, else the default). Each step reports its end through a
// callback on the game thread.
//
// LocalRemoteConfig is the desktop's source: nothing leaves the computer; the "fetched"
// values are those of a JSON object in a file, {"key": value, ...}.
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ek {

class IRemoteConfigSource {
  public:
    using Done = std::function<void(bool ok)>;
    using Values = std::map<std::string, nlohmann::json, std::less<>>;

    virtual ~IRemoteConfigSource() = default;
    virtual void SetDefaults(Values defaults, Done done) = 0;
    virtual void Fetch(Done done) = 0;
    virtual void Activate(Done done) = 0;
    // The value of `key`: activated, else the default; null when neither exists.
    virtual nlohmann::json Value(std::string_view key) const = 0;
};

class LocalRemoteConfig : public IRemoteConfigSource {
  public:
    explicit LocalRemoteConfig(std::filesystem::path file);

    void SetDefaults(Values defaults, Done done) override;
    // Reads the file: a missing file fails quietly (nothing to fetch), one that is not a
    // JSON object fails with a log line. Either way the defaults stay in force.
    void Fetch(Done done) override;
    // Fails when nothing was fetched.
    void Activate(Done done) override;
    nlohmann::json Value(std::string_view key) const override;

    const std::filesystem::path& File() const { return m_file; }

  private:
    std::filesystem::path m_file;
    Values m_defaults;
    Values m_fetched;
    Values m_active;
    bool m_bFetched = false;
};

}  // namespace ek
