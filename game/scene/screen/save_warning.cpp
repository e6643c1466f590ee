#include "game/scene/screen/save_warning.h"

#include <string>

#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/store/kv_store.h"
#include "game/bridge/platform_services.h"
#include "game/format/captions.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/scene_tags.h"

namespace skr {

namespace {

constexpr const char* kBannerName = "save_warning";

}  // namespace

SaveWarning::SaveWarning(eng::Node& layer, const PlatformServices& platform, ShellState& shell)
    : layer_(layer), platform_(platform), shell_(shell) {}

// The store keeps what it could not write and retries on its own; the player only needs to know,
// for as long as it lasts, that quitting now would lose progress.
void SaveWarning::show_save_warning_if_failing() {
    const bool failing = !eng::services().store->saving_works();
    if (failing == shell_.save_warning_shown) return;  // checked after every write: keep it cheap
    shell_.save_warning_shown = failing;
    eng::Node* banner = layer_.find_by_name(kBannerName);
    if (failing && !banner) {
        auto label = eng::Label::create(std::string(tr("Progress is not being saved!")) + "\n" +
                                            tr(platform_.settings().save_failure_hint.c_str()),
                                        kFont, 21);
        label->set_name(kBannerName);
        label->set_alignment(eng::HAlign::Center, eng::VAlign::Center);
        label->set_outline({0, 0, 0}, 2);
        label->set_color({255, 90, 90});
        label->set_anchor({0.5f, 1.0f});
        const eng::Size visible = shell_.visible_size;
        label->set_position(visible.width * 0.5f, visible.height - 190);  // under the gold row
        layer_.add_child(label, kSaveWarningZ);
    } else if (!failing && banner) {
        banner->remove_from_parent();
    }
}

}  // namespace skr
