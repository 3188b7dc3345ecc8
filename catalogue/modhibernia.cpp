#include "catalogue.h"

// Hibernia's classes in the order of the realm's class list, alphabetical by name.
const std::array<ClassEntry, 11> modHibernia::Classes{{
    {"Bard", "hibernia/bard.shtml", "1.5"_cy,
     {"Blades", "Blunt", "", "", "Nurture", "Regrowth", "Music", ""}},
    {"Blademaster", "hibernia/blademaster.shtml", "2"_cy,
     {"Celtic Dual", "Parry", "Shields", "", "Blades", "Blunt", "Piercing", ""}},
    {"Champion", "hibernia/champion.shtml", "2"_cy,
     {"Valor", "Parry", "Shields", "", "Blades", "Blunt", "Piercing", "Large Weapons"}},
    {"Druid", "hibernia/druid.shtml", "1"_cy,
     {"", "", "", "", "Nurture", "Regrowth", "Nature Affinity", ""}},
    {"Eldritch", "hibernia/eldritch.shtml", "1"_cy,
     {"", "", "", "", "Way of the Sun", "Way of the Moon", "Way of the Eclipse", ""}},
    {"Enchanter", "hibernia/enchanter.shtml", "1"_cy,
     {"", "", "", "", "Way of the Sun", "Way of the Moon", "Enchantments", ""}},
    {"Hero", "hibernia/hero.shtml", "2"_cy,
     {"Parry", "Shields", "Piercing", "", "Celtic Spears", "Large Weapons", "Blades", "Blunt"}},
    {"Mentalist", "hibernia/mentalist.shtml", "1"_cy,
     {"", "", "", "", "Way of the Sun", "Way of the Moon", "Mentalism", ""}},
    {"Nightshade", "hibernia/nightshade.shtml", "2.2"_cy,
     {"Celtic Dual", "Stealth", "Envenom", "", "Blades", "Piercing", "Critical Strike", ""}},
    {"Ranger", "hibernia/ranger.shtml", "2"_cy,
     {"Celtic Dual", "Pathfinding", "Stealth", "", "Recurved Bows", "Blades", "Piercing", ""}},
    {"Warden", "hibernia/warden.shtml", "1.5"_cy,
     {"Nurture", "Regrowth", "", "", "Blades", "Blunt", "Parry", ""}},
}};
