/*
 * Keeps a fixed table from creature id to body, colours, trait words and held item, and expands
 * one row into a Creature on request. creature_of finds the row through roster, converts its
 * colours and uses word to turn the trait text into flags. The number of eyes and the boss flag
 * are not in the table but follow from the body and the id. A trait word has an effect only if
 * creature_of tests for it, so a new one needs a test there and a field in Creature.
 */
#include "creatures.hpp"

#include <map>
#include <stdexcept>

namespace assetgen {
namespace {

struct Spec {
    // Rows fill this struct by position, so a change in the order of the fields means changing
    // every row of the table.
    Body body;
    // Packed colour numbers that creature_of passes through hex. The three share one type, so
    // swapped values in a row still compile and just paint the creature differently.
    std::uint32_t main, belly, accent;
    // Words are separated by single spaces and may come in any order; an empty string means no
    // traits. An unknown or misspelt word raises no error: its flag simply stays false.
    const char*
        traits;  // words: angry fangs horns crown ears_long ears_pointy tusks trunk wings ...
    // Copied unchanged into Creature::held, with an empty string for creatures that carry nothing.
    // Nothing here checks the word; the rows also use broom and claw.
    const char* held;
};

// Pads both the list and the word with spaces so that only whole words match, also at either end
// of the list. In " ears_long horns " the search for " horns " succeeds, while " ears " is not
// found although ears_long begins with it.
bool word(const char* traits, const char* w) {
    std::string t = std::string(" ") + traits + " ";
    return t.find(std::string(" ") + w + " ") != std::string::npos;
}

// Colours and shapes follow each creature's name and its world's palette.
const std::map<std::string, Spec>& roster() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. If an id appears twice, std::map keeps the first row and drops the later one without
    // a message.
    static const std::map<std::string, Spec> r = {
        {"s1_1", {Body::slime, 0x7ed957, 0xc8f7a8, 0x3a8f2a, "", ""}},
        {"s1_2", {Body::slime, 0x5cc8f0, 0xc4efff, 0x2a78a8, "droplet", ""}},
        {"s1_3", {Body::beast, 0xf2e6d8, 0xffffff, 0xf4a6b8, "ears_long horns", ""}},
        {"s1_4", {Body::mushroom, 0xe8503c, 0xf7ead2, 0xffffff, "", ""}},
        {"s1_5", {Body::beast, 0x8a5a3c, 0xb78b66, 0xf2ead8, "tusks angry ears_pointy", ""}},
        {"s1_6", {Body::beast, 0x7b8796, 0xd6dde6, 0x3e4652, "ears_pointy fangs angry", ""}},
        {"b1_2", {Body::fly, 0x4a5a2a, 0x9bc04a, 0xd94a8c, "crown angry", ""}},
        {"b1_3", {Body::bird, 0xf0a43a, 0xffe1a8, 0xffd23a, "angry", ""}},
        {"b1_4", {Body::slime, 0xd8282e, 0xff8a80, 0x7a0d12, "angry fangs crown", ""}},
        {"b1_5", {Body::tree, 0x7a5230, 0xa8774a, 0x4caf50, "angry", ""}},
        {"s2_1", {Body::bat, 0x5a4a78, 0x9a88b8, 0xe04a5a, "fangs ears_pointy", ""}},
        {"s2_2", {Body::ghost, 0xb8e8e0, 0xe8fffa, 0x4ad0b8, "glow_eyes", ""}},
        {"s2_3", {Body::humanoid, 0x8fae6a, 0x6b5a8a, 0x4a3a28, "angry", ""}},
        {"s2_4", {Body::spider, 0x3c3448, 0x6a5a7a, 0xd04040, "fangs", ""}},
        {"s2_5",
         {Body::beast, 0xe8e0cc, 0x5a5048, 0xd04040, "skeletal fangs ears_pointy glow_eyes", ""}},
        {"s2_6", {Body::humanoid, 0x6aa84a, 0x8a6a4a, 0xf2c94c, "ears_pointy angry", "pick"}},
        {"s2_7", {Body::golem, 0x7a8a6a, 0x9aa88a, 0x4a5a3a, "tusks angry", "club"}},
        {"s2_8", {Body::bird, 0x2a2a3a, 0x4a4a6a, 0xb040ff, "angry glow_eyes", ""}},
        {"b2_1", {Body::dragon, 0x4a9a5a, 0xd8e89a, 0xe8c84a, "horns angry wings", ""}},
        {"b2_2", {Body::mushroom, 0x8a3ac0, 0xe8d8f0, 0x9aff4a, "angry fangs spikes", ""}},
        {"b2_3", {Body::humanoid, 0x3a3448, 0x8a8a70, 0xffc04a, "hood glow_eyes", "lantern"}},
        {"b2_4",
         {Body::humanoid, 0xece4d0, 0x8a7a6a, 0x8a2a2a, "skeletal glow_eyes armour", "sword"}},
        {"b2_5", {Body::dragon, 0x8a4ad0, 0xe8c8ff, 0xff4ab0, "horns angry fangs", ""}},
        {"s3_1", {Body::beast, 0xffffff, 0xe8f4ff, 0x9ac8f0, "ears_long", ""}},
        {"s3_2", {Body::slime, 0xa8e4ff, 0xeafaff, 0x4aa8e0, "spikes", ""}},
        {"s3_3", {Body::golem, 0xf4f8ff, 0xbcd8ee, 0x6a8aa8, "fangs", ""}},
        {"s3_4", {Body::ghost, 0x9ad8ff, 0xe8f8ff, 0x3a9ae0, "glow_eyes spikes", ""}},
        {"s3_5", {Body::golem, 0x7ac8f0, 0xc8ecff, 0x2a78b8, "spikes angry", ""}},
        {"s3_6", {Body::bird, 0x2a3448, 0xffffff, 0xffb03a, "armour", "sword"}},
        {"s3_7", {Body::beast, 0xf0f4f8, 0xc8d4e0, 0x7a8ea8, "ears_pointy fangs angry", ""}},
        {"b3_1", {Body::snowman, 0xffffff, 0xe4eef8, 0xff7a3a, "", "broom"}},
        {"b3_2",
         {Body::snowman, 0xdce8f4, 0xb8c8dc, 0x3a2a5a, "horns angry fangs glow_eyes", "broom"}},
        {"b3_3", {Body::beast, 0xf4f8ff, 0xcfe0f0, 0x6aa0d0, "ears_round fangs angry", ""}},
        {"b3_4",
         {Body::humanoid, 0xe8f0ff, 0x9ab8e0, 0x4a8ae0, "horns fangs angry spikes glow_eyes",
          "staff"}},
        {"b3_5", {Body::beast, 0x8a5a3a, 0xb08060, 0xf4ead8, "tusks trunk", ""}},
        {"s4_1",
         {Body::humanoid, 0x4a2a6a, 0x7a4aa0, 0xff4a8a, "horns ears_pointy fangs glow_eyes wings",
          ""}},
        {"s4_2", {Body::humanoid, 0x8a94a8, 0x5a6478, 0x4affe0, "armour glow_eyes", "sword"}},
        {"s4_3", {Body::golem, 0x8a8a94, 0xa8a8b0, 0xd04040, "horns wings angry", ""}},
        {"s4_4", {Body::ghost, 0x4a3a6a, 0x8a6ab0, 0xff4a6a, "hood glow_eyes angry", ""}},
        {"s4_5", {Body::humanoid, 0xf0c8b8, 0xa03a4a, 0x3a2a2a, "glow_eyes", ""}},
        {"s4_6", {Body::golem, 0x9a8a6a, 0xb8a888, 0x4affa0, "glow_eyes", ""}},
        {"s4_7", {Body::humanoid, 0x2a2a3a, 0x4a4a5a, 0xff3a3a, "armour horns glow_eyes", "sword"}},
        {"b4_1",
         {Body::humanoid, 0x6a7a5a, 0x3a3a2a, 0xffd04a, "fangs angry glow_eyes ears_pointy",
          "claw"}},
        {"b4_2", {Body::slime, 0x9a4ae0, 0xe0b8ff, 0xfff04a, "angry fangs crown glow_eyes", ""}},
        {"b4_3",
         {Body::humanoid, 0x2a1a3a, 0x5a2a7a, 0xff2a6a, "horns wings fangs glow_eyes angry", ""}},
        {"b4_4",
         {Body::humanoid, 0x2a2a34, 0x6a1a2a, 0xffc04a, "armour horns crown glow_eyes", "axe"}},
        {"b4_5", {Body::humanoid, 0x6a3a2a, 0x2a8a6a, 0xf4e04a, "hood glow_eyes", "staff"}},
        {"s5_1", {Body::scorpion, 0xc8783a, 0xe8a86a, 0x7a3a1a, "angry", ""}},
        {"s5_2", {Body::cactus, 0x5aa84a, 0x8ad86a, 0xff6ab0, "angry spikes", ""}},
        {"s5_3", {Body::serpent, 0xd8a84a, 0xf4e0a0, 0x7a3a1a, "fangs angry", ""}},
        {"s5_4", {Body::humanoid, 0xe8dcc0, 0xc8b890, 0x4affff, "glow_eyes", ""}},
        {"s5_5", {Body::serpent, 0x8ab84a, 0xe8e0a0, 0xd86a2a, "spikes", ""}},
        {"s5_6", {Body::ghost, 0x4ac8d8, 0xa8f0ff, 0xffd04a, "ears_pointy", ""}},
        {"b5_1", {Body::beast, 0x5a3a2a, 0x3a8ae0, 0xf4d0a0, "angry fangs ears_round", ""}},
        {"b5_2", {Body::tree, 0xa88a5a, 0xc8a878, 0xd8c86a, "angry", ""}},
        {"b5_3", {Body::serpent, 0xc89a5a, 0xe8c890, 0x8a3a2a, "fangs angry spikes", ""}},
        {"b5_4", {Body::beast, 0xd8b078, 0xe8cc9a, 0xfff4e0, "tusks trunk angry", ""}},
        {"b5_5", {Body::golem, 0xd8b070, 0xe8c890, 0x4ad0ff, "angry glow_eyes", ""}},
        {"s6_1", {Body::crab, 0xe8583a, 0xffb08a, 0x7a1a0a, "", ""}},
        {"s6_2", {Body::jelly, 0xd88af0, 0xf8d8ff, 0x8a3ab0, "", ""}},
        {"s6_3", {Body::fish, 0x5a7a9a, 0xe85a4a, 0xffffff, "fangs angry", ""}},
        {"s6_4", {Body::slime, 0xff7a1a, 0xffd04a, 0x5a1a0a, "flames angry", ""}},
        {"s6_5", {Body::serpent, 0xff5a2a, 0xffc04a, 0x3a1a1a, "flames spikes", ""}},
        {"s6_6", {Body::octopus, 0xd05a8a, 0xf8a8c8, 0x6a1a3a, "", ""}},
        {"s6_7", {Body::golem, 0x3a2a2a, 0xff6a1a, 0xffd04a, "flames glow_eyes angry", ""}},
        {"b6_1", {Body::eye, 0x4a8a8a, 0xb8f0e0, 0x8aff4a, "spikes", ""}},
        {"b6_2", {Body::fish, 0x4a6a8a, 0xe8f0f8, 0xffffff, "fangs angry", ""}},
        {"b6_3", {Body::golem, 0x4a2a24, 0xff5a1a, 0xffe04a, "flames horns angry glow_eyes", ""}},
        {"b6_4", {Body::humanoid, 0x8a7a5a, 0x4a6aa0, 0xf4d04a, "crown armour", "hourglass"}},
        {"b6_5",
         {Body::humanoid, 0xa05a2a, 0xff7a1a, 0xfff04a, "crown armour flames glow_eyes",
          "hourglass"}},
        {"s7_1", {Body::bird, 0xc8a0e0, 0xf4d8c8, 0xffd04a, "angry", ""}},
        {"s7_2", {Body::ghost, 0xf4f8ff, 0xffffff, 0x8ac8ff, "", ""}},
        {"s7_3", {Body::beast, 0xe8b848, 0xfff0b8, 0xffffff, "wings ears_pointy angry", ""}},
        {"s7_4", {Body::humanoid, 0xe8e8f4, 0xa8b8e0, 0xf4c84a, "armour wings glow_eyes", "sword"}},
        {"s7_5", {Body::serpent, 0x4ac0b0, 0xe8fff4, 0xf4c84a, "horns wings", ""}},
        {"s7_6", {Body::bird, 0x3a5ac8, 0x8ad8ff, 0xfff04a, "angry spikes", ""}},
        {"s7_7", {Body::golem, 0xc8a050, 0xe8d090, 0x4affe0, "armour glow_eyes", ""}},
        {"s7_8", {Body::eye, 0x5a6ab8, 0xe8f0ff, 0xfff04a, "wings", ""}},
        {"b7_1", {Body::eye, 0x8a3a6a, 0xf4d0e0, 0xff3a3a, "horns fangs angry", ""}},
        {"b7_2", {Body::golem, 0xb8c0d0, 0x8a94a8, 0x4ad0ff, "armour glow_eyes crown", "shield"}},
        {"b7_3", {Body::dragon, 0xf4c040, 0xfff0b0, 0xff7a1a, "horns crown wings angry", ""}},
        {"b7_4", {Body::humanoid, 0x3a2a2a, 0x7a2a2a, 0xc8c8d0, "hood armour glow_eyes", "axe"}},
        {"b7_5",
         {Body::humanoid, 0x1a1028, 0x4a1a6a, 0xff2a4a, "crown horns wings glow_eyes flames armour",
          "staff"}},
    };
    return r;
}

}  // namespace

// Builds a fresh Creature on each call, so the caller may change the result without touching the
// table. For example, "s2_4" gives a spider body with fangs set, the other trait flags false,
// nothing held, four eyes and no boss flag.
Creature creature_of(const std::string& id) {
    auto it = roster().find(id);
    // This must come before the row is read, since end() may not be dereferenced. It also means
    // that id is not empty further down, because no key in the table is.
    if (it == roster().end()) throw std::runtime_error("no creature design for \"" + id + "\"");
    const Spec& s = it->second;
    // Starts from the defaults in Creature: two eyes and every flag false. The eye count is
    // changed only by the two body checks at the end.
    Creature c;
    c.body = s.body;
    c.main = hex(s.main);
    c.belly = hex(s.belly);
    c.accent = hex(s.accent);
    const char* t = s.traits;
    c.angry = word(t, "angry");
    c.fangs = word(t, "fangs");
    c.horns = word(t, "horns");
    c.crown = word(t, "crown");
    c.ears_long = word(t, "ears_long");
    // Round ears have no flag of their own, so code that reads the Creature cannot tell them from
    // pointed ones. The rows b3_3 and b5_1 rely on this; without the second test they would lose
    // their ears flag.
    c.ears_pointy = word(t, "ears_pointy") || word(t, "ears_round");
    c.tusks = word(t, "tusks");
    c.trunk = word(t, "trunk");
    c.wings = word(t, "wings");
    c.spikes = word(t, "spikes");
    c.hood = word(t, "hood");
    c.armour = word(t, "armour");
    c.skeletal = word(t, "skeletal");
    c.glow_eyes = word(t, "glow_eyes");
    c.flames = word(t, "flames");
    c.droplet = word(t, "droplet");
    c.held = s.held;
    // The first letter of the id decides: "b1_2" is a boss and "s1_2" is not. A new row therefore
    // gets its boss flag from how its id is spelt.
    c.boss = id[0] == 'b';
    // Of the three rows with an eye body, b6_1 and s7_8 become one-eyed, while b7_1 keeps the
    // default of two. A new eye creature gets one eye unless it is excluded here as well.
    if (s.body == Body::eye && id != "b7_1") c.eyes = 1;
    // Depends on the body alone, so any further spider row would also get four eyes.
    if (s.body == Body::spider) c.eyes = 4;
    return c;
}

}  // namespace assetgen
