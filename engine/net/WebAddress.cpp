/*
 * Turns address text into a checked WebAddress and back. Parse refuses blanks and control bytes,
 * splits off the scheme, then hands the rest to ParseFile, or to ParseAuthority and TargetOf for
 * web addresses. A failing step fills error and Parse drops the half-filled address. Resolve goes
 * back through Parse when the reference names a host, and otherwise replaces only the target in a
 * copy. The scheme must be stored before ParseAuthority runs, because the default port depends on
 * it.
 */
#include "engine/net/WebAddress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

// Plain range tests, so the answer does not change with the C locale as std::isalpha's can.
bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lower(std::string_view text) {
    std::string result(text);
    // std::tolower is undefined for negative values other than EOF, hence the detour through
    // unsigned char.
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Writes the high four bits first: byte 0xE9 becomes "%E9".
void AppendEscaped(std::string& out, unsigned char byte) {
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// The request line takes ASCII only; servers expect the rest percent-encoded, as browsers send it.
std::string EncodeTarget(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // '%' is not in the list, so text that is already encoded is not encoded twice: "a%20b"
        // stays as it is. Blanks need no entry because Parse and Resolve refuse them beforehand.
        if (byte >= 0x80 || std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) {
            AppendEscaped(result, byte);
        } else {
            result += c;
        }
    }
    return result;
}

// Gives 0..15, or -1 for a character that is no hex digit.
int HexValue(char c) {
    if (IsAsciiDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        // The bound makes sure both digits exist before either is read; a cut-off "%4" at the end
        // gives -1 and fails the whole decode.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        result += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own ++i passes the '%'.
        i += 2;
    }
    return result;
}

// Host names are plain ASCII labels; anything else is more likely a typo than a real host.
bool IsHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_';
    });
}

// Tests the characters only. The dot admits the form with an IPv4 tail.
bool IsIpv6Literal(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
}

int DefaultPort(std::string_view scheme) { return scheme == "https" ? 443 : 80; }

// Splits "host[:port]" (or "[v6]:port") into the address's host and port.
bool ParseAuthority(std::string_view authority, WebAddress& address, std::string& error) {
    // Checked before splitting, since the first ':' in "user:word@host" would otherwise be taken
    // for the start of the port.
    if (authority.find('@') != std::string_view::npos) {
        error = "user names and passwords in addresses are not supported";
        return false;
    }
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 host contains colons itself, so the brackets must delimit it before a port is looked
    // for. In "[::1]:8080" the ']' is at 4, which leaves "::1" as host and ":8080" as rest.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "unclosed '[' in the host";
            return false;
        }
        host = authority.substr(1, close - 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            error = fmt::format("unexpected text after the host '[{}]'", host);
            return false;
        }
        if (!rest.empty()) port = rest.substr(1);
        if (!IsIpv6Literal(host)) {
            error = fmt::format("'{}' is not an IPv6 address", host);
            return false;
        }
    } else {
        // Splits at the first colon. Any further colon lands in port, where the number check
        // refuses it.
        const size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (host.empty()) {
            error = "the host is missing";
            return false;
        }
        if (!IsHostName(host)) {
            error = fmt::format("'{}' is not a host name", host);
            return false;
        }
    }
    address.host = Lower(host);
    address.port = DefaultPort(address.scheme);
    if (port.empty()) return true;  // "host:" means the default port
    int value = 0;
    const auto [end, failure] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first non-digit, so end must be compared too or "80x" would pass as
    // 80. Numbers too large for an int come back as a failure.
    if (failure != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
        error = fmt::format("'{}' is not a port number", port);
        return false;
    }
    address.port = value;
    return true;
}

// Without a '#', find gives npos and substr then keeps the whole text.
std::string_view WithoutFragment(std::string_view text) { return text.substr(0, text.find('#')); }

std::string TargetOf(std::string_view pathAndQuery) {
    pathAndQuery = WithoutFragment(pathAndQuery);
    std::string target = EncodeTarget(pathAndQuery);
    // A request target must start with '/', so an empty text becomes "/" and "?q=1#top" becomes
    // "/?q=1".
    if (target.empty() || target.front() != '/') target.insert(target.begin(), '/');
    return target;
}

bool ParseFile(std::string_view rest, WebAddress& address, std::string& error) {
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && Lower(host) != "localhost") {
        error = fmt::format("file addresses on other machines ('{}') are not supported", host);
        return false;
    }
    if (slash == std::string_view::npos) {
        error = "the file path is missing";
        return false;
    }
    const auto decoded = PercentDecode(rest.substr(slash));
    if (!decoded) {
        error = "a '%' in the path is not followed by two hex digits";
        return false;
    }
    // Can only come from "%00", as Parse refuses a raw NUL. System calls take the path as a C
    // string and would stop there.
    if (decoded->find('\0') != std::string::npos) {
        error = "the path contains a NUL character";
        return false;
    }
    address.filePath = std::filesystem::path(*decoded);
    // Kept in encoded form so that ToString can append it unchanged.
    address.target = std::string(rest.substr(slash));
    return true;
}

bool IsValidScheme(std::string_view scheme) {
    return !scheme.empty() && IsAsciiAlpha(scheme.front()) &&
           std::all_of(scheme.begin(), scheme.end(), [](char c) {
               return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
           });
}

// Where the scheme of an absolute reference ends, or npos for a relative one.
size_t SchemeEnd(std::string_view text) {
    const size_t end = text.find("://");
    if (end == std::string_view::npos || !IsValidScheme(text.substr(0, end))) return std::string_view::npos;
    return end;
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view url, std::string& error) {
    for (size_t i = 0; i < url.size(); ++i) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and be
        // refused as control characters.
        const auto byte = static_cast<unsigned char>(url[i]);
        if (byte <= ' ' || byte == 0x7F) {
            error = "the address has a blank or control character at position " + std::to_string(i);
            return std::nullopt;
        }
    }
    const size_t schemeEnd = SchemeEnd(url);
    if (schemeEnd == std::string_view::npos) {
        error = fmt::format("'{}' is not an address (it needs a scheme such as https://)", url);
        return std::nullopt;
    }
    WebAddress address;
    address.scheme = Lower(url.substr(0, schemeEnd));
    const std::string_view rest = url.substr(schemeEnd + 3);
    if (address.isFile()) {
        if (!ParseFile(rest, address, error)) return std::nullopt;
        return address;
    }
    if (address.scheme != "http" && address.scheme != "https") {
        error = "the scheme '" + address.scheme + "' is not supported (only http, https and file)";
        return std::nullopt;
    }
    // The host part ends at the first of these marks, so "host?q=1" needs no slash. When none is
    // found, min turns npos into the full length.
    const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    if (!ParseAuthority(rest.substr(0, authorityEnd), address, error)) return std::nullopt;
    address.target = TargetOf(rest.substr(authorityEnd));
    return address;
}

std::optional<WebAddress> WebAddress::Resolve(std::string_view location, std::string& error) const {
    if (SchemeEnd(location) != std::string_view::npos) return Parse(location, error);
    // Must come before the '/' case below, which would take the host for a path. The current
    // scheme is carried over.
    if (location.starts_with("//")) return Parse(scheme + ":" + std::string(location), error);
    // Same host: check the reference alone, then only the target changes.
    for (char c : location) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F) {
            error = "the redirect address has a blank or control character";
            return std::nullopt;
        }
    }
    // The copy keeps scheme, host and port.
    WebAddress resolved = *this;
    if (location.starts_with('/')) {
        resolved.target = TargetOf(location);
    } else if (location.starts_with('?')) {
        // From "/a/b?x=1", "?y=2" leads to "/a/b?y=2". substr(1) removes the '/' that TargetOf put
        // in front.
        resolved.target = target.substr(0, target.find('?')) + TargetOf(location).substr(1);
    } else {
        // The query goes first, since a '/' inside it would mislead rfind. From "/a/b?x=1", "c"
        // leads to "/a/c".
        const std::string path = target.substr(0, target.find('?'));
        resolved.target = path.substr(0, path.rfind('/') + 1) + TargetOf(location).substr(1);
    }
    return resolved;
}

std::string WebAddress::FromFilePath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    // The error_code overload returns an empty path on failure instead of throwing; the path as
    // given is then used.
    if (absolute.empty()) absolute = path;
    const std::string text = absolute.lexically_normal().generic_string();
    std::string result = "file://";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // '%', '?' and '#' must stay out of this list: a bare '%' in a file name would be read as
        // an escape when parsed. "50%" is written as "50%25".
        const bool plain = IsAsciiAlpha(c) || IsAsciiDigit(c) ||
                           std::string_view("-._~/!$&'()*+,;=:@").find(c) != std::string_view::npos;
        if (plain) {
            result += c;
        } else {
            AppendEscaped(result, byte);
        }
    }
    return result;
}

std::string WebAddress::ToString() const {
    if (isFile()) return "file://" + target;
    // Only an IPv6 host can hold a colon, because IsHostName refuses it; the brackets that Parse
    // removed are put back.
    const bool v6 = host.find(':') != std::string::npos;
    // fmt rather than chained string additions, which g++ 12 misreads as overlapping copies at -O3.
    std::string text = v6 ? fmt::format("{}://[{}]", scheme, host) : fmt::format("{}://{}", scheme, host);
    if (port != DefaultPort(scheme)) text += fmt::format(":{}", port);
    return text + target;
}

}  // namespace engine
