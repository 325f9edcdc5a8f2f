#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
struct WebJob;
}

// An asynchronous GET of an http, https or file:// address.
//
//     auto request = WebRequest::Get(loadUrl);
//     request->completed.Add(this, &Table::OnLoaded);   // or, inside a routine:
//     auto done = co_await request->Send();              // resumes in the frame it finishes
//
// The transfer runs on a worker thread of this module; everything the caller sees changes on the
// main thread only, at the network step of a frame (after the input snapshot, before Update): the
// request becomes done there and `completed` is raised there, never from inside Send. A routine may
// also poll, keeping the request in a local and giving the predicate a plain pointer:
//     co_await Wait::Until([pending = request.get()] { return pending->isDone(); });
// (GCC 12 destroys a predicate that captures the shared pointer itself twice).
//
// While it is in flight the module keeps the request alive, so a fire-and-forget request with a
// handler works. Handlers added with an owner object are never called after that object is destroyed.
// Redirects are followed (up to redirectLimit); a total time-out and a body size limit guard the
// transfer. A process-state reset aborts every request in flight and waits for its worker.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,           // not sent, or not finished yet
        Success,              // a response below 400, or the file's contents
        ConnectionError,      // no usable response: refused, time-out, bad address, missing file, aborted
        ProtocolError,        // the server answered with a status of 400 or more (the body is kept)
        DataProcessingError,  // the body could not be taken: too large, or it failed to decompress
    };

    static constexpr double kDefaultTimeoutSeconds = 30.0;
    static constexpr size_t kDefaultMaxBodyBytes = 32u * 1024u * 1024u;
    static constexpr int kDefaultRedirectLimit = 10;

    static std::shared_ptr<WebRequest> Get(std::string url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Settings, read when the request is sent.
    // The whole transfer, redirects included; 0 or less waits as long as the server takes.
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
    double timeout() const { return timeoutSeconds_; }
    // A larger body (after decompression) fails the request with DataProcessingError.
    void SetMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    size_t maxBodyBytes() const { return maxBodyBytes_; }
    // 0 treats any redirect as a failure.
    void SetRedirectLimit(int redirects) { redirectLimit_ = redirects; }
    int redirectLimit() const { return redirectLimit_; }
    // A PEM file of certificates to trust for https instead of the system's (a test or private server).
    void SetCertificateAuthorityFile(std::string path) { caFile_ = std::move(path); }

    class SendAwaiter {
    public:
        explicit SendAwaiter(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}
        bool await_ready() const noexcept { return request_->isDone(); }
        void await_suspend(Routine::Handle routine) noexcept;
        std::shared_ptr<WebRequest> await_resume() noexcept { return request_; }

    private:
        static bool IsDone(void* self);
        std::shared_ptr<WebRequest> request_;
    };

    // Starts the transfer. The result may be ignored when a handler of `completed` does the work.
    // Sending twice logs an error and changes nothing.
    SendAwaiter Send();
    // Ends the request at once: done, ConnectionError "Request aborted"; `completed` is not raised.
    void Abort();

    // Raised once, on the main thread during a frame, when the request finishes (not after Abort).
    Event<WebRequest&> completed;

    bool isDone() const { return result_ != Result::InProgress; }
    bool isSent() const { return sent_; }
    Result result() const { return result_; }
    // The HTTP status of the final response; 0 for files and when no response arrived.
    long responseCode() const { return responseCode_; }
    // Empty on success.
    const std::string& error() const { return error_; }
    // The body as received (UTF-8 text is passed through byte for byte).
    const std::string& text() const { return body_; }
    std::span<const uint8_t> data() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }
    // A header of the final response (names in any case), or "" when absent.
    std::string GetResponseHeader(std::string_view name) const;
    const std::string& url() const { return url_; }

    // Requests whose worker or completion is still pending (0 once everything has been delivered).
    static int inFlightCount();
    // Blocks until every worker has finished or maxSeconds of real time have passed; returns whether
    // all finished. Completions are still delivered by the next frame. For tools and tests.
    static bool WaitForWorkers(double maxSeconds);

private:
    friend struct WebRequestModule;
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    // Takes the outcome of a finished worker.
    void Finish(detail::WebJob& job);
    // Ends without the worker's outcome (abort, time-out, reset).
    void End(Result result, std::string error);

    std::string url_;
    double timeoutSeconds_ = kDefaultTimeoutSeconds;
    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    int redirectLimit_ = kDefaultRedirectLimit;
    std::string caFile_;

    bool sent_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    std::map<std::string, std::string> headers_;  // lower-case names
};

}  // namespace engine
