#pragma once
// The remote parameters' steps against a remote configuration source: a stored pack-1 group is
// taken at once, the built-in "ex1" and "conf" are registered and applied, then the fetched
// values are activated and applied, and an experiment the player starts in is reported.
namespace ek {
class IRemoteConfigSource;
class SettingsStore;
}  // namespace ek

namespace keel {

class RemoteParameters {
  public:
    // The data folder's file the desktop "fetches" from: {"ex1": 1, "conf": {...}}, where
    // "conf" is an object or its JSON text.
    static constexpr const char* kLocalFileName = "remote_config.json";

    // `remote` and `settings` must outlive the source's callbacks.
    static void Start(ek::IRemoteConfigSource& remote, ek::SettingsStore& settings);
};

}  // namespace keel
