/*
 * Turns a recorded run into lines of text and back, and moves that text to and from disk.
 * Replay::Text writes a header, the counted input lines and an end line; Replay::Parse expects the
 * same order, tracks it as a small state machine and stops at the first line that breaks it. The
 * name tables serve both directions, so what is written stays readable. RecordInto gives a
 * recorder that fills the input list during a run, while TakenArguments and RecordedOptions work
 * out the command-line options to keep with it.
 */
#include "app/zd-sim/Replay.h"

#include <charconv>
#include <cinttypes>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "framework/localization/SystemLanguage_LangDefinerService.h"

namespace sim {
namespace {

using engine::InputRecord;
using Kind = engine::InputRecord::Kind;

constexpr const char* kMagic = "zd-replay";

struct PhaseName {
    engine::TouchPhase phase;
    const char* name;
};
// Used both to write a phase and to read it back, so renaming one here makes recordings that
// already contain the old name unreadable.
constexpr PhaseName kPhases[] = {{engine::TouchPhase::Began, "began"},
                                 {engine::TouchPhase::Moved, "moved"},
                                 {engine::TouchPhase::Stationary, "stationary"},
                                 {engine::TouchPhase::Ended, "ended"},
                                 {engine::TouchPhase::Canceled, "canceled"}};

struct KeyName {
    engine::KeyCode key;
    const char* name;
};
// A key needs a row here to be saved under its own name and found again by ParseInput, whose error
// message lists the same names and has to follow the table.
constexpr KeyName kKeys[] = {{engine::KeyCode::Escape, "escape"},
                             {engine::KeyCode::Space, "space"},
                             {engine::KeyCode::Return, "return"},
                             {engine::KeyCode::F12, "f12"}};

const char* NameOf(engine::TouchPhase phase) {
    for (const PhaseName& entry : kPhases)
        if (entry.phase == phase) return entry.name;
    return "began";
}

const char* NameOf(engine::KeyCode key) {
    for (const KeyName& entry : kKeys)
        if (entry.key == key) return entry.name;
    return "escape";
}

// Splits at runs of spaces and tabs without copying: the words are views into the line and are
// valid only as long as the text behind it. A blank line gives no words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Blanks at the end of a line leave end equal to at; no empty word is added for them.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Succeeds only when the whole word is a number that fits T: "12x" stops before the x and fails
// the end check, and 4294967296 is out of range for a 32-bit seed. A leading plus sign is refused,
// and so is a minus for an unsigned type. The value may be set even on failure, as it is to 12 for
// "12x", so go by the result.
template <class T>
bool Number(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    std::from_chars_result result{};
    // The floating-point form of from_chars has no base, so the base argument counts for whole
    // numbers only.
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    else
        result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// from_chars also accepts "inf" and "nan", hence the separate check that both coordinates are
// finite.
bool Point(std::string_view x, std::string_view y, engine::Vector2& point) {
    return Number(x, point.x) && Number(y, point.y) && std::isfinite(point.x) && std::isfinite(point.y);
}

// Shortest text that reads back to the same bits.
template <class T>
std::string Exact(T value) {
    // Room to spare: the shortest exact form of a double needs at most 24 characters. to_chars
    // adds no terminating zero, so the string is cut at the pointer it returns.
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Writes the words in the order ParseInput expects: frame, kind, then the values of that kind.
// Button 0 pressed at (270, 480.5) before frame 12 becomes "12 down 270 480.5 0".
std::string InputLine(const InputRecord& input) {
    std::string line = std::to_string(input.frame) + " ";
    const std::string point = Exact(input.point.x) + " " + Exact(input.point.y);
    switch (input.kind) {
        case Kind::FrameSeconds:
            return line + "seconds " + Exact(input.seconds);
        case Kind::PointerDown:
            return line + "down " + point + " " + std::to_string(input.button);
        case Kind::PointerMove:
            return line + "move " + point;
        case Kind::PointerUp:
            return line + "up " + point + " " + std::to_string(input.button);
        case Kind::Touch:
            return line + "touch " + std::to_string(input.finger) + " " + NameOf(input.phase) + " " + point;
        case Kind::Key:
            return line + "key " + NameOf(input.key);
        case Kind::ScreenSize:
            return line + "size " + std::to_string(input.width) + " " + std::to_string(input.height);
        case Kind::Pause:
            return line + "pause " + (input.on ? "1" : "0");
        case Kind::Focus:
            return line + "focus " + (input.on ? "1" : "0");
    }
    return line;
}

// Shared by the header's screen line and the size input, so both keep the same limits; 1 and 16384
// are themselves allowed.
bool Size(std::string_view w, std::string_view h, int& width, int& height) {
    return Number(w, width) && Number(h, height) && width >= 1 && height >= 1 && width <= 16384 &&
           height <= 16384;
}

bool Switch(std::string_view text, bool& on) {
    if (text != "0" && text != "1") return false;
    on = text == "1";
    return true;
}

// One input line after its frame; false with the reason.
bool ParseInput(const std::vector<std::string_view>& w, InputRecord& input, std::string& why) {
    // Parse has already made sure of at least two words and read the frame from the first, so w[1]
    // exists here.
    const std::string_view kind = w[1];
    const size_t n = w.size();
    // Checks the number of words, frame and kind included. Each branch calls it before touching
    // w[2] and beyond, because indexing past the end of the vector is undefined.
    auto wants = [&](size_t words, const char* form) {
        if (n == words) return true;
        why = std::string("'") + std::string(kind) + "' wants " + form;
        return false;
    };
    auto bad = [&](const char* form) {
        why = std::string("'") + std::string(kind) + "' wants " + form;
        return false;
    };
    if (kind == "seconds") {
        input.kind = Kind::FrameSeconds;
        if (!wants(3, "FRAME seconds S")) return false;
        // The negated comparison refuses NaN too, for which "greater than 0" is false; infinity is
        // caught by the upper limit.
        if (!Number(w[2], input.seconds) || !(input.seconds > 0.0) || input.seconds > 10.0)
            return bad("a frame time in seconds above 0 and at most 10");
        return true;
    }
    if (kind == "down" || kind == "up") {
        input.kind = kind == "down" ? Kind::PointerDown : Kind::PointerUp;
        if (!wants(5, "FRAME down|up X Y BUTTON")) return false;
        if (!Point(w[2], w[3], input.point) || !Number(w[4], input.button) || input.button < 0 ||
            input.button > 2)
            return bad("a point X Y and a button 0, 1 or 2");
        return true;
    }
    if (kind == "move") {
        input.kind = Kind::PointerMove;
        if (!wants(4, "FRAME move X Y")) return false;
        if (!Point(w[2], w[3], input.point)) return bad("a point X Y");
        return true;
    }
    if (kind == "touch") {
        input.kind = Kind::Touch;
        if (!wants(6, "FRAME touch FINGER PHASE X Y")) return false;
        // A wrong phase is only noted here and reported together with a wrong finger or point, so
        // one message covers the whole line.
        bool known = false;
        for (const PhaseName& entry : kPhases) {
            if (w[3] != entry.name) continue;
            input.phase = entry.phase;
            known = true;
        }
        if (!Number(w[2], input.finger) || input.finger < 0 || input.finger > 9 || !known ||
            !Point(w[4], w[5], input.point))
            return bad(
                "a finger 0 to 9, a phase (began, moved, stationary, ended, canceled) and a point X Y");
        return true;
    }
    if (kind == "key") {
        input.kind = Kind::Key;
        if (!wants(3, "FRAME key NAME")) return false;
        for (const KeyName& entry : kKeys) {
            if (w[2] != entry.name) continue;
            input.key = entry.key;
            return true;
        }
        return bad("escape, space, return or f12");
    }
    if (kind == "size") {
        input.kind = Kind::ScreenSize;
        if (!wants(4, "FRAME size WIDTH HEIGHT")) return false;
        if (!Size(w[2], w[3], input.width, input.height)) return bad("a width and a height from 1 to 16384");
        return true;
    }
    if (kind == "pause" || kind == "focus") {
        input.kind = kind == "pause" ? Kind::Pause : Kind::Focus;
        if (!wants(3, "FRAME pause|focus 0|1")) return false;
        if (!Switch(w[2], input.on)) return bad("0 or 1");
        return true;
    }
    why = "unknown input '" + std::string(kind) + "'";
    return false;
}

}  // namespace

std::string Replay::Text() const {
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    text += "seed " + std::to_string(seed) + "\n";
    text += "screen " + std::to_string(width) + " " + std::to_string(height) + "\n";
    text += "speed " + std::to_string(speed) + "\n";
    // Options are joined with single spaces and split again at blanks, so each entry must be one
    // word: "--lang" and "en" are two entries.
    if (!options.empty()) {
        text += "options";
        for (const std::string& option : options) text += " " + option;
        text += "\n";
    }
    // The count tells Parse where the inputs stop and lets it tell a text that was cut off from a
    // complete one.
    text += "inputs " + std::to_string(inputs.size()) + "\n";
    for (const InputRecord& input : inputs) text += InputLine(input) + "\n";
    char end[64];
    // The hash is padded with zeros because Parse insists on 16 digits: 0xab is written as
    // 00000000000000ab.
    std::snprintf(end, sizeof end, "end %lld %016" PRIx64 "\n", frames, hash);
    return text + end;
}

// Fills a local Replay and moves it to out only once the end line has been read, so a failure
// leaves the caller's object as it was. Header lines may come in any order before the inputs line;
// one left out keeps the struct's default, and one repeated replaces the earlier value, except
// that options add up.
bool Replay::Parse(std::string_view text, Replay& out, std::string& error) {
    Replay replay;
    size_t lineNumber = 0;
    size_t at = 0;
    size_t inputsLeft = 0;
    enum class Part { Magic, Header, Inputs, End, Done } part = Part::Magic;
    // Blank lines are counted as well, so the number matches what an editor shows. For a text that
    // was cut short it is the last line read.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (at < text.size()) {
        // The last line may lack its newline: it then runs to the end of the text, and moving at
        // there ends the loop.
        const size_t newline = text.find('\n', at);
        std::string_view line =
            text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at);
        at = newline == std::string_view::npos ? text.size() : newline + 1;
        ++lineNumber;
        // Words does not split at a carriage return, so with Windows line endings it would stick
        // to the last word and "7\r" would not read as a number.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) continue;
        if (part == Part::Done) return fail("text after the end line");
        if (part == Part::Magic) {
            int version = 0;
            if (w.size() != 2 || w[0] != kMagic) return fail("not a replay (it starts with 'zd-replay 1')");
            if (!Number(w[1], version) || version != kVersion)
                return fail("replay version '" + std::string(w[1]) + "'; this program reads version 1");
            part = Part::Header;
            continue;
        }
        // Comes before the key words below because an input line starts with a number. If the
        // count is too high, the end line lands here and fails, since "end" is no frame.
        if (part == Part::Inputs) {
            InputRecord input;
            std::string why;
            if (w.size() < 2 || !Number(w[0], input.frame) || input.frame < 0)
                return fail("an input starts with its frame, a whole number from 0");
            // Equal frames are fine, as several inputs can precede one frame; a step backwards is
            // not, because PlayReplay goes through the list once, forwards.
            if (!replay.inputs.empty() && input.frame < replay.inputs.back().frame)
                return fail("inputs go in frame order; frame " + std::to_string(input.frame) +
                            " comes after " + std::to_string(replay.inputs.back().frame));
            if (!ParseInput(w, input, why)) return fail(why);
            replay.inputs.push_back(input);
            if (--inputsLeft == 0) part = Part::End;
            continue;
        }
        const std::string_view key = w[0];
        if (key == "end") {
            if (part != Part::End) return fail("the end line comes after the inputs line and its inputs");
            // Base 16 takes no 0x prefix, so a hash written with one fails even when it is 16
            // characters long.
            if (w.size() != 3 || !Number(w[1], replay.frames) || replay.frames < 0 || w[2].size() != 16 ||
                !Number(w[2], replay.hash, 16))
                return fail("'end' wants FRAMES HASH (frames from 0, a hash of 16 hexadecimal digits)");
            // An input at the frame count itself passes: with 100 frames, numbered 0 to 99, an
            // input at 100 is accepted, though PlayReplay ends before reaching it.
            if (!replay.inputs.empty() && replay.inputs.back().frame > replay.frames)
                return fail("an input at frame " + std::to_string(replay.inputs.back().frame) +
                            " comes after the last frame, " + std::to_string(replay.frames));
            part = Part::Done;
        } else if (part != Part::Header) {
            // Magic, Inputs and Done were dealt with above, so part is End here: an input beyond
            // the count or a header line after the inputs is refused.
            return fail("'" + std::string(key) + "' where the end line was expected");
        } else if (key == "seed") {
            if (w.size() != 2 || !Number(w[1], replay.seed))
                return fail("'seed' wants a whole number from 0 to 4294967295");
        } else if (key == "screen") {
            if (w.size() != 3 || !Size(w[1], w[2], replay.width, replay.height))
                return fail("'screen' wants a width and a height from 1 to 16384");
        } else if (key == "speed") {
            if (w.size() != 2 || (w[1] != "1" && w[1] != "2")) return fail("'speed' wants 1 or 2");
            replay.speed = w[1] == "1" ? 1 : 2;
        } else if (key == "options") {
            for (size_t i = 1; i < w.size(); ++i) replay.options.emplace_back(w[i]);
        } else if (key == "inputs") {
            if (w.size() != 2 || !Number(w[1], inputsLeft))
                return fail("'inputs' wants the number of inputs that follow");
            // Zero inputs must skip the Inputs part, where --inputsLeft would wrap from 0 to the
            // largest size_t. With 2, the two input lines take it to 1 and then 0, which moves on
            // to End.
            part = inputsLeft == 0 ? Part::End : Part::Inputs;
        } else {
            return fail("unknown line '" + std::string(key) + "'");
        }
    }
    if (part == Part::Magic) {
        error = "empty; a replay starts with 'zd-replay 1'";
        return false;
    }
    if (part == Part::Inputs)
        return fail("cut short: " + std::to_string(inputsLeft) +
                    " of the inputs and the end line are missing");
    if (part != Part::Done) return fail("cut short: the end line is missing");
    out = std::move(replay);
    return true;
}

bool Replay::Write(const std::filesystem::path& file, std::string& error) const {
    // Binary mode keeps the newlines as Text wrote them on every platform. Truncating drops the
    // old contents on opening, before the new text is known to be written.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Text();
    // Closing flushes the buffer, so the check after it also catches a write that fails only then,
    // as on a full disk.
    out.close();
    if (out) return true;
    error = "cannot write the replay " + file.string();
    return false;
}

Replay::ReadResult Replay::Read(const std::filesystem::path& file, Replay& replay, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // Copying from an empty file sets the fail bit of text, not of in, so an empty file goes on to
    // Parse and comes back as Malformed rather than Unreadable.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read the replay " + file.string();
        return ReadResult::Unreadable;
    }
    if (!Parse(text.str(), replay, error)) {
        error = "the replay " + file.string() + " is not valid: " + error;
        return ReadResult::Malformed;
    }
    return ReadResult::Read;
}

// The recorder holds a reference, so the replay must outlive it and stay at the same address.
// Inputs are appended as reported, without sorting.
engine::InputRecorder RecordInto(Replay& replay) {
    return [&replay](const engine::InputRecord& input) { replay.inputs.push_back(input); };
}

// Walks both lists at once and needs after to be before with some entries removed and the order
// kept. From {a, --lang, en, b} and {a, b}, a and b match in turn and {--lang, en} is returned. Of
// equal arguments the earlier one counts as kept.
std::vector<std::string> TakenArguments(const std::vector<std::string>& before,
                                        const std::vector<std::string>& after) {
    std::vector<std::string> taken;
    size_t kept = 0;
    for (const std::string& argument : before) {
        if (kept < after.size() && after[kept] == argument)
            ++kept;
        else
            taken.push_back(argument);
    }
    return taken;
}

std::vector<std::string> RecordedOptions(std::vector<std::string> options) {
    // With an override in force the options go back unchanged; otherwise the language found in the
    // environment is put in front, in lower case, as an explicit --lang pair.
    if (!Fenn::SystemLanguage_LangDefinerService::languageOverride()) {
        std::string language(Fenn::ToString(Fenn::SystemLanguage_LangDefinerService::FromEnvironment()));
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        options.insert(options.begin(), {"--lang", language});
    }
    return options;
}

}  // namespace sim
