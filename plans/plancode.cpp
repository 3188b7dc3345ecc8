/*
 * Packs a plan, with or without milestones, into a short text code and reads it back. Writing lays
 * the fields out as bits, turns each six into a character, and adds a prefix and format character
 * in front and a check behind. Reading tests characters and check first, then takes the fields,
 * and planrules judges the result. The bits carry no field markers, so the put and take functions
 * must agree on order and widths. Searching a longer text tries the words that begin with the
 * prefix and reports one outcome.
 */
#include "plancode.h"

#include "planrules.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plancode {

namespace {

// A character's place here is its six-bit value, from A = 0 to _ = 63, so reordering would change
// what existing codes mean. inAlphabet spells out the same set and has to change with it.
constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view Prefix = "PW";
constexpr char FormatVersion1 = '1';
// A plan with its milestones. A letter rather than the next digit: a code's version says what
// it holds, and "2" stays free for whatever a plan alone may one day need.
constexpr char FormatMilestones = 'M';
// Six bits count up to 63 milestones.
constexpr int CountBits = 6;
constexpr std::size_t CheckLength = 3;
// Three characters of six bits each; has to stay six times CheckLength.
constexpr int CheckBits = 18;
// A level text of its own made only of these takes four bits a character.
constexpr std::string_view Symbols = "0123456789.-+ ,e";
// The largest length that the four-bit length field can hold.
constexpr std::size_t MaxOwnText = 15;

// Writer and reader share these widths, and changing one shifts every later field, so codes
// already written would no longer read.
constexpr int ClassBits = 6;
constexpr int LevelBits = 19;
constexpr int PointsBits = 12;
constexpr int ValueBits = 6;

class BitWriter {
public:
    // Appends the lowest width bits, highest first. Higher bits are dropped silently, so callers
    // keep the value in range.
    void put(std::uint32_t value, int width) {
        for (int bit = width - 1; bit >= 0; --bit)
            m_bits.push_back(((value >> bit) & 1u) != 0);
    }
    // Fills the last character with zero bits on the right: the seven bits 1011001 become 101100
    // and 100000, which is "sg".
    std::string characters() const {
        std::string text;
        for (std::size_t at = 0; at < m_bits.size(); at += 6) {
            std::uint32_t value = 0;
            for (std::size_t k = at; k < at + 6; ++k)
                value = (value << 1) | (k < m_bits.size() && m_bits[k] ? 1u : 0u);
            text += Alphabet[value];
        }
        return text;
    }

private:
    std::vector<bool> m_bits;
};

class BitReader {
public:
    explicit BitReader(std::string_view characters) {
        for (char c : characters) {
            // Expects characters from Alphabet only; read has tested that before any reader is
            // made.
            const auto value = static_cast<std::uint32_t>(Alphabet.find(c));
            for (int bit = 5; bit >= 0; --bit)
                m_bits.push_back(((value >> bit) & 1u) != 0);
        }
    }
    // Takes width bits, highest first, as put wrote them. When too few are left it returns false
    // and leaves both the position and value as they were.
    bool take(int width, std::uint32_t &value) {
        if (m_at + static_cast<std::size_t>(width) > m_bits.size())
            return false;
        value = 0;
        for (int k = 0; k < width; ++k)
            value = (value << 1) | (m_bits[m_at++] ? 1u : 0u);
        return true;
    }
    // Only the zero bits that fill the last character may be left.
    bool onlyPaddingLeft() const {
        // Six bits or more would be a whole character that no field used, so the data does not end
        // where the plan does.
        if (m_bits.size() - m_at >= 6)
            return false;
        for (std::size_t k = m_at; k < m_bits.size(); ++k)
            if (m_bits[k])
                return false;
        return true;
    }

private:
    std::vector<bool> m_bits;
    // The next unread bit; it never passes the end of m_bits, which keeps the subtraction in
    // onlyPaddingLeft from wrapping.
    std::size_t m_at = 0;
};

// The common reflected CRC-32, one bit at a time. The subtraction from zero gives a mask of all
// ones when the lowest bit is set and zero otherwise, which applies the polynomial without a
// branch.
std::uint32_t crc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : text) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string checkOf(std::string_view body) {
    // Keeps the low 18 bits of the checksum and writes them as three characters, highest six bits
    // first.
    const std::uint32_t check = crc32(body) & ((1u << CheckBits) - 1);
    std::string text;
    for (int shift = CheckBits - 6; shift >= 0; shift -= 6)
        text += Alphabet[(check >> shift) & 0x3Fu];
    return text;
}

bool inAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

Reading refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

const std::string Damaged = "The plan code is damaged: a character is mistyped, missing or extra.";

// The length given is the limit that was passed, not the length of the code at hand; it also picks
// the wording.
std::string longerThanAny(std::size_t length) {
    return "The plan code is longer than any plan code" +
           std::string(length == MaxLength ? " without milestones" : "") + " (" +
           std::to_string(length) + " characters).";
}

// Everything of a plan but its class, as the data of a code holds it; nothing when the plan
// cannot be said in a code.
bool putPlan(BitWriter &bits, const ClassEntry &entry, const PlanState &state) {
    // Raw levels up to 524287 and points up to 4095 fit their fields. Beyond that, put would cut
    // off high bits and the code would hold another plan. On any false return the writer may
    // already hold part of the plan, so callers must discard it.
    if (state.level.raw() < 0 || state.level.raw() >= (1 << LevelBits) || state.points < 0 ||
        state.points >= (1 << PointsBits))
        return false;
    bits.put(state.entryOpen ? 0 : 1, 1);
    bits.put(static_cast<std::uint32_t>(state.level.raw()), LevelBits);
    bits.put(static_cast<std::uint32_t>(state.points), PointsBits);
    for (std::size_t slot = 0; slot < state.values.size(); ++slot) {
        // A slot without a skill name takes no bits, and takePlan skips the same slots. Naming or
        // unnaming a slot of a class therefore shifts the fields that follow in its existing
        // codes.
        if (entry.SkillNames[slot].empty())
            continue;
        const auto value = planrules::valueOfText(state.values[slot]);
        // An inactive slot stores no value and reads back as "1", so one with any other value
        // cannot be said in a code.
        if (!value || (!state.active[slot] && *value != 1))
            return false;
        bits.put(state.active[slot] ? 0 : 1, 1);
        // Values start at 1 and are stored one less, so six bits reach 64: a 7 is written as 6,
        // and takePlan adds the 1 again.
        if (state.active[slot])
            bits.put(static_cast<std::uint32_t>(*value - 1), ValueBits);
    }
    const std::string &text = state.levelText;
    // A level text that matches the plan's own level costs a single zero bit; only a differing one
    // is spelled out.
    const bool ownText = text != state.level.toText();
    bits.put(ownText ? 1 : 0, 1);
    if (ownText) {
        // Symbols has sixteen characters, one for each four-bit value. "40.5" goes in as 4, 0, 10,
        // 5, sixteen bits instead of thirty-two. An empty text also counts as symbols, with length
        // 0.
        const bool symbols = text.find_first_not_of(Symbols) == std::string::npos;
        if (text.size() > MaxOwnText)
            return false;
        bits.put(symbols ? 0 : 1, 1);
        bits.put(static_cast<std::uint32_t>(text.size()), 4);
        for (char c : text) {
            if (symbols)
                bits.put(static_cast<std::uint32_t>(Symbols.find(c)), 4);
            else
                bits.put(static_cast<unsigned char>(c), 8);
        }
    }
    return true;
}

// Success also shows that classAt finds the class, which lets both write functions dereference its
// result straight afterwards.
bool putClass(BitWriter &bits, const PlanSnapshot &plan) {
    if (!planrules::classAt(plan.realm, plan.classPosition))
        return false;
    bits.put(static_cast<std::uint32_t>(planrules::classNumber(plan.realm, plan.classPosition)),
             ClassBits);
    return true;
}

// Gives a snapshot with its class set, for takePlan to fill in. The problem is set whenever
// nothing is returned.
std::optional<PlanSnapshot> takeClass(BitReader &bits, std::string &problem) {
    std::uint32_t number = 0;
    if (!bits.take(ClassBits, number)) {
        problem = Damaged;
        return std::nullopt;
    }
    auto plan = planrules::classOfNumber(static_cast<int>(number));
    if (!plan)
        problem = "The plan code names no class of the planner.";
    return plan;
}

// The rest of a plan of the class given; false when the data ends first.
bool takePlan(BitReader &bits, PlanSnapshot &plan) {
    // The class must already be set and valid: it decides which slots have bits, and the pointer
    // is not tested here.
    const ClassEntry &entry = *planrules::classAt(plan.realm, plan.classPosition);
    std::uint32_t locked = 0;
    std::uint32_t level = 0;
    std::uint32_t points = 0;
    if (!bits.take(1, locked) || !bits.take(LevelBits, level) || !bits.take(PointsBits, points))
        return false;
    PlanState &state = plan.plan;
    state.entryOpen = locked == 0;
    state.level = Currency::fromRaw(level);
    // Twelve bits give at most 4095, which fits the sixteen-bit type.
    state.points = static_cast<std::int16_t>(points);
    for (std::size_t slot = 0; slot < state.values.size(); ++slot) {
        if (entry.SkillNames[slot].empty())
            continue;
        std::uint32_t omitted = 0;
        std::uint32_t value = 0;
        if (!bits.take(1, omitted) || (omitted == 0 && !bits.take(ValueBits, value)))
            return false;
        state.active[slot] = omitted == 0;
        // For an omitted slot the value is still 0, so its text becomes "1", the one value putPlan
        // accepts there.
        state.values[slot] = std::to_string(value + 1);
    }
    std::uint32_t ownText = 0;
    if (!bits.take(1, ownText))
        return false;
    state.levelText = state.level.toText();
    if (ownText != 0) {
        std::uint32_t bytes = 0;
        std::uint32_t length = 0;
        if (!bits.take(1, bytes) || !bits.take(4, length))
            return false;
        state.levelText.clear();
        for (std::uint32_t k = 0; k < length; ++k) {
            std::uint32_t c = 0;
            if (!bits.take(bytes != 0 ? 8 : 4, c))
                return false;
            // A four-bit value is at most 15, so the index stays inside the sixteen Symbols.
            state.levelText += bytes != 0 ? static_cast<char>(c) : Symbols[c];
        }
    }
    return true;
}

// The code's body checked and its data handed over, or the reason it is refused.
std::optional<std::string_view> checkedData(std::string_view code, std::size_t maxLength,
                                            std::string &problem) {
    if (code.size() > maxLength) {
        problem = longerThanAny(maxLength);
        return std::nullopt;
    }
    // The shortest length let through is seven: prefix, format character, one data character and
    // the check. This also keeps the subtraction below from wrapping.
    if (code.size() < Prefix.size() + 1 + CheckLength + 1) {
        problem = Damaged;
        return std::nullopt;
    }
    // The check covers the prefix and format character too, so a changed format character is
    // caught along with changed data. The data returned is a view into code, which must outlive
    // it.
    const std::string_view body = code.substr(0, code.size() - CheckLength);
    if (checkOf(body) != code.substr(body.size())) {
        problem = Damaged;
        return std::nullopt;
    }
    return body.substr(Prefix.size() + 1);
}

// Shared start of both formats: class first, then the plan that depends on it. The problem is
// filled in on every failure.
std::optional<PlanSnapshot> takeScreenPlan(BitReader &bits, std::string &problem) {
    auto plan = takeClass(bits, problem);
    if (!plan)
        return std::nullopt;
    if (!takePlan(bits, *plan)) {
        problem = Damaged;
        return std::nullopt;
    }
    return plan;
}

Reading readVersion1(std::string_view code) {
    std::string problem;
    const auto data = checkedData(code, MaxLength, problem);
    if (!data)
        return refused(problem);
    BitReader bits(*data);
    auto plan = takeScreenPlan(bits, problem);
    if (!plan)
        return refused(problem);
    // Leftover data is refused before planrules is asked, so the message speaks of damage rather
    // than of an unreachable plan.
    if (!bits.onlyPaddingLeft())
        return refused(Damaged);
    if (auto unreachable = planrules::problem(*plan))
        return refused("The plan code does not hold a plan the planner can reach. " + *unreachable);
    planrules::giveOpenedTips(plan->plan);
    return {plan, {}};
}

Reading readMilestones(std::string_view code) {
    std::string problem;
    const auto data = checkedData(code, MaxLengthWithMilestones, problem);
    if (!data)
        return refused(problem);
    BitReader bits(*data);
    auto plan = takeScreenPlan(bits, problem);
    if (!plan)
        return refused(problem);
    std::uint32_t count = 0;
    // A count of zero is refused because write uses the plain format when there are no milestones.
    if (!bits.take(CountBits, count) || count == 0)
        return refused(Damaged);
    std::vector<PlanSnapshot> listed;
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint32_t anotherClass = 0;
        if (!bits.take(1, anotherClass))
            return refused(Damaged);
        // Starts from the screen plan's class with a blank plan; takeClass replaces it only when
        // the bit says the class differs.
        std::optional<PlanSnapshot> milestone = PlanSnapshot{plan->realm, plan->classPosition, {}};
        if (anotherClass != 0 && !(milestone = takeClass(bits, problem)))
            return refused(problem);
        // A writer marks only another class so: one plan has one code.
        if (anotherClass != 0 && milestone->realm == plan->realm &&
            milestone->classPosition == plan->classPosition)
            return refused(Damaged);
        if (!takePlan(bits, *milestone))
            return refused(Damaged);
        listed.push_back(std::move(*milestone));
    }
    if (!bits.onlyPaddingLeft())
        return refused(Damaged);
    if (auto unreachable = planrules::problem(*plan))
        return refused("The plan code does not hold a plan the planner can reach. " + *unreachable);
    Milestones milestones;
    for (PlanSnapshot &milestone : listed) {
        // Levels must rise strictly, so 20, 30, 30 is refused, as is 30, 20. The put below
        // therefore never replaces a milestone.
        const Currency level = Milestones::levelOf(milestone);
        // A writer lists them in level order, one to a level.
        if (!milestones.empty() &&
            !(Milestones::levelOf(milestones.at(milestones.size() - 1)) < level))
            return refused(Damaged);
        if (auto unreachable = planrules::problem(milestone))
            return refused("The plan code's milestone at level " + level.toText() +
                           " is not a plan the planner can reach. " + *unreachable);
        planrules::giveOpenedTips(milestone.plan);
        milestones.put(std::move(milestone));
    }
    planrules::giveOpenedTips(plan->plan);
    return {plan, {}, std::move(milestones)};
}

std::optional<std::string> coded(char version, const BitWriter &bits, std::size_t maxLength) {
    const std::string body = std::string(Prefix) + version + bits.characters();
    std::string code = body + checkOf(body);
    // The same limits apply in checkedData, so a code handed out here is not refused for its
    // length on reading.
    if (code.size() > maxLength)
        return std::nullopt;
    return code;
}

} // namespace

std::optional<std::string> write(const PlanSnapshot &plan) {
    BitWriter bits;
    // putClass has to come first: the dereference on the right relies on its having found the
    // class.
    if (!putClass(bits, plan) ||
        !putPlan(bits, *planrules::classAt(plan.realm, plan.classPosition), plan.plan))
        return std::nullopt;
    return coded(FormatVersion1, bits, MaxLength);
}

std::optional<std::string> write(const PlanSnapshot &plan, const Milestones &milestones) {
    if (milestones.empty())
        return write(plan);
    // With 64 milestones the count would wrap to 0 in its six bits.
    if (static_cast<std::uint32_t>(milestones.size()) >= (1u << CountBits))
        return std::nullopt;
    BitWriter bits;
    if (!putClass(bits, plan) ||
        !putPlan(bits, *planrules::classAt(plan.realm, plan.classPosition), plan.plan))
        return std::nullopt;
    bits.put(static_cast<std::uint32_t>(milestones.size()), CountBits);
    for (const PlanSnapshot &milestone : milestones) {
        const bool anotherClass =
            milestone.realm != plan.realm || milestone.classPosition != plan.classPosition;
        // One bit for a milestone of the same class saves repeating the six-bit class number.
        bits.put(anotherClass ? 1 : 0, 1);
        if (anotherClass && !putClass(bits, milestone))
            return std::nullopt;
        // The milestone's own class decides which slots are written, even where it differs from
        // the screen plan's.
        const ClassEntry *entry = planrules::classAt(milestone.realm, milestone.classPosition);
        if (!entry || !putPlan(bits, *entry, milestone.plan))
            return std::nullopt;
    }
    return coded(FormatMilestones, bits, MaxLengthWithMilestones);
}

Reading read(std::string_view code) {
    // The length test refuses a bare prefix, so the format character read further down exists.
    if (code.substr(0, Prefix.size()) != Prefix || code.size() <= Prefix.size())
        return refused("This is not a Planwick plan code: a plan code begins with \"" +
                       std::string(Prefix) + "\".");
    for (char c : code)
        if (Alphabet.find(c) == std::string_view::npos)
            return refused("A plan code holds only letters, digits, \"-\" and \"_\"; this "
                           "text holds other characters.");
    const char version = code[Prefix.size()];
    if (version == FormatVersion1)
        return readVersion1(code);
    if (version == FormatMilestones)
        return readMilestones(code);
    return refused("This plan code was made by a newer Planwick (code format \"" +
                   std::string(1, version) + "\"); this one reads formats \"" +
                   std::string(1, FormatVersion1) + "\" and \"" + std::string(1, FormatMilestones) +
                   "\". Update Planwick to open it.");
}

// Returns the one readable plan, a refusal when several different codes or only unreadable ones
// turn up, or nothing when no word looks like a code.
std::optional<Reading> find(std::string_view text) {
    // A code that straddles this limit is cut short and is then read as the shortened word.
    text = text.substr(0, std::min(text.size(), MaxSearched));
    std::optional<Reading> found;
    std::string_view foundCode;
    std::optional<Reading> refusal;
    bool refusalOfThisFormat = false;
    bool another = false;
    for (std::size_t at = 0; at < text.size();) {
        if (!inAlphabet(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && inAlphabet(text[end]))
            ++end;
        std::string_view word = text.substr(at, end - at);
        // A link may carry its separator escaped: "%23PW1…" for "#PW1…".
        if (at > 0 && text[at - 1] == '%' && word.size() > 2 && isHexDigit(word[0]) &&
            isHexDigit(word[1]))
            word.remove_prefix(2);
        // Moves past the whole word before any continue, so the loop advances whatever becomes of
        // the word.
        at = end;
        if (!word.starts_with(Prefix) || word.size() == Prefix.size())
            continue;
        // One character past the longest code is enough to tell that a word is too long.
        Reading reading = read(word.substr(0, std::min(word.size(), MaxLengthWithMilestones + 1)));
        // The same code repeated counts once, as codes are compared by their text. A second,
        // different one is only noted here and decides the outcome after the loop.
        if (reading.plan) {
            if (!found) {
                found = std::move(reading);
                foundCode = word;
            } else if (word != foundCode) {
                another = true;
            }
            continue;
        }
        // A damaged code of this format says more than a word that only begins with "PW".
        const bool ofThisFormat =
            word[Prefix.size()] == FormatVersion1 || word[Prefix.size()] == FormatMilestones;
        // The latest refusal wins, except that one of an unknown format never displaces one of a
        // known format.
        if (!refusal || ofThisFormat || !refusalOfThisFormat) {
            refusal = std::move(reading);
            refusalOfThisFormat = ofThisFormat;
        }
    }
    // Two different readable codes outrank a single find, and a readable plan outranks any refusal
    // met beside it.
    if (another)
        return refused("The text holds more than one plan code; keep only the one to open.");
    if (found)
        return found;
    return refusal;
}

} // namespace plancode
