/*
 * Turns a plan and its milestones into JSON text and reads such text back. Writing goes from
 * planMembers, which lays out one plan, to contents, which slots the file's own members in between
 * and joins everything. Reading passes a row of checks, each relying on the ones before it:
 * emptiness, first character, parsing, doubled names, format name, version, then readPlan for the
 * plan and each milestone. The first fault ends the reading with a sentence for the user, so a
 * plan comes back whole or not at all. planMembers and readPlan mirror each other, so a member
 * changed in one has to change in the other.
 */
#include "planfilecontents.h"

#include "jsontext.h"
#include "planrules.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace planfile {

namespace {

// 2: the plan's milestones, kept in a list of their own.
constexpr int FormatVersion = 2;
// Written by contents and compared exactly by readContents, so changing it would make existing
// files unreadable.
constexpr std::string_view FormatName = "Planwick plan";
constexpr std::string_view Bom = "\xEF\xBB\xBF";

// A reading without a plan is what callers take as a refusal; the problem is the sentence they
// show.
plancode::Reading refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

// The result is a view into the caller's text, not a copy. A text of nothing but white space gives
// an empty view, and that case has to leave before substr, which throws when it starts at npos.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view Space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

// Where in the file a fault lies, as an editor shows it.
std::string placeOf(std::string_view json, std::size_t offset) {
    offset = std::min(offset, json.size());
    const std::string_view before = json.substr(0, offset);
    const auto lineNumber = std::count(before.begin(), before.end(), '\n') + 1;
    // On the first line rfind finds nothing and gives npos; adding 1 wraps that to 0, the start of
    // the text.
    std::string_view line = before.substr(before.rfind('\n') + 1);
    // An editor shows no byte order mark.
    if (line.substr(0, 3) == Bom)
        line.remove_prefix(3);
    // Columns are counted in UTF-16 units, not bytes, so an accented letter before the fault moves
    // the column by one although it takes two bytes.
    const std::size_t column = jsontext::utf16(line).size() + 1;
    return "line " + std::to_string(lineNumber) + ", column " + std::to_string(column);
}

// Expects a parse that failed. What is left of the text from the fault on is looked at before the
// kind of fault, because a cut file can fail in many ways and deserves one answer.
std::string whatIsWrong(std::string_view json, const jsontext::Parsed &parsed) {
    // A file that stops short of its closing "}" with the fault on its last line was cut.
    const std::string_view rest = trimmed(json.substr(std::min(parsed.offset, json.size())));
    // Nothing left counts as cut, and is tested first because back() needs a character. A rest of
    // "12, 7" is cut as well; a rest of "7 }" ends as a plan does, so its fault is named below.
    if (rest.empty() || (rest.find('\n') == std::string_view::npos && rest.back() != '}'))
        return "it ends before the plan does, as if cut short";
    using jsontext::Fault;
    // Cut files have been answered by now, so an unterminated object or array that gets here has
    // more text after the fault. To the reader that looks the same as a missing comma, hence the
    // shared sentence.
    switch (parsed.fault) {
    case Fault::UnterminatedObject:
    case Fault::UnterminatedArray:
    case Fault::MissingValueSeparator:
        return "a \",\" between two entries, or a closing \"}\" or \"]\", is missing";
    case Fault::UnterminatedString:
        return "a text is missing its closing quote";
    case Fault::MissingNameSeparator:
        return "a \":\" is missing after a name";
    case Fault::IllegalNumber:
        return "a number is mistyped";
    case Fault::IllegalEscapeSequence:
        return "a text holds a \"\\\" that starts no known escape";
    case Fault::IllegalUtf8:
        return "it holds bytes that are not UTF-8 text";
    case Fault::GarbageAtEnd:
        return "more follows after the plan's closing \"}\"";
    case Fault::DeepNesting:
        return "it is nested far deeper than any plan file";
    default:
        return "it holds something a plan file cannot hold, such as a word or a character out "
               "of place";
    }
}

// A member's text, or an empty one for anything else, missing members included.
std::string textOf(const jsontext::Value *value) {
    return value ? value->utf8() : std::string();
}

// Nothing stands for a missing member and for one that is no whole number alike, so callers need a
// single test.
std::optional<int> wholeNumberOf(const jsontext::Value *value) {
    return value ? value->wholeNumber() : std::nullopt;
}

// False for a missing member, so a true answer also tells the caller that the pointer may be
// followed.
bool isKind(const jsontext::Value *value, jsontext::Value::Kind kind) {
    return value && value->kind == kind;
}

// Escapes nothing: it serves messages and the fixed member names. Values bound for the file go
// through text() instead.
std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

namespace {

using Members = std::vector<std::pair<std::string_view, std::string>>;

std::string indent(int depth) {
    return std::string(static_cast<std::size_t>(4 * depth), ' ');
}

// A JSON string. Escaping comes before quoting, or the enclosing quotes would be escaped as well.
std::string text(std::string_view value) {
    return quoted(jsontext::escaped(value));
}

// One member or item a line, as Qt's indented writer lays them out.
std::string object(const Members &members, int depth) {
    // The values must be finished JSON already. The opening brace gets no indent, as it follows a
    // name or an indent written by array; depth is that of the line it stands on, so members go
    // one deeper and the closing brace returns to it.
    std::string json = "{\n";
    for (std::size_t k = 0; k < members.size(); ++k)
        json += indent(depth + 1) + quoted(members[k].first) + ": " + members[k].second +
                (k + 1 < members.size() ? ",\n" : "\n");
    return json + indent(depth) + "}";
}

// Only the first line of an item is indented here. An item of several lines must have been laid
// out for depth + 1 beforehand, as planMembers and contents do for their objects.
std::string array(const std::vector<std::string> &items, int depth) {
    std::string json = "[\n";
    for (std::size_t k = 0; k < items.size(); ++k)
        json += indent(depth + 1) + items[k] + (k + 1 < items.size() ? ",\n" : "\n");
    return json + indent(depth) + "]";
}

// What a plan file says of one plan, the plan on screen and each milestone alike, its names
// in the order Qt's writer sorted them (the file's own members go in between).
Members planMembers(const PlanSnapshot &plan, int depth) {
    // Null for a position outside the realm's classes; the class name is then written empty and
    // the list of lines stays empty.
    const ClassEntry *entry = planrules::classAt(plan.realm, plan.classPosition);
    const PlanState &state = plan.plan;
    std::vector<std::string> lines;
    for (std::size_t slot = 0; entry && slot < state.values.size(); ++slot) {
        // Slots the class does not use are left out, and readPlan does not ask for them.
        if (entry->SkillNames[slot].empty())
            continue;
        // A value that is no number from 1 to MaxValue is written as 0, which readPlan refuses.
        // The lines array stands at depth + 1, so its objects are laid out for depth + 2.
        lines.push_back(object(
            {{"name", text(entry->SkillNames[slot])},
             {"omitted", state.active[slot] ? "false" : "true"},
             {"value", std::to_string(planrules::valueOfText(state.values[slot]).value_or(0))}},
            depth + 2));
    }
    // The level is written as text, "40.5" for example, while points are a number. readPlan
    // expects just these kinds.
    return {{"class", text(entry ? std::string_view(entry->ClassName) : std::string_view())},
            {"level", text(state.level.toText())},
            {"levelEntry", state.entryOpen ? "\"open\"" : "\"locked\""},
            {"levelText", text(state.levelText)},
            {"lines", array(lines, depth + 1)},
            {"points", std::to_string(state.points)},
            {"realm", text(realmName(plan.realm))}};
}

// Keeps the sorted order by naming the neighbour that follows. If no member has that name, the new
// one goes to the end. Members holds names as views, so a name must outlive the list; the callers
// pass literals.
void insertBefore(Members &members, std::string_view before, std::string_view name,
                  std::string value) {
    const auto at = std::find_if(members.begin(), members.end(),
                                 [before](const auto &member) { return member.first == before; });
    members.insert(at, {name, std::move(value)});
}

} // namespace

std::string contents(const PlanSnapshot &plan, const Milestones &milestones) {
    // A plan without milestones is written as the first version wrote it, byte for byte, so
    // that a Planwick from before milestones opens it too.
    Members members = planMembers(plan, 0);
    // Both of these go directly before "level", so the order of the calls matters: the result is
    // class, format, formatVersion, level.
    insertBefore(members, "level", "format", text(FormatName));
    insertBefore(members, "level", "formatVersion",
                 std::to_string(milestones.empty() ? 1 : FormatVersion));
    if (!milestones.empty()) {
        std::vector<std::string> kept;
        // The list is a member of the root and stands at depth 1, so each milestone is laid out
        // for depth 2, both its members and its braces.
        for (const PlanSnapshot &milestone : milestones)
            kept.push_back(object(planMembers(milestone, 2), 2));
        insertBefore(members, "points", "milestones", array(kept, 1));
    }
    // For information only: readContents decides by formatVersion and does not look at this
    // member.
    insertBefore(members, "realm", "programVersion", text(PLANWICK_VERSION));
    return object(members, 0) + "\n";
}

namespace {

// Reads one plan of a file, the plan on screen or a milestone, into plan; why it cannot be
// opened, or nothing.
std::optional<std::string> readPlan(const jsontext::Value &object, PlanSnapshot &plan) {
    using Kind = jsontext::Value::Kind;
    // The realm has to be known first, since a class name is looked up among that realm's classes
    // alone. On a refusal the plan may be half filled, so callers must drop it.
    const std::string realmText = textOf(object.member(u"realm"));
    const auto realm = planrules::realmOfName(realmText);
    if (!realm)
        return "The realm " + quoted(realmText) + " is not one of Albion, Hibernia and Midgard.";
    const std::string className = textOf(object.member(u"class"));
    plan.realm = *realm;
    // Stands for "not found" until the loop meets the name.
    plan.classPosition = -1;
    const auto classes = realmClasses(*realm);
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i].ClassName == className)
            plan.classPosition = static_cast<std::int16_t>(i);
    if (plan.classPosition < 0)
        return quoted(className) + " is not a class of " + realmText + ".";
    const ClassEntry &entry = classes[static_cast<std::size_t>(plan.classPosition)];

    PlanState &state = plan.plan;
    const std::string levelText = textOf(object.member(u"level"));
    const auto level = planrules::levelOfText(levelText);
    if (!level)
        return "The plan's level " + quoted(levelText) + " is not a level.";
    state.level = *level;
    // The kind is tested here, not left to textOf, because an empty level text is allowed and has
    // to be told apart from a missing one.
    const jsontext::Value *shownText = object.member(u"levelText");
    if (!isKind(shownText, Kind::String))
        return "The plan file has no level text.";
    state.levelText = shownText->utf8();
    // A missing member gives an empty text, which is neither word and so is refused.
    const std::string entryState = textOf(object.member(u"levelEntry"));
    if (entryState != "open" && entryState != "locked")
        return "The plan's level entry is neither \"open\" nor \"locked\".";
    state.entryOpen = entryState == "open";
    const auto points = wholeNumberOf(object.member(u"points"));
    if (!points)
        return "The plan's points are not a whole number.";
    // The range must be checked before the value is narrowed to 16 bits: 65536 would turn into 0
    // and pass the later check in planrules::problem.
    if (*points < 0 || *points > planrules::MaxPoints)
        return "The plan has " + std::to_string(*points) + " points; a plan has from 0 to " +
               std::to_string(planrules::MaxPoints) + ".";
    state.points = static_cast<std::int16_t>(*points);

    const jsontext::Value *lines = object.member(u"lines");
    if (!isKind(lines, Kind::Array))
        return "The plan file has no list of lines.";
    // The slots the file has named so far. It catches a line given twice here and a line left out
    // after the loop.
    std::set<std::size_t> named;
    for (const jsontext::Value &line : lines->items) {
        const std::string name = textOf(line.member(u"name"));
        std::size_t slot = 0;
        // Unused slots have an empty name and are passed over; otherwise a line with a missing or
        // empty name would match one of them.
        while (slot < entry.SkillNames.size() &&
               (entry.SkillNames[slot].empty() || entry.SkillNames[slot] != name))
            ++slot;
        if (slot == entry.SkillNames.size())
            return quoted(name) + " is not a line of " + std::string(entry.ClassName) + ".";
        if (!named.insert(slot).second)
            return "The plan names the line " + quoted(name) + " twice.";
        const auto value = wholeNumberOf(line.member(u"value"));
        const jsontext::Value *omitted = line.member(u"omitted");
        if (!value || *value < 1 || *value > planrules::MaxValue)
            return "The value of " + name + " is not a whole number from 1 to " +
                   std::to_string(planrules::MaxValue) + ".";
        if (!isKind(omitted, Kind::Bool))
            return "The plan does not say whether " + name + " is omitted.";
        // The plan holds values as text, so the checked number is written back in plain digits,
        // the form valueOfText accepts.
        state.values[slot] = std::to_string(*value);
        state.active[slot] = !omitted->boolean;
    }
    // Without this, a line missing from the file would quietly keep the value of a fresh
    // PlanSnapshot.
    for (std::size_t slot = 0; slot < entry.SkillNames.size(); ++slot)
        if (!entry.SkillNames[slot].empty() && !named.count(slot))
            return "The plan leaves out the line " + quoted(entry.SkillNames[slot]) + ".";
    // The rules that tie fields together, such as the highest value at a level, need the whole
    // plan and so run once everything is filled in.
    if (auto problem = planrules::problem(plan))
        return problem;
    // The file does not hold the tips; they follow from which lines are active.
    planrules::giveOpenedTips(plan.plan);
    return std::nullopt;
}

} // namespace

plancode::Reading readContents(std::string_view json) {
    if (trimmed(json).empty())
        return refused("The file is not a plan file: it is empty.");
    // An editor may have put a byte order mark first, which the parser skips.
    const std::string_view start = trimmed(json.substr(0, 3) == Bom ? json.substr(3) : json);
    // A file of nothing but a byte order mark passes the first check and is caught here, before
    // front() would need a character.
    if (start.empty() || start.front() != '{')
        return refused("The file is not a plan file: a plan file is a text that begins with "
                       "\"{\".");
    // The whole text is parsed, mark included, so the offsets count from the start of the file, as
    // placeOf expects.
    const jsontext::Parsed parsed = jsontext::parse(json);
    if (parsed.fault != jsontext::Fault::None)
        return refused("The file is not a plan file, or it is damaged: " +
                       whatIsWrong(json, parsed) + " (" + placeOf(json, parsed.offset) + ").");
    // Which of two entries of one name was meant cannot be told.
    if (parsed.twiceAt)
        return refused("The plan file is damaged: it gives " +
                       quoted(jsontext::utf8(std::u16string_view(parsed.twiceName).substr(0, 80))) +
                       " twice in one place (" + placeOf(json, *parsed.twiceAt) + ").");
    const jsontext::Value &root = parsed.root;
    using Kind = jsontext::Value::Kind;
    if (root.kind != Kind::Object || textOf(root.member(u"format")) != FormatName)
        return refused("The file is not a plan file: it does not say " + quoted(FormatName) + ".");
    const auto version = wholeNumberOf(root.member(u"formatVersion"));
    if (!version || *version < 1)
        return refused("The plan file has no valid format version.");
    // Tested before the plan is read, so that a newer layout is answered with advice to update and
    // not reported as damage.
    if (*version > FormatVersion)
        return refused("This plan file was made by a newer Planwick (plan format " +
                       std::to_string(*version) + "); this one reads formats 1 to " +
                       std::to_string(FormatVersion) + ". Update Planwick to open it.");

    PlanSnapshot plan;
    if (auto problem = readPlan(root, plan))
        return refused(*problem);
    Milestones milestones;
    // A file of the first version holds the plan alone, whatever else it says.
    if (*version >= 2) {
        const jsontext::Value *kept = root.member(u"milestones");
        // The second format must have the list, though an empty one is accepted.
        if (!isKind(kept, Kind::Array))
            return refused("The plan file has no list of milestones.");
        for (std::size_t k = 0; k < kept->items.size(); ++k) {
            const std::string which = "Milestone " + std::to_string(k + 1) + " of the plan: ";
            const jsontext::Value &item = kept->items[k];
            if (item.kind != Kind::Object)
                return refused(which + "it is not a plan.");
            PlanSnapshot milestone;
            if (auto problem = readPlan(item, milestone))
                return refused(which + *problem);
            // Which of two plans at one level was meant cannot be told.
            const Currency level = Milestones::levelOf(milestone);
            // A negative index means that no milestone read so far has this level. The level was
            // taken beforehand, because the milestone is moved from below.
            if (milestones.indexAt(level) >= 0)
                return refused("The plan has two milestones at level " + level.toText() + ".");
            milestones.put(std::move(milestone));
        }
    }
    return {plan, {}, std::move(milestones)};
}

} // namespace planfile
