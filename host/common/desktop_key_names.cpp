#include "host/common/script.h"

// The names scripts and the page give the desktop's keys; apart from the script parser, which the
// browser build leaves out.
namespace skr {
namespace {

struct KeyName {
    eng::DesktopKey key;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {eng::DesktopKey::Space, "space"},
    {eng::DesktopKey::Enter, "enter"},
    {eng::DesktopKey::Digit1, "1"},
    {eng::DesktopKey::Digit2, "2"},
    {eng::DesktopKey::Digit3, "3"},
    {eng::DesktopKey::Digit4, "4"},
    {eng::DesktopKey::M, "m"},
    {eng::DesktopKey::A, "a"},
    {eng::DesktopKey::O, "o"},
    {eng::DesktopKey::F3, "f3"},
    {eng::DesktopKey::F11, "f11"},
    {eng::DesktopKey::Left, "left"},
    {eng::DesktopKey::Right, "right"},
    {eng::DesktopKey::Up, "up"},
    {eng::DesktopKey::Down, "down"},
    {eng::DesktopKey::Tab, "tab"},
    {eng::DesktopKey::ShiftTab, "shift-tab"},
};

}  // namespace

const char* desktop_key_name(eng::DesktopKey key) {
    for (const KeyName& k : kKeyNames) {
        if (k.key == key) return k.name;
    }
    return "?";
}

std::optional<eng::DesktopKey> desktop_key_named(const std::string& name) {
    for (const KeyName& k : kKeyNames) {
        if (name == k.name) return k.key;
    }
    return std::nullopt;
}

}  // namespace skr
