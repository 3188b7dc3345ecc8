#include "catalogue.h"

// Albion's classes in the order of the realm's class list, alphabetical by name.
const std::array<ClassEntry, 12> modAlbion::Classes{{
    {"Armsman", "albion/armsman.shtml", "2"_cy,
     {"Crossbows", "Parry", "Thrusting", "Two Handed", "Slashing", "Crushing", "Shields", "Polearms"}},
    {"Cabalist", "albion/cabalist.shtml", "1"_cy,
     {"", "", "", "", "Matter", "Body Destruction", "Spirit Animation", ""}},
    {"Cleric", "albion/cleric.shtml", "1"_cy,
     {"", "", "", "", "Rejuvenation", "Enhance", "Smiting", ""}},
    {"Friar", "albion/friar.shtml", "1.5"_cy,
     {"Rejuvenation", "Enhance", "", "", "Quarterstaves", "Parry", "", ""}},
    {"Infiltrator", "albion/infiltrator.shtml", "2.5"_cy,
     {"Stealth", "Dual Wield", "Envenom", "", "Thrusting", "Slashing", "Critical Strike", ""}},
    {"Mercenary", "albion/mercenary.shtml", "2"_cy,
     {"Dual Wield", "Shields", "Parry", "", "Slashing", "Crushing", "Thrusting", ""}},
    {"Minstrel", "albion/minstrel.shtml", "1.5"_cy,
     {"Instruments", "Stealth", "", "", "Slashing", "Thrusting", "", ""}},
    {"Paladin", "albion/paladin.shtml", "2"_cy,
     {"Chants", "Shields", "Parry", "", "Slashing", "Crushing", "Thrusting", "Two Handed"}},
    {"Scout", "albion/scout.shtml", "2"_cy,
     {"Stealth", "Shields", "", "", "Long Bow", "Thrusting", "Slashing", ""}},
    {"Sorceror", "albion/sorceror.shtml", "1"_cy,
     {"", "", "", "", "Matter", "Body Destruction", "Mind Twisting", ""}},
    {"Theurgist", "albion/theurgist.shtml", "1"_cy,
     {"", "", "", "", "Path of Earth", "Path of Ice", "Path of Air", ""}},
    {"Wizard", "albion/wizard.shtml", "1"_cy,
     {"", "", "", "", "Path of Earth", "Path of Ice", "Path of Fire", ""}},
}};
