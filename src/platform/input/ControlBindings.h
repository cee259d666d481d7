#pragma once
// Which key (or pad button) does which action, as the player chose, kept in the settings as
// codes: "Keys.<action>" the KeyCode of the key, so a binding follows the key's label on any
// layout; "Pad.<action>" the PadButtonCode. No two actions share a control, and controls the
// window keeps for itself cannot be bound.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/input/Pad.h"

namespace ek {

class SettingsStore;

// What the bindings need to know of a kind of control.
struct KeyControl {
    using Type = Key;
    static constexpr const char* kSettingsPrefix = "Keys.";
    static constexpr const char* kNoun = "key";
    static constexpr const char* kReservedFor = "the window";
    static std::string Name(Key key) { return std::string(KeyName(key)); }
    static std::int32_t Code(Key key) { return KeyCode(key); }
    static Key FromCode(std::int32_t code) { return KeyFromCode(code); }
};
struct PadControl {
    using Type = PadButton;
    static constexpr const char* kSettingsPrefix = "Pad.";
    static constexpr const char* kNoun = "button";
    static constexpr const char* kReservedFor = "the pad's cursor and back";
    static std::string Name(PadButton button) { return std::string(PadButtonName(button)); }
    static std::int32_t Code(PadButton button) { return PadButtonCode(button); }
    static PadButton FromCode(std::int32_t code) { return PadButtonFromCode(code); }
};

template <class Control>
struct ControlAction {
    std::string name;  // "TurnClockwise": the settings key is "Keys.TurnClockwise"
    typename Control::Type defaultKey;
};

template <class Control>
class ControlBindings {
  public:
    using Key = typename Control::Type;
    using KeyAction = ControlAction<Control>;

    // `reserved`: keys no action may take (the window's own: fullscreen, screenshot, back).
    ControlBindings(std::vector<KeyAction> actions, std::vector<Key> reserved);

    // Key::Unknown for an action that is not in the list.
    Key KeyOf(std::string_view action) const;
    // Binds `key` to `action`. Refused, with the reason, when the key is reserved, unknown, or
    // already does another action (that one keeps it); nothing then changes.
    std::optional<std::string> Bind(std::string_view action, Key key);
    // Every action back on its default key.
    void RestoreDefaults();

    // Takes the bindings kept in `settings`; an entry that is not a known key, or that would
    // give a second action the same key, is logged and that action keeps its default.
    void Load(const SettingsStore& settings);
    // Writes every binding into `settings` (saving them is the caller's).
    void Store(SettingsStore& settings) const;

    const std::vector<KeyAction>& Actions() const { return m_actions; }
    static std::string SettingsKey(std::string_view action);

  private:
    struct Binding {
        std::string action;
        Key key;
    };
    Binding* Find(std::string_view action);
    const Binding* Find(std::string_view action) const;
    const Binding* HolderOf(Key key) const;
    bool IsReserved(Key key) const;

    std::vector<KeyAction> m_actions;
    std::vector<Key> m_reserved;
    std::vector<Binding> m_bindings;  // in the order of m_actions
};

using KeyAction = ControlAction<KeyControl>;
using KeyBindings = ControlBindings<KeyControl>;
using PadAction = ControlAction<PadControl>;
using PadBindings = ControlBindings<PadControl>;

}  // namespace ek
