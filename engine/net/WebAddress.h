#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An address the web requests understand, taken apart: http and https (host, port, path with query)
// and file (a path on this machine). Parse checks everything a request needs, so the worker never
// meets a malformed address.
struct WebAddress {
    std::string scheme;              // lower case: "http", "https" or "file"
    std::string host;                // lower case, without the brackets of an IPv6 literal; empty for files
    int port = 0;                    // as written, or the scheme's default (80, 443); 0 for files
    std::string target;              // path and query as sent on the request line ("/" at least); no fragment
    std::filesystem::path filePath;  // file addresses only: the decoded absolute path

    bool isFile() const { return scheme == "file"; }
    bool isSecure() const { return scheme == "https"; }

    // The address, or nullopt with a message in error. Blanks and control characters are refused
    // anywhere (a valid address has them percent-encoded); bytes beyond ASCII in the path or query are
    // percent-encoded here. The fragment is dropped: it is never sent.
    static std::optional<WebAddress> Parse(std::string_view url, std::string& error);

    // Where a redirect's Location leads from this (web) address: absolute, scheme-relative ("//host"),
    // host-relative ("/path") or relative to the current path.
    std::optional<WebAddress> Resolve(std::string_view location, std::string& error) const;

    // "file://" plus the absolute path, percent-encoded where needed, so it parses back to the path.
    static std::string FromFilePath(const std::filesystem::path& path);

    // scheme://host[:port] followed by the target (the port only when it is not the default).
    std::string ToString() const;
};

}  // namespace engine
