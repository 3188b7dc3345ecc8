/*
 * Reads JSON into a tree of Values and converts text between UTF-8 and UTF-16, in which strings
 * and names are held. Parser is a recursive descent over one cursor, m_at: a container calls value
 * for each thing inside it, and value calls back into object or array. The first fault ends the
 * parse, and the cursor's place at that moment becomes the reported offset, so moving the cursor
 * differently changes what callers see. Numbers are recorded as written and worked out by Decimal
 * on digits alone, with no floating point.
 */
#include "jsontext.h"

#include <algorithm>
#include <cstdint>

namespace jsontext {

namespace {

// The length of the well-formed UTF-8 sequence at the start of the text and its code point,
// or 0: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short.
std::size_t sequenceAt(std::string_view text, char32_t &point) {
    // The cast matters where char is signed: a byte such as 0xE2 would otherwise be negative and
    // miss the range tests below. The text must not be empty, since byte 0 is read at once.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    std::size_t length = 0;
    // The smallest code point that needs a sequence of this length; anything below it was written
    // in too many bytes.
    char32_t least = 0;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
    // none of them is taken as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to length bytes without looking at the end.
    if (text.size() < length)
        return 0;
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0u) != 0x80)
            return 0;
        // Each further byte adds six bits. For E2 82 AC the point goes from 0x2 to 0x82 to 0x20AC.
        point = (point << 6) | (byte(at) & 0x3Fu);
    }
    // Catches what the lead byte cannot show: E0 80 80 gives 0, below 0x800; ED A0 80 gives the
    // surrogate 0xD800; F4 90 80 80 gives 0x110000. After a result of 0 the point may hold a
    // partial value and must not be used.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

void append(std::u16string &text, char32_t point) {
    if (point < 0x10000) {
        text += static_cast<char16_t>(point);
        return;
    }
    // Beyond 16 bits a point becomes a surrogate pair. U+1F600 less 0x10000 is 0xF600: the upper
    // ten bits, 0x3D, give 0xD83D and the lower ten, 0x200, give 0xDE00.
    point -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (point >> 10));
    text += static_cast<char16_t>(0xDC00 + (point & 0x3FFu));
}

bool isHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Reads as Qt's reader did: the same laxities (any escaped character stands for itself, a raw
// control character is text, "1." and ".5" are numbers) and, where it refuses, the same fault
// at the same offset, since messages and places in them rest on both.
class Parser {
public:
    // The parser reads through a view, so the text must outlive it. One parser serves one parse,
    // as the cursor and the fault are not reset.
    explicit Parser(std::string_view json)
        : m_json(json) {}

    Parsed parse() {
        Parsed parsed;
        // A byte order mark is skipped only when something follows it. Its three bytes still count
        // in the reported offsets.
        if (m_json.size() > 3 && m_json.substr(0, 3) == "\xEF\xBB\xBF")
            m_at = 3;
        const char token = nextToken();
        bool good = false;
        // Only an object or an array can be the root. The rest of the parser leans on this: a
        // string, word or number inside has at least a closing bracket to come.
        if (token == '{')
            good = object(parsed.root);
        else if (token == '[')
            good = array(parsed.root);
        else
            m_fault = Fault::IllegalValue;
        if (good) {
            skipSpace();
            if (m_at < m_json.size())
                m_fault = Fault::GarbageAtEnd;
        }
        // A fault empties the tree, so callers do not get half a document. A repeated name is not
        // a fault: it is reported beside a complete tree, and only if the parse succeeded.
        if (m_fault != Fault::None) {
            parsed.root = {};
            parsed.fault = m_fault;
            parsed.offset = m_at;
        } else if (m_twiceAt) {
            parsed.twiceAt = m_twiceAt;
            parsed.twiceName = m_twiceName;
        }
        return parsed;
    }

private:
    bool atEnd() const { return m_at >= m_json.size(); }
    char current() const { return m_json[m_at]; }

    // False at the end of the text.
    bool skipSpace() {
        while (!atEnd() &&
               (current() == ' ' || current() == '\t' || current() == '\n' || current() == '\r'))
            ++m_at;
        return !atEnd();
    }

    // The next structural character, taken; 0 for anything else, taken too, or for the end.
    char nextToken() {
        if (!skipSpace())
            return 0;
        // The character is taken even when it is not structural, so a fault raised on the strength
        // of this token has its offset after that character.
        const char token = m_json[m_at++];
        return std::string_view("[]{}:,\"").find(token) == std::string_view::npos ? '\0' : token;
    }

    // Returns false so that a caller can fail and return in one statement. Callers further out
    // only pass the false on, which keeps the innermost fault and its offset.
    bool fail(Fault fault) {
        m_fault = fault;
        return false;
    }

    bool enter() {
        // Counts the containers now open, the root included, and so bounds the recursion. Only a
        // container that closes well counts down again; after a fault the parse is over and the
        // count no longer matters.
        if (++m_depth > MaxDepth)
            return fail(Fault::DeepNesting);
        return true;
    }

    // After its "{".
    bool object(Value &into) {
        into.kind = Value::Kind::Object;
        if (!enter())
            return false;
        char token = nextToken();
        // An empty object skips the loop, since its first token is already the closing brace.
        while (token == '"') {
            // The quote has been taken, so one back is where the name begins.
            const std::size_t nameAt = m_at - 1;
            std::u16string name;
            if (!string(name))
                return false;
            if (nextToken() != ':')
                return fail(Fault::MissingNameSeparator);
            if (!skipSpace())
                return fail(Fault::UnterminatedObject);
            if (!m_twiceAt &&
                std::find(into.names.begin(), into.names.end(), name) != into.names.end()) {
                m_twiceAt = nameAt;
                m_twiceName = name;
            }
            // Names and items grow together: names[i] belongs to items[i], and member relies on
            // it. The repeated name above was copied before this move empties the original.
            into.names.push_back(std::move(name));
            into.items.emplace_back();
            if (!value(into.items.back()))
                return false;
            token = nextToken();
            if (token != ',')
                break;
            // After a comma another name must come. A closing brace here is a fault of its own,
            // while anything else but a quote leaves the loop and counts as an unterminated
            // object.
            token = nextToken();
            if (token == '}')
                return fail(Fault::MissingObject);
        }
        if (token != '}')
            return fail(Fault::UnterminatedObject);
        --m_depth;
        return true;
    }

    // After its "[".
    bool array(Value &into) {
        into.kind = Value::Kind::Array;
        if (!enter())
            return false;
        if (!skipSpace())
            return fail(Fault::UnterminatedArray);
        // The empty array is settled before the loop because value refuses a closing bracket; that
        // is also why "[1,]" fails.
        if (current() == ']') {
            ++m_at;
            --m_depth;
            return true;
        }
        while (true) {
            if (!skipSpace())
                return fail(Fault::UnterminatedArray);
            into.items.emplace_back();
            if (!value(into.items.back()))
                return false;
            const char token = nextToken();
            if (token == ']')
                break;
            // The wrong character has been taken already, so what follows it decides the fault:
            // "[1 2]" still has a bracket to come and lacks a separator, while "[1 2" has nothing
            // left and is unterminated.
            if (token != ',')
                return fail(skipSpace() ? Fault::MissingValueSeparator : Fault::UnterminatedArray);
        }
        --m_depth;
        return true;
    }

    // At its first character, which is known to be there.
    bool value(Value &into) {
        const char first = m_json[m_at++];
        switch (first) {
        case 'n':
            return word(into, "ull", Value::Kind::Null, false);
        case 't':
            return word(into, "rue", Value::Kind::Bool, true);
        case 'f':
            return word(into, "alse", Value::Kind::Bool, false);
        case '"':
            into.kind = Value::Kind::String;
            return string(into.text);
        case '[':
            return array(into);
        case '{':
            return object(into);
        case ',':
            return fail(Fault::IllegalValue);
        case '}':
        case ']':
            return fail(Fault::MissingObject);
        default:
            // A number needs its first character back. Any other unexpected character comes this
            // way too, and number refuses it for having no digits.
            --m_at;
            return number(into);
        }
    }

    // The rest of "null", "true" or "false", which must leave at least one more character.
    bool word(Value &into, std::string_view rest, Value::Kind kind, bool truth) {
        // The extra character is the one that must follow inside a container, so "[true" is
        // refused here. The test also keeps the loop below within the text.
        if (m_json.size() - m_at < rest.size() + 1)
            return fail(Fault::IllegalValue);
        for (const char expected : rest)
            if (m_json[m_at++] != expected)
                return fail(Fault::IllegalValue);
        into.kind = kind;
        into.boolean = truth;
        return true;
    }

    std::size_t digits() {
        const std::size_t from = m_at;
        while (!atEnd() && current() >= '0' && current() <= '9')
            ++m_at;
        return m_at - from;
    }

    bool number(Value &into) {
        const std::size_t start = m_at;
        if (!atEnd() && current() == '-')
            ++m_at;
        std::size_t whole = 0;
        // A leading zero stands alone: "01" ends after the 0, and the 1 is then met where a comma
        // or bracket should be.
        if (!atEnd() && current() == '0') {
            ++m_at;
            whole = 1;
        } else {
            whole = digits();
        }
        std::size_t fraction = 0;
        if (!atEnd() && current() == '.') {
            ++m_at;
            fraction = digits();
        }
        bool exponentGood = true;
        if (!atEnd() && (current() == 'e' || current() == 'E')) {
            ++m_at;
            if (!atEnd() && (current() == '-' || current() == '+'))
                ++m_at;
            exponentGood = digits() > 0;
        }
        // Comes before the checks of form, so a number that runs to the end of the text gets this
        // fault even if it is also badly written.
        if (atEnd())
            return fail(Fault::TerminationByNumber);
        into.kind = Value::Kind::Number;
        into.number = m_json.substr(start, m_at - start);
        // One digit on either side of the point is enough, so "-" and "." are refused. The form is
        // tested first, so fitsADouble sees only well-written numbers.
        if (whole + fraction == 0 || !exponentGood || !fitsADouble(into.number))
            return fail(Fault::IllegalNumber);
        return true;
    }

    // After its opening quote; stops after the closing one.
    bool string(std::u16string &into) {
        while (!atEnd() && current() != '"') {
            if (current() == '\\') {
                if (!escape(into))
                    return fail(Fault::IllegalEscapeSequence);
                continue;
            }
            char32_t point = 0;
            const std::size_t length = sequenceAt(m_json.substr(m_at), point);
            if (length == 0)
                return fail(Fault::IllegalUtf8);
            append(into, point);
            m_at += length;
        }
        // Steps over the closing quote. A string that ends the text counts as unterminated even
        // with its quote, because its container is still open.
        ++m_at;
        if (m_at >= m_json.size())
            return fail(Fault::UnterminatedString);
        return true;
    }

    bool escape(std::u16string &into) {
        ++m_at;
        if (atEnd())
            return false;
        const auto kind = static_cast<unsigned char>(m_json[m_at++]);
        constexpr std::string_view From = "bfnrt";
        constexpr std::u16string_view To = u"\b\f\n\r\t";
        if (kind == 'u') {
            if (m_json.size() - m_at < 4)
                return false;
            // Four hex digits shift in from the left: "00e9" goes 0, 0, 0xE, 0xE9. The unit is
            // added as it is, so a character beyond 16 bits comes from two escapes in a row, and a
            // lone surrogate stays in the text until utf8 turns it into a question mark.
            char16_t unit = 0;
            for (int digit = 0; digit < 4; ++digit, ++m_at) {
                const char c = current();
                const int nibble = c >= '0' && c <= '9'   ? c - '0'
                                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : -1;
                if (nibble < 0)
                    return false;
                unit = static_cast<char16_t>((unit << 4) | nibble);
            }
            into += unit;
        } else if (const auto known = From.find(static_cast<char>(kind));
                   known != std::string_view::npos) {
            // From and To run in parallel: "n" is at index 2 in both.
            into += To[known];
        } else {
            into += static_cast<char16_t>(kind);
        }
        return true;
    }

    // A number well written is refused only when as a double it would be infinite, or zero
    // though it is not.
    static bool fitsADouble(std::string_view number) {
        const std::optional<Decimal> decimal = Decimal::of(number);
        // Zero fits however it is written, and its point says nothing about its size.
        if (!decimal || decimal->digits.empty())
            return true;
        // 2 to the power 1024 less half a unit in the last place of the largest double, and half
        // of the smallest double, as far as they tell numbers apart that a person could write.
        constexpr std::string_view Largest = "1797693134862315807937289714053034150799341327100378"
                                             "26936173778980444968292764750946649017977587207096";
        constexpr std::string_view Smallest =
            "2470328229206232720882843964341106861825299013071623";
        // With equal points and no leading zeros, comparing digits as text compares the numbers.
        // "1e308" has digits "1" and point 309 and passes; "2e308" has "2", which sorts after
        // "1797...", and is refused. Exactly the limit would round to infinity, hence >=.
        if (decimal->point > 309 || (decimal->point == 309 && decimal->digits >= Largest))
            return false;
        // "3e-324" has digits "3" and point -323 and passes, while "1e-324" is refused because "1"
        // sorts before "247...". Exactly half the smallest double rounds to zero, hence the strict
        // comparison.
        return decimal->point > -323 || (decimal->point == -323 && decimal->digits > Smallest);
    }

public:
    // A number as significant digits with no zeros at either end, and the place of the
    // decimal point after the first of them: 0.<digits> times ten to the power <point>.
    struct Decimal {
        bool negative = false;
        std::string digits;
        long point = 0;

        // Gives "125" and point 2 for "12.50", and "5" and point -2 for "0.0050". Zero has no
        // digits at all, whatever its point, so callers test for that first. A character that has
        // no place in a number gives nullopt.
        static std::optional<Decimal> of(std::string_view number) {
            Decimal decimal;
            std::size_t at = 0;
            if (at < number.size() && number[at] == '-') {
                decimal.negative = true;
                ++at;
            }
            bool pointSeen = false;
            long point = 0;
            for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
                const char c = number[at];
                if (c == '.') {
                    pointSeen = true;
                    continue;
                }
                if (c < '0' || c > '9')
                    return std::nullopt;
                // Leading zeros are not kept, but those after the decimal point still move the
                // place: each makes the number ten times smaller.
                if (decimal.digits.empty() && c == '0') {
                    if (pointSeen)
                        --point;
                    continue;
                }
                decimal.digits += c;
                if (!pointSeen)
                    ++point;
            }
            long exponent = 0;
            if (at < number.size()) {
                ++at;
                bool down = false;
                if (at < number.size() && (number[at] == '-' || number[at] == '+'))
                    down = number[at++] == '-';
                for (; at < number.size(); ++at) {
                    if (number[at] < '0' || number[at] > '9')
                        return std::nullopt;
                    // Far past any double either way; kept from running over.
                    exponent = std::min(exponent * 10 + (number[at] - '0'), 100'000'000L);
                }
                if (down)
                    exponent = -exponent;
            }
            // Trailing zeros can go without touching the point, because the digits stand after
            // "0."; without this "1.0" and "1" would have different digits.
            while (!decimal.digits.empty() && decimal.digits.back() == '0')
                decimal.digits.pop_back();
            decimal.point = point + exponent;
            return decimal;
        }
    };

private:
    std::string_view m_json;
    std::size_t m_at = 0;
    int m_depth = 0;
    Fault m_fault = Fault::None;
    std::optional<std::size_t> m_twiceAt;
    std::u16string m_twiceName;
};

} // namespace

const Value *Value::member(std::u16string_view name) const {
    if (kind != Kind::Object)
        return nullptr;
    // With a repeated name the first one wins. The pointer leads into this value's own items, so
    // it is good only while they are left unchanged.
    for (std::size_t at = 0; at < names.size(); ++at)
        if (names[at] == name)
            return &items[at];
    return nullptr;
}

std::string Value::utf8() const {
    // Another kind gives an empty string, the same as an empty text; check the kind where that
    // matters. The qualifier is needed because the member hides the free function of the same
    // name.
    return kind == Kind::String ? jsontext::utf8(text) : std::string();
}

std::optional<int> Value::wholeNumber() const {
    if (kind != Kind::Number)
        return std::nullopt;
    const auto decimal = Parser::Decimal::of(number);
    if (!decimal)
        return std::nullopt;
    if (decimal->digits.empty())
        return 0;
    // More digits than the point covers means a fraction: "12.5" has three digits and point 2 and
    // is refused, while "12.0" has two and passes. A point above 6 means a million or more, so the
    // sum below cannot overflow an int.
    if (decimal->point > 6 || decimal->point < static_cast<long>(decimal->digits.size()))
        return std::nullopt;
    int whole = 0;
    for (long place = 0; place < decimal->point; ++place) {
        const auto at = static_cast<std::size_t>(place);
        // Places beyond the digits are zeros: "1.5e3" has digits "15" and point 4 and gives 1500.
        whole = whole * 10 + (at < decimal->digits.size() ? decimal->digits[at] - '0' : 0);
    }
    if (whole >= 1'000'000)
        return std::nullopt;
    return decimal->negative ? -whole : whole;
}

Parsed parse(std::string_view json) {
    return Parser(json).parse();
}

std::u16string utf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        const std::size_t length = sequenceAt(text.substr(at), point);
        // A byte that starts no good sequence becomes one U+FFFD and is stepped over alone, so the
        // loop moves on whatever the input, and a three-byte sequence cut to two gives two
        // replacements.
        append(units, length ? point : char32_t{0xFFFD});
        at += std::max<std::size_t>(length, 1);
    }
    return units;
}

std::string utf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t point = text[at];
        if (isHigh(text[at]) && at + 1 < text.size() && isLow(text[at + 1])) {
            // The reverse of append: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
            // The second unit is used up here as well.
            point = 0x10000 + ((point - 0xD800) << 10) + (text[at + 1] - 0xDC00u);
            ++at;
        } else if (isHigh(text[at]) || isLow(text[at])) {
            bytes += '?';
            continue;
        }
        if (point < 0x80) {
            bytes += static_cast<char>(point);
        } else if (point < 0x800) {
            bytes += static_cast<char>(0xC0 | (point >> 6));
            bytes += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            bytes += static_cast<char>(0xE0 | (point >> 12));
            bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (point >> 18));
            bytes += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return bytes;
}

std::string escaped(std::string_view text) {
    // The trip through UTF-16 replaces malformed bytes, so what is written is well-formed UTF-8
    // that the parser accepts. The surrounding quotes are left to the caller.
    const std::string clean = utf8(utf16(text));
    std::string json;
    json.reserve(clean.size());
    constexpr char Hex[] = "0123456789abcdef";
    for (const char c : clean) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                json += "\\u00";
                json += Hex[static_cast<unsigned char>(c) >> 4];
                json += Hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                json += c;
            }
        }
    }
    return json;
}

} // namespace jsontext
