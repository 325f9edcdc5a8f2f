/*
 * Turns the command line into launch options and checks them in two stages. Parse walks the
 * arguments and hands each value to small text parsers, which answer with a bool so that the
 * caller can word the message for its option. CheckScript then compares options with each other,
 * such as scripted events against the frame count, and so needs the completely parsed result. From
 * that same script lastFrame works out when the run ends.
 */
#include "platform/sdl/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/sdl/ScriptedPointer.h"

namespace engine {
namespace {

// The number must fill the whole text: "12" passes, while "12a", " 12" and "+12" fail. A number
// too large for the type fails too, and the value then keeps what it had.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The outputs may already be changed when this returns false, since the width is stored before the
// height is read.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 64 &&
           height >= 64 && width <= 8192 && height <= 8192;
}

// Splits at the first colon, so the rest may hold colons of its own: "30:a:b.png" gives frame 30
// and "a:b.png". An empty rest is refused, which spares the callers a check for a missing path or
// point.
bool ParseFramePrefix(std::string_view text, long long& frame, std::string_view& rest) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    rest = text.substr(colon + 1);
    return ParseNumber(text.substr(0, colon), frame) && frame >= 1 && !rest.empty();
}

// Coordinates are read as whole pixels, so "1.5,2" is refused. The sign is checked last, after the
// point has been written.
bool ParsePoint(std::string_view text, Vector2& point) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    int x = 0;
    int y = 0;
    if (!ParseNumber(text.substr(0, comma), x) || !ParseNumber(text.substr(comma + 1), y)) return false;
    point = Vector2(static_cast<float>(x), static_cast<float>(y));
    return x >= 0 && y >= 0;
}

// X1,Y1:X2,Y2 or X1,Y1:X2,Y2:FRAMES, after a drag's frame.
bool ParseDrag(std::string_view text, LaunchOptions::Drag& drag) {
    const size_t first = text.find(':');
    if (first == std::string_view::npos) return false;
    const size_t second = text.find(':', first + 1);
    // In "270,900:270,400:30" the colons are at 7 and 15, so the second point is the 15 - 7 - 1 =
    // 7 characters from 8. Without a second colon, npos serves as the length and takes the text to
    // its end.
    const std::string_view to = text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    if (!ParsePoint(text.substr(0, first), drag.from) || !ParsePoint(to, drag.to)) return false;
    // No step count was given, so the drag keeps its default of 20.
    if (second == std::string_view::npos) return true;
    return ParseNumber(text.substr(second + 1), drag.steps) && drag.steps >= 1;
}

}  // namespace

// The defaults quoted in this text, 540x960 and 20 frames, repeat the initialisers of the options
// struct, so the two must change together.
std::string LaunchOptions::Usage() {
    return "usage: zombie-defense [--lang ru|en|tr] [--size WxH] [--frames N] [--screenshot FRAME:PATH]...\n"
           "                         [--click FRAME:X,Y]... [--drag FRAME:X1,Y1:X2,Y2[:FRAMES]]...\n"
           "                         [--hold FRAME:X1,Y1:X2,Y2[:FRAMES]]...\n"
           "  --lang ru|en|tr          the game's language (default: the system's)\n"
           "  --test-version           the test panels, test backends and developer controls\n"
           "  --size WxH               window size in pixels (default 540x960)\n"
           "  --frames N               exit after N frames (default: after the last screenshot, click or\n"
           "                           drag, if any are given; else when the window closes)\n"
           "  --screenshot FRAME:PATH  write a PNG of frame FRAME (from 1) to PATH; repeatable\n"
           "  --click FRAME:X,Y        press at window pixel X,Y (from the top-left) at frame FRAME and\n"
           "                           release one frame later; repeatable\n"
           "  --drag FRAME:X1,Y1:X2,Y2[:FRAMES]\n"
           "                           press at X1,Y1 at frame FRAME, move in even steps to X2,Y2 over\n"
           "                           FRAMES frames (default 20) and release a frame later; repeatable\n"
           "  --hold FRAME:X1,Y1:X2,Y2[:FRAMES]\n"
           "                           the same, but stay pressed at X2,Y2: a later --drag or --hold from\n"
           "                           X2,Y2 goes on with the press, any other press lets go of it a frame\n"
           "                           before its own; repeatable\n"
           "  --version                print the version and exit\n";
}

// Stops at the first bad argument. What was read before it stays in the options, so after a false
// result they are partly filled.
bool LaunchOptions::Parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--version") {
            options.version = true;
            continue;
        }
        // The flags without a value are done by now. Naming the rest here lets one check catch
        // both an unknown name and a value missing at the end of the line.
        const bool takesValue = name == "--size" || name == "--frames" || name == "--screenshot" || name == "--click" ||
                               name == "--drag" || name == "--hold";
        if (!takesValue) {
            error = "unknown argument '" + name + "'";
            return false;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return false;
        }
        // Takes the next argument as the value whatever it looks like, and moves the index past it
        // so the loop does not read it as an option name.
        const std::string_view value = arguments[++i];
        std::string_view rest;
        if (name == "--size") {
            if (!ParseSize(value, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT between 64 and 8192, e.g. 540x960; got '" + std::string(value) + "'";
                return false;
            }
        } else if (name == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 1) {
                error = "--frames wants a whole number of frames, at least 1; got '" + std::string(value) + "'";
                return false;
            }
        } else if (name == "--screenshot") {
            Capture capture;
            if (!ParseFramePrefix(value, capture.frame, rest)) {
                error = "--screenshot wants FRAME:PATH with FRAME from 1, e.g. 30:shot.png; got '" + std::string(value) + "'";
                return false;
            }
            capture.file = std::string(rest);
            options.screenshots.push_back(capture);
        } else if (name == "--drag" || name == "--hold") {
            // Both options share one syntax and one list, and differ in the hold flag alone. The
            // list keeps command-line order, not frame order.
            Drag drag;
            drag.hold = name == "--hold";
            if (!ParseFramePrefix(value, drag.frame, rest) || !ParseDrag(rest, drag)) {
                error = name + " wants FRAME:X1,Y1:X2,Y2[:FRAMES] in window pixels with FRAMES from 1, e.g. " +
                        "10:270,900:270,400:30; got '" + std::string(value) + "'";
                return false;
            }
            options.drags.push_back(drag);
        } else {
            Click click;
            if (!ParseFramePrefix(value, click.frame, rest) || !ParsePoint(rest, click.point)) {
                error = "--click wants FRAME:X,Y in window pixels, e.g. 10:270,480; got '" + std::string(value) + "'";
                return false;
            }
            options.clicks.push_back(click);
        }
    }
    return true;
}

bool LaunchOptions::CheckScript(std::string& error) const {
    // Clashing presses are wrong with or without a frame count, so this comes before the early
    // return below.
    if (!ScriptedPointer::Check(*this, error)) return false;
    // Without --frames the run's end is derived from the script itself, so no event can lie past
    // it.
    if (frames < 0) return true;
    for (const Capture& capture : screenshots) {
        if (capture.frame <= frames) continue;
        error = "--screenshot " + std::to_string(capture.frame) + ":" + capture.file.string() +
                " is past the last frame (--frames " + std::to_string(frames) + ")";
        return false;
    }
    for (const Click& click : clicks) {
        if (click.frame <= frames) continue;
        error = "--click at frame " + std::to_string(click.frame) + " is past the last frame (--frames " +
                std::to_string(frames) + ")";
        return false;
    }
    for (const Drag& drag : drags) {
        // A drag at frame 10 with 30 steps arrives at 40 and releases at 41, so --frames 40
        // refuses it but accepts the same hold, which has no release of its own.
        const long long end = drag.hold ? drag.arrival() : drag.arrival() + 1;
        if (end <= frames) continue;
        error = std::string(drag.hold ? "--hold" : "--drag") + " at frame " + std::to_string(drag.frame) +
                " ends at frame " + std::to_string(end) + ", past the last frame (--frames " +
                std::to_string(frames) + ")";
        return false;
    }
    return true;
}

long long LaunchOptions::lastFrame() const {
    // Returns the given count, or the -1 that stands for an ordinary run. Past this line there is
    // at least one scripted event, so the result is not left at 0.
    if (frames >= 0 || !scripted()) return frames;
    long long last = 0;
    for (const Capture& capture : screenshots) last = std::max(last, capture.frame);
    for (const Click& click : clicks) last = std::max(last, click.frame + 1);  // its release
    // A drag needs one frame more than a hold, for its release. With a screenshot at 30, a click
    // at 50 and a 20-step drag from 10, the candidates are 30, 51 and 31, and the run ends after
    // frame 51.
    for (const Drag& drag : drags) last = std::max(last, drag.hold ? drag.arrival() : drag.arrival() + 1);
    return last;
}

}  // namespace engine
