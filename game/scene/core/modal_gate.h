#pragma once

#include <functional>

namespace eng {
class ImageButton;
class Node;
class ScrollView;
class ToggleButton;
}  // namespace eng

namespace skr {

// The one place that switches the main screen's side buttons (map, amulets, options) and the
// auto-tap control off while a popup or a full screen is up and hands them back as it closes,
// and that says which of those screens is up. It refers to the scene's own button fields, so it
// follows them from before the main screen is built (all null, nothing to switch) onwards.
class ModalGate {
  public:
    struct Buttons {
        eng::ImageButton* const& map_button;
        eng::ImageButton* const& amulet_button;
        eng::ImageButton* const& option_button;
        eng::ImageButton* const& auto_tap_button;
        eng::ToggleButton* const& auto_staff_toggle;
        eng::ScrollView* const& tab_scroll_view;
    };
    // `auto_tap_back` hands the auto-tap control back by the auto-tap rules, which know whether a
    // scroll can be spent.
    ModalGate(const eng::Node& scene, Buttons buttons, std::function<void()> auto_tap_back);

    void disable_main_buttons();         // map, amulet, option and both auto-tap controls off
    void restore_main_buttons();         // map, amulet, option and the auto-tap control back on
    void pause_tab_scroll(bool paused);  // the shop's list stops following the finger

    bool full_screen_open() const;  // amulets, map or options
    bool amulet_screen_open() const;
    // A popup that sets popup_open (share menu, death screen, notices, receipts) is on screen.
    bool modal_popup_up() const;

  private:
    const eng::Node& scene_;
    Buttons buttons_;
    std::function<void()> auto_tap_back_;
};

}  // namespace skr
