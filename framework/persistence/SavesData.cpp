/*
 * Turns the four value tables into one text record and back. Get writes one line per table, in the
 * order integer, float, text, boolean, and the reader picks the type by the line's position alone,
 * so both sides must keep that order. Reading is tolerant: a bad item is noted and skipped while
 * the rest still loads. Load reports the problems in a single log entry and returns whether there
 * were none, which the store uses to decide if the old record must be kept aside.
 */
#include "framework/persistence/SavesData.h"

#include <optional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Core.h"

namespace Fenn {
namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { SavesData::Clear(); });

constexpr int kTableCount = 4;
// Indexed by line number, so the order must match the switch in ReadItem.
constexpr std::string_view kTableNames[kTableCount] = {"integer", "float", "text", "boolean"};

// Returns one part more than there are separators, so an empty text gives one empty part. The
// parts are views into text, which must outlive them, and the separator must not be empty or the
// loop would not advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only the letters A to Z, so the result does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The whole text has to match: "TRUE" is read as true, while "1" or "true " gives no value.
std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// A key from the record, shortened and with control bytes replaced, fit for one log line.
std::string Printable(std::string_view key) {
    // A key of 50 bytes comes out as its first 40 and "...".
    constexpr size_t kMax = 40;
    std::string out;
    for (char c : key.substr(0, kMax))
        out.push_back(static_cast<unsigned char>(c) < ' ' || c == 127 ? '?' : c);
    if (key.size() > kMax) out += "...";
    return out;
}

// The format has no escaping: a text that begins with "| " or ends in " |" (or is "|") would, once
// written between ": " and " | ", be split at a different place when read again.
bool WritesBackUnchanged(std::string_view key, std::string_view value) {
    std::string written;
    written.reserve(key.size() + value.size() + 5);
    written.append(key).append(SavesData::pairSeparator).append(value).append(SavesData::valuesSeparator);
    // The first separator must be the one just appended. Key "k" with value "ab" gives "k: ab | ",
    // found at 5 in 8 characters, which passes. Value "| x" gives "k: | x | ", found at 2 where 6
    // is expected, so it fails.
    return written.find(SavesData::valuesSeparator) == written.size() - SavesData::valuesSeparator.size();
}

// Reads a record into the tables, noting what does not follow the format.
class RecordReader {
public:
    void Read(std::string_view text) {
        const std::vector<std::string_view> lines = Split(text, SavesData::dictionarySeparator);
        // Empty tables still have their line, so a well-formed record has exactly four. A shorter
        // one is read as far as it goes, and the tables it does not reach stay empty until the
        // defaults are defined.
        if (lines.size() < kTableCount) {
            Note("it has " + std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") +
                 " instead of 4");
        } else if (lines.size() > kTableCount) {
            Note("it has " + std::to_string(lines.size()) + " lines; those after the fourth are ignored");
        }
        for (size_t i = 0; i < lines.size() && i < kTableCount; ++i) ReadLine(static_cast<int>(i), lines[i]);
    }

    bool clean() const { return problems_ == 0; }

    void Report() const {
        if (problems_ == 0) return;
        engine::Debug::LogError(Internal::Core::Prefix(SavesData::managerDisplayName) +
                                "The stored record does not follow the format (" + std::to_string(problems_) +
                                (problems_ == 1 ? " problem" : " problems") + "; first: " + first_ +
                                "). What could be read is kept; the rest takes its defaults.");
    }

private:
    void Note(const std::string& what) {
        // Only the first problem keeps its text; later ones just raise the count.
        if (problems_++ == 0) first_ = what;
    }
    void NoteItem(int line, size_t item, const std::string& what) {
        Note("line " + std::to_string(line + 1) + ", item " + std::to_string(item + 1) + ": " + what);
    }

    void ReadLine(int line, std::string_view text) {
        // "money: 5 | level: 2 | " splits into two items and an empty last piece. The line of an
        // empty table is a single empty piece, which is also the last, so nothing is noted.
        const std::vector<std::string_view> pieces = Split(text, SavesData::valuesSeparator);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const std::string_view piece = pieces[i];
            if (piece.empty()) {
                // The trailing separator leaves an empty last piece; anywhere else it is a stray one.
                if (i + 1 < pieces.size()) NoteItem(line, i, "empty item");
                continue;
            }
            // The first ": " divides the piece, so a value may contain that separator but a key
            // may not: "a: b: c" is key "a" with value "b: c".
            const size_t at = piece.find(SavesData::pairSeparator);
            if (at == std::string_view::npos) {
                NoteItem(line, i, "no \": \" between key and value");
                continue;
            }
            ReadItem(line, i, piece.substr(0, at), piece.substr(at + SavesData::pairSeparator.size()));
        }
    }

    void ReadItem(int line, size_t item, std::string_view key, std::string_view value) {
        const engine::Culture& culture = engine::Locale::Current();
        // Has three outcomes: empty when the value could not be parsed, false when the key was
        // already in the table, true when it was stored.
        std::optional<bool> added;  // set once the value has been read
        switch (line) {
            case 0:
                if (const auto number = culture.TryParseInt(value)) added = SavesData::Int.Add(key, *number);
                break;
            case 1:
                if (const auto number = culture.TryParseFloat(value))
                    added = SavesData::Float.Add(key, *number);
                break;
            case 2:
                if (!WritesBackUnchanged(key, value)) {
                    NoteItem(line, item,
                             "the text of \"" + Printable(key) + "\" runs into the \" | \" separator");
                    // Leaves before the checks below, which would note the same item a second time
                    // as an invalid text.
                    return;
                }
                added = SavesData::String.Add(key, std::string(value));
                break;
            default:
                if (const auto flag = ParseBool(value)) added = SavesData::Bool.Add(key, *flag);
                break;
        }
        if (!added) {
            NoteItem(
                line, item,
                "the value of \"" + Printable(key) + "\" is not a valid " + std::string(kTableNames[line]));
        } else if (!*added) {
            NoteItem(line, item, "the key \"" + Printable(key) + "\" appears again; the first value is kept");
        }
    }

    int problems_ = 0;
    std::string first_;
};

// Ends each entry with the separator, the last one included; the reader expects that empty last
// piece.
template <class T, class Write>
void AppendTable(std::string& out, const SaveTable<T>& table, Write write) {
    for (const auto& [key, value] : table.entries()) {
        out += key;
        out += SavesData::pairSeparator;
        write(out, value);
        out += SavesData::valuesSeparator;
    }
}

}  // namespace

std::string SavesData::Get() {
    // Numbers are written through the current culture, which is also what ReadItem parses them
    // with.
    const engine::Culture& culture = engine::Locale::Current();
    std::string out;
    out.reserve(1024);
    AppendTable(out, Int, [&](std::string& o, std::int32_t v) { o += culture.IntToString(v); });
    out += dictionarySeparator;
    AppendTable(out, Float, [&](std::string& o, float v) { o += culture.FloatToString(v); });
    out += dictionarySeparator;
    AppendTable(out, String, [](std::string& o, const std::string& v) { o += v; });
    // The last of three line separators. One more after the booleans would make the reader count
    // five lines.
    out += dictionarySeparator;
    AppendTable(out, Bool, [](std::string& o, bool v) { o += v ? "True" : "False"; });
    return out;
}

bool SavesData::Load(std::string_view text) {
    // Starts from empty tables, so a key that Add refuses is a repeat within this record and not a
    // leftover from before.
    Clear();
    // Nothing stored is a normal first start. Without this exit the reader would count one line
    // instead of four and report a problem.
    if (text.empty()) return true;
    RecordReader reader;
    reader.Read(text);
    reader.Report();
    return reader.clean();
}

void SavesData::Clear() {
    Int.Clear();
    Float.Clear();
    String.Clear();
    Bool.Clear();
}

}  // namespace Fenn
