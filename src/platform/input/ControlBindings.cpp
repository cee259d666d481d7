/*
 * Keeps one binding per action, in the order of the action list, and moves the bindings to and
 * from the settings. The same code serves keys and pad buttons, with Control supplying names,
 * codes and the settings prefix. Single changes go through Bind, which refuses clashes;
 * RestoreDefaults copies the defaults unchecked, so the action list itself must not give two
 * actions one control. Load builds on both: defaults first, then the stored choices through Bind.
 */
#include "platform/input/ControlBindings.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/SettingsStore.h"

namespace ek {

template <class Control>
ControlBindings<Control>::ControlBindings(std::vector<KeyAction> actions, std::vector<Key> reserved)
    : m_actions(std::move(actions)), m_reserved(std::move(reserved)) {
    RestoreDefaults();
}

template <class Control>
std::string ControlBindings<Control>::SettingsKey(std::string_view action) {
    return Control::kSettingsPrefix + std::string(action);
}

template <class Control>
typename ControlBindings<Control>::Binding* ControlBindings<Control>::Find(
    std::string_view action) {
    // The result points into m_bindings, so it is good only until RestoreDefaults or Load rebuilds
    // that vector.
    const auto found = std::find_if(m_bindings.begin(), m_bindings.end(),
                                    [&](const Binding& b) { return b.action == action; });
    return found == m_bindings.end() ? nullptr : &*found;
}

template <class Control>
const typename ControlBindings<Control>::Binding* ControlBindings<Control>::Find(
    std::string_view action) const {
    // The non-const overload only searches, so casting const away here modifies nothing.
    return const_cast<ControlBindings*>(this)->Find(action);
}

template <class Control>
const typename ControlBindings<Control>::Binding* ControlBindings<Control>::HolderOf(
    Key key) const {
    const auto found = std::find_if(m_bindings.begin(), m_bindings.end(),
                                    [&](const Binding& b) { return b.key == key; });
    return found == m_bindings.end() ? nullptr : &*found;
}

template <class Control>
bool ControlBindings<Control>::IsReserved(Key key) const {
    return std::find(m_reserved.begin(), m_reserved.end(), key) != m_reserved.end();
}

template <class Control>
typename ControlBindings<Control>::Key ControlBindings<Control>::KeyOf(
    std::string_view action) const {
    const Binding* binding = Find(action);
    return binding ? binding->key : Key::Unknown;
}

template <class Control>
std::optional<std::string> ControlBindings<Control>::Bind(std::string_view action, Key key) {
    Binding* binding = Find(action);
    if (!binding) return "There is no action \"" + std::string(action) + "\"";
    // Must come before the HolderOf check: during Load several actions can hold Key::Unknown at
    // once, and that is no clash.
    if (key == Key::Unknown) return "That control cannot be bound";
    const std::string name = Control::Name(key);
    if (IsReserved(key))
        return name + " is kept for " + Control::kReservedFor + " and cannot be bound";
    const Binding* holder = HolderOf(key);
    // Binding an action to the key it already has succeeds, because the holder found is then the
    // action itself.
    if (holder && holder != binding) {
        return name + " already does " + holder->action + "; choose another " + Control::kNoun +
               " for " + std::string(action);
    }
    binding->key = key;
    return std::nullopt;
}

template <class Control>
void ControlBindings<Control>::RestoreDefaults() {
    // Rebuilt in list order, so that entry i belongs to m_actions[i]; Load depends on this to look
    // up a default.
    m_bindings.clear();
    for (const KeyAction& action : m_actions)
        m_bindings.push_back({action.name, action.defaultKey});
}

template <class Control>
void ControlBindings<Control>::Load(const SettingsStore& settings) {
    RestoreDefaults();
    // The player's keys first, each taken only when free, so a kept key never steals a default
    // from an action the file does not mention and a clash keeps the earlier action's key.
    std::vector<Binding> wanted;
    for (const KeyAction& action : m_actions) {
        const std::string entry = SettingsKey(action.name);
        if (!settings.HasKey(entry)) continue;
        const Key key = Control::FromCode(settings.GetInt(entry));
        // An unknown code stays out of `wanted`, so the action keeps its default and can block
        // others from taking it.
        if (key == Key::Unknown) {
            spdlog::error("The setting {} ({}) is not a control the game knows; {} stays on {}",
                          entry, settings.GetInt(entry), action.name,
                          Control::Name(action.defaultKey));
            continue;
        }
        wanted.push_back({action.name, key});
    }
    // Moving keys out of the way: the actions the player rebinds give up their defaults first.
    for (const Binding& w : wanted) Find(w.action)->key = Key::Unknown;
    // Suppose two actions default to Q and E and the settings swap them. Both were cleared above,
    // so the first gets E and the second Q; had the second still held E, the first would be
    // refused.
    for (const Binding& w : wanted) {
        if (std::optional<std::string> refused = Bind(w.action, w.key)) {
            // The binding's offset in m_bindings is also its index in m_actions.
            const Key fallback =
                m_actions[static_cast<size_t>(Find(w.action) - m_bindings.data())].defaultKey;
            // An action bound earlier in this loop may have taken the default by now; the refused
            // action then stays on Key::Unknown, as sharing is not allowed.
            const bool defaultFree = !HolderOf(fallback) && !IsReserved(fallback);
            spdlog::error(
                "The key binding {} is refused: {}; {} {}", SettingsKey(w.action), *refused,
                w.action,
                defaultFree ? "stays on " + Control::Name(fallback) : std::string("has no key"));
            if (defaultFree) Find(w.action)->key = fallback;
        }
    }
}

template <class Control>
void ControlBindings<Control>::Store(SettingsStore& settings) const {
    for (const Binding& binding : m_bindings) {
        if (binding.key == Key::Unknown) {
            // There is no code to write, and a leftover entry would bring back an old key; without
            // one, Load starts the action from its default.
            settings.DeleteKey(SettingsKey(binding.action));
        } else {
            settings.SetInt(SettingsKey(binding.action), Control::Code(binding.key));
        }
    }
}

// The member definitions live in this source file, so other files can link only against the kinds
// instantiated here; a new kind of control needs its own line.
template class ControlBindings<KeyControl>;
template class ControlBindings<PadControl>;

}  // namespace ek
