/*
 * Plays the ending as one timeline fixed at the start: a black backdrop, eight pictures and a
 * music timer all begin together, each with its own delay. Nothing chains one picture to the next,
 * so the times in the table must agree with the backdrop's hold. When the hold ends, the
 * backdrop's action hands control back to the stage progression, which resets the game to the
 * first stage while the screen is still black.
 */
#include "game/scene/map/ending_sequence.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/map/stage_progression.h"

namespace skr {

namespace {

constexpr float kFadeIn = 2.0f;
// Counted from the end of the fade-in: 2 + 52.5 puts the stage switch at 54.5 s, and picture 8 is
// gone at 43 + 2 + 5 + 3 = 53 s. A longer picture needs a longer hold.
constexpr float kBackdropHold = 52.5f;  // black until the last picture has gone
constexpr float kMusicDelay = 3.0f;

// Each picture fades in after `start`, holds, then fades out; neighbours overlap by 2 s.
struct EndingPicture {
    const char* file;
    float start;
    float hold;
    float fade_out;
};
// Picture 1 starts at 2.5, is full at 4.5, holds until 7.0 and is gone at 9.0, just as picture 2,
// started at 7.0, is full.
constexpr EndingPicture kPictures[] = {
    {"ending1.png", 2.5f, 2.5f, 2.0f},  {"ending2.png", 7.0f, 4.0f, 2.0f},
    {"ending3.png", 13.0f, 4.0f, 2.0f}, {"ending4.png", 19.0f, 4.0f, 2.0f},
    {"ending5.png", 25.0f, 4.0f, 2.0f}, {"ending6.png", 31.0f, 4.0f, 2.0f},
    {"ending7.png", 37.0f, 4.0f, 2.0f}, {"ending8.png", 43.0f, 5.0f, 3.0f},
};

}  // namespace

void EndingSequence::ending_show(int replay) {
    const float w = shell_.visible_size.width;
    const float h = shell_.visible_size.height;
    using namespace eng::act;

    auto backdrop = eng::Sprite::create("down_box.png", eng::Rect{0, 0, w, h});
    backdrop->set_name("ending_backdrop");
    backdrop->set_color(eng::kBlack);
    backdrop->set_anchor({0.5f, 0.0f});
    backdrop->set_position(w * 0.5f, 0);
    backdrop->set_opacity(0);
    eng::Node* back = layer_.add_child(backdrop, kEndingBackdropZ);

    eng::services().audio->stop_music();
    timers_.schedule_once(
        kPlayEndingBgmTimer, [this](float dt) { play_ending_bgm(dt); }, kMusicDelay);

    // The two ways back differ because the boss popup and the map leave different things locked.
    // The backdrop stays 0.2 s longer to hide the switch.
    back->run_action(seq(fade_in(kFadeIn), delay(kBackdropHold), call([this, replay] {
                             if (replay == 0) {
                                 stage_progression_.goback_firststage();
                             } else {
                                 stage_progression_.setting_firststage();
                             }
                         }),
                         delay(0.2f), call([this, back] { delete_endingsprite(back); })));

    for (const EndingPicture& p : kPictures) {
        auto picture = eng::Sprite::create(p.file);
        picture->set_name("ending_picture");
        picture->set_anchor({0.5f, 0.0f});
        picture->set_position(w * 0.5f, 0);
        picture->set_opacity(0);
        eng::Node* node = layer_.add_child(picture, kEndingPictureZ);
        node->run_action(seq(delay(p.start), fade_in(kFadeIn), delay(p.hold),
                             eng::act::fade_out(p.fade_out),
                             call([this, node] { delete_endingsprite(node); })));
    }
}

void EndingSequence::play_ending_bgm(float) {
    eng::services().audio->play_music("skr_ending.ogg", false);
}

void EndingSequence::delete_endingsprite(eng::Node* node) {
    if (node) node->remove_from_parent();
}

}  // namespace skr
