/*
 * Carries out one GET on a worker thread: Run reads a local file or follows a chain of http(s)
 * redirects, leaving the result, error, body and headers for the main thread. Fetch owns the loop
 * over hops and the deadline they share, while Transfer makes one hop on a fresh connection and
 * says whether to go on. The worker writes the outcome without a lock; the store to finished at
 * the end of Run hands it over. Cancel works alongside through an atomic flag and a mutex-guarded
 * copy of the socket descriptor.
 */
#include "engine/net/detail/WebJob.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

namespace engine::detail {
namespace {

using Result = WebRequest::Result;

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can be.
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// A Content-Length the server announced, or nullopt when absent or unreadable.
std::optional<uint64_t> AnnouncedLength(const httplib::Response& response) {
    if (!response.has_header("Content-Length")) return std::nullopt;
    const std::string text = response.get_header_value("Content-Length");
    uint64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "", "12a" and values beyond 64 bits all count as
    // unannounced, which leaves the limit to the running count in onData.
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string HostAndPort(const WebAddress& at) { return at.host + ":" + std::to_string(at.port); }

std::string ConnectionFailure(httplib::Error error, const WebAddress& at) {
    switch (error) {
        case httplib::Error::Connection:
            return "Cannot connect to " + HostAndPort(at);
        case httplib::Error::Read:
            return "The connection to " + HostAndPort(at) + " broke while reading";
        case httplib::Error::Write:
            return "The connection to " + HostAndPort(at) + " broke while sending";
        case httplib::Error::SSLConnection:
            return "The secure connection to " + HostAndPort(at) + " failed";
        case httplib::Error::SSLLoadingCerts:
            return "The trusted certificates could not be loaded";
        case httplib::Error::SSLServerVerification:
            return "The certificate of " + HostAndPort(at) + " could not be verified";
        default:
            return "The request to " + HostAndPort(at) + " failed: " + httplib::to_string(error);
    }
}

// Longest per-step wait when the request has no time-out of its own (the library needs a value).
constexpr auto kNoLimit = std::chrono::hours(24);

}  // namespace

void WebJob::Run() {
    // A write to a connection the server has closed raises SIGPIPE in the writing thread, which would
    // end the game; blocked here, the write just fails.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // No exception may leave here: it would skip the store to finished, and one that escapes a
    // thread's function ends the process.
    try {
        if (address.isFile()) {
            ReadFile();
        } else {
            Fetch();
        }
    } catch (const std::exception& exception) {
        Fail(std::string("The request failed: ") + exception.what());
    } catch (...) {
        Fail("The request failed");
    }
    // Also covers an exception that left Transfer before its own release. It comes before the
    // store below, which must stay last because the main thread may take the outcome from then on.
    ReleaseSocket();
    finished.store(true, std::memory_order_release);
}

void WebJob::Cancel() {
    // The flag is set before the shutdown, so a worker woken by the broken connection already sees
    // the cancel and does not report a network error.
    cancelled_.store(true);
    std::lock_guard lock(socketMutex_);
    if (socketCopy_ >= 0) ::shutdown(socketCopy_, SHUT_RDWR);
}

void WebJob::Fail(std::string message) {
    // Outcomes of another kind, such as a body over the limit, set result and error themselves
    // instead of calling this.
    result = Result::ConnectionError;
    error = std::move(message);
}

std::string WebJob::TimeoutMessage(double seconds) {
    return fmt::format("Request timed out after {:g} s", seconds);
}

void WebJob::AdoptSocket(int socket) {
    std::lock_guard lock(socketMutex_);
    // A second socket means the connection moved on to the host's next address.
    if (socketCopy_ >= 0) ::close(socketCopy_);
    // Both descriptors refer to one connection, so a shutdown through the copy also wakes the
    // library's blocked call on the original. If the duplication fails, the -1 reads as no socket.
    socketCopy_ = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
}

void WebJob::ReleaseSocket() {
    std::lock_guard lock(socketMutex_);
    if (socketCopy_ >= 0) ::close(socketCopy_);
    socketCopy_ = -1;
}

void WebJob::ReadFile() {
    const std::filesystem::path& path = address.filePath;
    std::error_code failure;
    const auto status = std::filesystem::status(path, failure);
    if (!std::filesystem::exists(status)) return Fail("File not found: " + path.string());
    if (!std::filesystem::is_regular_file(status)) return Fail("Not a regular file: " + path.string());
    const uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) return Fail("Cannot read the file " + path.string() + ": " + failure.message());
    if (size > maxBodyBytes) {
        result = Result::DataProcessingError;
        error = fmt::format("The file is larger than the limit of {} bytes: {}", maxBodyBytes, path.string());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("Cannot open the file " + path.string());
    body.resize(static_cast<size_t>(size));
    // In pieces, so a cancel does not wait for a large file.
    constexpr size_t kPiece = 1 << 20;
    size_t done = 0;
    while (done < body.size() && !cancelled()) {
        // Reads stay within the size measured above, so a file that grows meanwhile yields only
        // its first size bytes and cannot pass the limit.
        in.read(body.data() + done, static_cast<std::streamsize>(std::min(kPiece, body.size() - done)));
        if (in.gcount() <= 0) break;
        done += static_cast<size_t>(in.gcount());
    }
    body.resize(done);  // the file may have shrunk meanwhile
    // A short read at the end of the file sets eof and fail but not bad, so only a real read error
    // is reported here.
    if (in.bad()) return Fail("Cannot read the file " + path.string());
    result = Result::Success;
}

void WebJob::Fetch() {
    // One deadline covers the whole chain: with 30 s and a first hop of 12 s, the second has 18 s
    // left.
    const Clock::time_point deadline = timeoutSeconds > 0
                                           ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                                std::chrono::duration<double>(timeoutSeconds))
                                           : Clock::time_point::max();
    WebAddress current = address;
    for (int redirects = 0;; ++redirects) {
        std::string location;
        if (Transfer(current, deadline, location) != Hop::Redirect) return;
        // The count is of redirects already followed. A limit of 10 allows 11 transfers and fails
        // on the eleventh redirect; a limit of 0 fails on the first.
        if (redirects >= redirectLimit)
            return Fail(fmt::format("Too many redirects (the limit is {})", std::max(0, redirectLimit)));
        std::string problem;
        // Resolved against the hop that sent it, not the first address, so a relative location
        // stays on the current host.
        auto next = current.Resolve(location, problem);
        if (!next) return Fail("Bad redirect address '" + location + "': " + problem);
        if (next->isFile()) return Fail("A redirect to a file address is refused: " + location);
        current = std::move(*next);
    }
}

// On Final and on a failure the outcome is already written when this returns; after a cancel it
// returns Failed without setting an error.
WebJob::Hop WebJob::Transfer(const WebAddress& at, Clock::time_point deadline, std::string& location) {
    const auto remaining = deadline - Clock::now();
    if (remaining <= Clock::duration::zero()) {
        Fail(TimeoutMessage(timeoutSeconds));
        return Hop::Failed;
    }
    if (cancelled()) return Hop::Failed;

    std::unique_ptr<httplib::ClientImpl> client;
    if (at.isSecure()) {
        auto secure = std::make_unique<httplib::SSLClient>(at.host, at.port);
        if (!caFile.empty()) secure->set_ca_cert_path(caFile);
        secure->enable_server_certificate_verification(true);
        client = std::move(secure);
    } else {
        client = std::make_unique<httplib::ClientImpl>(at.host, at.port);
    }
    if (!client->is_valid()) {
        Fail("The secure connection to " + HostAndPort(at) + " could not be set up");
        return Hop::Failed;
    }
    // A little over what remains: the library rounds waits down to milliseconds, and a wait that
    // ends just before the deadline would read as a broken connection rather than a time-out.
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::min<Clock::duration>(remaining, kNoLimit)) +
                      std::chrono::milliseconds(2);
    // Each wait applies to a single step, so a server that keeps sending small pieces could
    // outlast them all; the deadline check in onData bounds the total.
    client->set_connection_timeout(wait);
    client->set_read_timeout(wait);
    client->set_write_timeout(wait);
    // Redirects are followed here, one connection per hop, so each stays cancellable and limited.
    client->set_follow_location(false);
    client->set_keep_alive(false);
    // The target is already encoded; encoding it again would turn a '+' of the query into %2B.
    client->set_url_encode(false);
    client->set_default_headers({{"User-Agent", userAgent}});
    client->set_socket_options([this](socket_t socket) { AdoptSocket(socket); });

    // When a callback returns false the library only knows that the transfer was stopped. These
    // flags keep the reason for the checks after Get.
    int status = 0;
    bool redirect = false;
    bool tooLarge = false;
    bool late = false;
    body.clear();
    auto onResponse = [&](const httplib::Response& response) {
        if (cancelled()) return false;
        status = response.status;
        // A redirect status without a Location has nowhere to go and is treated as the final
        // response, as is a 304.
        redirect = IsRedirect(status) && response.has_header("Location");
        const auto length = AnnouncedLength(response);
        // An announced body over the limit fails before any of it is read.
        tooLarge = !redirect && length && *length > maxBodyBytes;
        return !tooLarge;
    };
    auto onData = [&](const char* data, size_t size) {
        if (cancelled()) return false;
        if (Clock::now() >= deadline) {
            late = true;
            return false;
        }
        if (redirect) return true;  // a redirect's own body is of no use
        // The subtraction cannot wrap because body never exceeds the limit. With a limit of 100
        // and 90 bytes held, a piece of 10 fits and one of 11 is refused before it is appended.
        if (size > maxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, size);
        return true;
    };
    httplib::Result response = client->Get(at.target, onResponse, onData);
    // The duplicate would keep the connection open after the client closes its own descriptor, so
    // it goes before the next hop.
    ReleaseSocket();

    // The order of these checks matters: a cancel, an oversized body and a late stop all make Get
    // fail too, and would otherwise end up as a general connection failure.
    if (cancelled()) return Hop::Failed;
    if (tooLarge) {
        result = Result::DataProcessingError;
        error = fmt::format("The response body is larger than the limit of {} bytes", maxBodyBytes);
        return Hop::Failed;
    }
    const httplib::Error failure = response.error();
    const bool timedOut =
        late || failure == httplib::Error::ConnectionTimeout || (!response && Clock::now() >= deadline);
    if (timedOut) {
        Fail(TimeoutMessage(timeoutSeconds));
        return Hop::Failed;
    }
    if (failure == httplib::Error::Compression) {
        result = Result::DataProcessingError;
        error = "The response body could not be decompressed";
        return Hop::Failed;
    }
    if (!response) {
        Fail(ConnectionFailure(failure, at));
        return Hop::Failed;
    }
    if (redirect) {
        location = response->get_header_value("Location");
        return Hop::Redirect;
    }

    responseCode = status;
    headers.clear();
    for (const auto& [name, value] : response->headers) {
        std::string& entry = headers[Lower(name)];
        // Repeated headers are joined under one lower-case name: "Vary: a" and "vary: b" become
        // "a, b".
        entry += entry.empty() ? value : ", " + value;
    }
    // The body stays in place, so the caller can still read the server's error page.
    if (status >= 400) {
        result = Result::ProtocolError;
        error = response->reason.empty() ? fmt::format("HTTP {}", status)
                                         : fmt::format("HTTP {} {}", status, response->reason);
    } else {
        result = Result::Success;
        error.clear();
    }
    return Hop::Final;
}

}  // namespace engine::detail
