#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON for the plan files, in plain C++ so that every face reads and writes files alike. It
// reads as the desktop's first file reader (Qt Core's) did, fault for fault and offset for
// offset, so that a file keeps opening, and being refused, the way it always has.
namespace jsontext {

// Nested deeper than this, a text is refused, as Qt refuses it.
constexpr int MaxDepth = 1024;

enum class Fault {
    None,
    UnterminatedObject,
    MissingNameSeparator,
    UnterminatedArray,
    MissingValueSeparator,
    IllegalValue,
    TerminationByNumber,
    IllegalNumber,
    IllegalEscapeSequence,
    IllegalUtf8,
    UnterminatedString,
    MissingObject,
    DeepNesting,
    GarbageAtEnd,
};

struct Value {
    enum class Kind : unsigned char { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    // A number as written, a view into the text read; a number is judged only where a whole
    // one is wanted, exactly, with no floating point that could differ from machine to machine.
    std::string_view number;
    // UTF-16, as an escape may leave half of a pair alone.
    std::u16string text;
    // An array's items, an object's values.
    std::vector<Value> items;
    // An object's names, one for each of its items.
    std::vector<std::u16string> names;

    // The member of that name, or nothing when this is no object or has no such member.
    const Value *member(std::u16string_view name) const;
    // The text as UTF-8 ("?" for half a pair), or an empty text when this is no text.
    std::string utf8() const;
    // The number when it is a whole one of less than a million, however it is written
    // ("100", "1e2", "100.0").
    std::optional<int> wholeNumber() const;
};

struct Parsed {
    Value root;
    Fault fault = Fault::None;
    // Where reading stopped at the fault, in bytes; may lie one past the end.
    std::size_t offset = 0;
    // The first name given twice in one object, and where that second one begins; the
    // parser itself would silently keep one of them.
    std::optional<std::size_t> twiceAt;
    std::u16string twiceName;
};

// An object or an array, after an optional UTF-8 byte order mark.
Parsed parse(std::string_view json);

// A UTF-8 text as a JSON string's contents: quotes, backslashes and control characters
// escaped, all else as UTF-8; bytes that are not UTF-8 become U+FFFD, one for each.
std::string escaped(std::string_view text);
// Decodes UTF-8 as the escaper does, one unit per UTF-16 unit.
std::u16string utf16(std::string_view text);
std::string utf8(std::u16string_view text);

} // namespace jsontext
