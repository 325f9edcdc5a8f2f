#include "platform/sdl/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace engine {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 64 &&
           height >= 64 && width <= 8192 && height <= 8192;
}

bool ParseFramePrefix(std::string_view text, long long& frame, std::string_view& rest) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    rest = text.substr(colon + 1);
    return ParseNumber(text.substr(0, colon), frame) && frame >= 1 && !rest.empty();
}

bool ParsePoint(std::string_view text, Vector2& point) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    int x = 0;
    int y = 0;
    if (!ParseNumber(text.substr(0, comma), x) || !ParseNumber(text.substr(comma + 1), y)) return false;
    point = Vector2(static_cast<float>(x), static_cast<float>(y));
    return x >= 0 && y >= 0;
}

}  // namespace

std::string LaunchOptions::Usage() {
    return "usage: zombie-defense [--lang ru|en|tr] [--size WxH] [--frames N] [--screenshot FRAME:PATH]...\n"
           "                         [--click FRAME:X,Y]...\n"
           "  --lang ru|en|tr          the game's language (default: the system's)\n"
           "  --test-version           the test panels, test backends and developer controls\n"
           "  --size WxH               window size in pixels (default 540x960)\n"
           "  --frames N               exit after N frames (default: after the last screenshot or click,\n"
           "                           if any are given; else when the window closes)\n"
           "  --screenshot FRAME:PATH  write a PNG of frame FRAME (from 1) to PATH; repeatable\n"
           "  --click FRAME:X,Y        press at window pixel X,Y (from the top-left) at frame FRAME and\n"
           "                           release one frame later; repeatable\n"
           "  --version                print the version and exit\n";
}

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
        const bool takesValue = name == "--size" || name == "--frames" || name == "--screenshot" || name == "--click";
        if (!takesValue) {
            error = "unknown argument '" + name + "'";
            return false;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return false;
        }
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
    return true;
}

long long LaunchOptions::lastFrame() const {
    if (frames >= 0 || !scripted()) return frames;
    long long last = 0;
    for (const Capture& capture : screenshots) last = std::max(last, capture.frame);
    for (const Click& click : clicks) last = std::max(last, click.frame + 1);  // its release
    return last;
}

}  // namespace engine
