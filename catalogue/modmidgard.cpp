#include "catalogue.h"

// Midgard's classes in the order of the realm's class list, alphabetical by name.
const std::array<ClassEntry, 10> modMidgard::Classes{{
    {"Berserker", "midgard/berserker.shtml", "2"_cy,
     {"Left Axe", "Parry", "", "", "Swords", "Axes", "Hammers", ""}},
    {"Healer", "midgard/healer.shtml", "1"_cy,
     {"", "", "", "", "Mending", "Augmentation", "Pacification", ""}},
    {"Hunter", "midgard/hunter.shtml", "2"_cy,
     {"Beastcraft", "Stealth", "", "", "Composite Bows", "Spears", "Swords", ""}},
    {"Runemaster", "midgard/runemaster.shtml", "1"_cy,
     {"", "", "", "", "Darkness", "Supression", "Runecarving", ""}},
    {"Shadowblade", "midgard/shadowblade.shtml", "2.2"_cy,
     {"Left Axe", "Envenom", "Stealth", "", "Swords", "Axes", "Critical Strike", ""}},
    {"Shaman", "midgard/shaman.shtml", "1"_cy,
     {"", "", "", "", "Mending", "Augmentation", "Subterranean Inc.", ""}},
    {"Skald", "midgard/skald.shtml", "1.5"_cy,
     {"Battlesongs", "Parry", "", "", "Swords", "Axes", "Hammers", ""}},
    {"Spiritmaster", "midgard/spiritmaster.shtml", "1"_cy,
     {"", "", "", "", "Darkness", "Supression", "Summoning", ""}},
    {"Thane", "midgard/thane.shtml", "2"_cy,
     {"Stormcalling", "Shields", "Parry", "", "Swords", "Axes", "Hammers", ""}},
    {"Warrior", "midgard/warrior.shtml", "2"_cy,
     {"Thrown Weapons", "Shields", "Parry", "", "Swords", "Axes", "Hammers", ""}},
}};
