#pragma once
// The design of every creature of the roster: body plan, colours and features.

#include <string>

#include "palette.hpp"

namespace assetgen {

enum class Body {
    slime,
    beast,
    bird,
    fly,
    tree,
    bat,
    ghost,
    humanoid,
    spider,
    dragon,
    mushroom,
    snowman,
    golem,
    serpent,
    crab,
    jelly,
    fish,
    octopus,
    eye,
    scorpion,
    cactus
};

struct Creature {
    Body body = Body::slime;
    Rgb main, belly, accent;
    int eyes = 2;        // 1 = cyclops, 3+ = many eyes
    bool angry = false;  // slanted brows, red eyes
    bool fangs = false;
    bool horns = false;
    bool crown = false;
    bool ears_long = false;  // rabbit ears
    bool ears_pointy = false;
    bool tusks = false;
    bool trunk = false;  // mammoth
    bool wings = false;  // extra bat wings on non-flying bodies
    bool spikes = false;
    bool hood = false;
    bool armour = false;
    bool skeletal = false;
    bool glow_eyes = false;
    bool flames = false;   // burning aura
    bool droplet = false;  // a dew-drop tip on a slime
    std::string held;      // "sword", "axe", "staff", "shovel", "lantern", "shield", "hourglass",
                           // "pick", "club"
    bool boss = false;
};

// Throws std::runtime_error for an id that is not in the roster.
Creature creature_of(const std::string& id);

}  // namespace assetgen
