#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebAddress.h"
#include "tests/common/EngineTest.h"
#include "tests/common/LocalHttpServer.h"

namespace engine {
namespace {

using Result = WebRequest::Result;
using Clock = std::chrono::steady_clock;

// Russian and Turkish letters, as a spreadsheet export would carry them.
const std::string kUtf8Body =
    "key,ru,tr\n"
    "hello,\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82,Merhaba\n"
    "letters,\xD1\x91\xD0\xB6\xD0\xAA,"
    "\xC4\x9F\xC3\xBC\xC5\x9F\xC4\xB1\xC3\xB6\xC3\xA7\xC4\xB0\xC5\x9E\xC4\x9E\n";

using testing::ServerThread;

// A port on 127.0.0.1 that is bound but not listening: connections to it are refused.
class RefusingPort {
public:
    RefusingPort() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(socket_); }
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

class Fetcher : public Behaviour {
public:
    Routine Fetch(std::string url) {
        auto request = WebRequest::Get(url);
        request->completed.Add(this, [this](WebRequest&) { completedFrame = Time::frameCount(); });
        auto done = co_await request->Send();
        resumedFrame = Time::frameCount();
        body = done->text();
    }
    Routine FetchWithPolling(std::string url) {
        auto request = WebRequest::Get(url);
        request->Send();
        // The routine keeps the request; the predicate only looks at it.
        co_await Wait::Until([pending = request.get()] { return pending->isDone(); });
        resumedFrame = Time::frameCount();
        body = request->text();
    }
    int completedFrame = -1;
    int resumedFrame = -1;
    std::string body;
};

class Listener : public Behaviour {
public:
    void OnDone(WebRequest&) { ++*calls; }
    int* calls = nullptr;
};

class WebRequests : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kUtf8Body, "text/csv; charset=utf-8");
        });
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex);
            ++slowWaiting;
            slowChanged.notify_all();
            slowChanged.wait_for(lock, std::chrono::seconds(60), [this] { return released; });
            res.set_content("late", "text/plain");
        });
        server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) return res.set_content("arrived", "text/plain");
            res.set_redirect("/redirect/" + std::to_string(left - 1), 302);
        });
        server.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://127.0.0.1:" + std::to_string(port) + "/hello", 301);
        });
        server.Get("/relative/dir/start", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("next?step=2", 303);
        });
        server.Get("/relative/dir/next", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("step=" + req.get_param_value("step"), "text/plain");
        });
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("format=" + req.get_param_value("format") + ";id=" + req.get_param_value("id") +
                                ";gid=" + req.get_param_value("gid"),
                            "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'x'), "text/plain");
        });
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 1000) {
                    sink.done();
                } else {
                    sink.write(std::string(100, 'y').data(), 100);
                }
                return true;
            });
        });
        port = serverThread.Start();
    }
    void TearDown() override {
        {
            std::lock_guard lock(slowMutex);
            released = true;
        }
        slowChanged.notify_all();
        EngineTest::TearDown();  // aborts what is still in flight before the server goes
        serverThread.Stop();
    }

    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(port) + target;
    }

    bool Finish(const std::shared_ptr<WebRequest>& request) {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!request->isDone() && Clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->isDone();
    }
    std::shared_ptr<WebRequest> Fetch(const std::string& url) {
        auto request = WebRequest::Get(url);
        request->Send();
        EXPECT_TRUE(Finish(request)) << url;
        return request;
    }
    // Until the slow route holds this many requests: they are then surely on the wire.
    bool WaitForSlowRequests(int count) {
        std::unique_lock lock(slowMutex);
        return slowChanged.wait_for(lock, std::chrono::seconds(10), [&] { return slowWaiting >= count; });
    }
    bool DrainWorkers() {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (WebRequest::inFlightCount() > 0 && Clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return WebRequest::inFlightCount() == 0;
    }

    httplib::Server server;
    ServerThread serverThread{server};
    int port = 0;
    std::mutex slowMutex;
    std::condition_variable slowChanged;
    int slowWaiting = 0;  // requests the slow route holds
    bool released = false;
};

TEST_F(WebRequests, GetsAUtf8BodyByteForByte) {
    const auto request = Fetch(Url("/hello"));
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), kUtf8Body);
    EXPECT_EQ(request->data().size(), kUtf8Body.size());
    EXPECT_EQ(request->GetResponseHeader("content-TYPE"), "text/csv; charset=utf-8");
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), "");
    EXPECT_EQ(request->url(), Url("/hello"));
}

TEST_F(WebRequests, ErrorStatusesAreProtocolErrorsThatKeepTheBody) {
    struct Case {
        int status;
        std::string error;
    };
    for (const Case& c : {Case{404, "HTTP 404 Not Found"}, Case{500, "HTTP 500 Internal Server Error"},
                          Case{403, "HTTP 403 Forbidden"}}) {
        SCOPED_TRACE(c.status);
        const auto request = Fetch(Url("/status/" + std::to_string(c.status)));
        EXPECT_EQ(request->result(), Result::ProtocolError);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text(), "status " + std::to_string(c.status));
    }
    // Below 400 is a success, whatever the code.
    const auto accepted = Fetch(Url("/status/202"));
    EXPECT_EQ(accepted->result(), Result::Success);
    EXPECT_EQ(accepted->responseCode(), 202);
}

TEST_F(WebRequests, UnreachableServersAreConnectionErrors) {
    RefusingPort refusing;
    struct Case {
        std::string url, error;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/table.csv",
         "Cannot connect to 127.0.0.1:" + std::to_string(refusing.port())},
        // https to a server that speaks plain http
        {"https://127.0.0.1:" + std::to_string(port) + "/hello",
         "The secure connection to 127.0.0.1:" + std::to_string(port) + " failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = Fetch(c.url);
        EXPECT_EQ(request->result(), Result::ConnectionError);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_EQ(request->text(), "");
    }
}

TEST_F(WebRequests, SlowServerTimesOut) {
    auto request = WebRequest::Get(Url("/slow"));
    request->SetTimeout(0.2);
    int calls = 0;
    request->completed.Add([&](WebRequest& done) {
        ++calls;
        EXPECT_EQ(done.result(), Result::ConnectionError);
    });
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request timed out after 0.2 s");
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(DrainWorkers());
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequests, FollowsRedirectsToTheFinalResponse) {
    struct Case {
        std::string target, body;
    };
    const std::vector<Case> cases = {
        {"/redirect/3", "arrived"},         // a chain, host-relative locations
        {"/moved", kUtf8Body},              // an absolute location
        {"/relative/dir/start", "step=2"},  // relative to the redirecting path, with a query
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const auto request = Fetch(Url(c.target));
        EXPECT_EQ(request->result(), Result::Success) << request->error();
        EXPECT_EQ(request->responseCode(), 200);
        EXPECT_EQ(request->text(), c.body);
        EXPECT_EQ(request->url(), Url(c.target));
    }
}

TEST_F(WebRequests, RedirectLimitIsEnforced) {
    struct Case {
        std::string target;
        int limit;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"/redirect/3", 3, true},
        {"/redirect/3", 2, false},
        {"/moved", 0, false},
        {"/hello", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " limit " + std::to_string(c.limit));
        auto request = WebRequest::Get(Url(c.target));
        request->SetRedirectLimit(c.limit);
        request->Send();
        ASSERT_TRUE(Finish(request));
        if (c.succeeds) {
            EXPECT_EQ(request->result(), Result::Success) << request->error();
        } else {
            EXPECT_EQ(request->result(), Result::ConnectionError);
            EXPECT_EQ(request->error(), "Too many redirects (the limit is " + std::to_string(c.limit) + ")");
        }
    }
}

TEST_F(WebRequests, QueryStringReachesTheServer) {
    const auto request = Fetch(Url("/echo?format=csv&id=1AbC-x_Y.z~&gid=1234567890#gid=7"));
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->text(), "format=csv;id=1AbC-x_Y.z~;gid=1234567890");
}

TEST_F(WebRequests, BodyOverTheLimitIsADataProcessingError) {
    struct Case {
        std::string target;
        size_t limit;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"/big", 999, false},          // announced length
        {"/big-chunked", 999, false},  // no length: counted while it arrives
        {"/big", 1000, true},
        {"/big-chunked", 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " limit " + std::to_string(c.limit));
        auto request = WebRequest::Get(Url(c.target));
        request->SetMaxBodyBytes(c.limit);
        request->Send();
        ASSERT_TRUE(Finish(request));
        if (c.fits) {
            EXPECT_EQ(request->result(), Result::Success) << request->error();
            EXPECT_EQ(request->text().size(), 1000u);
        } else {
            EXPECT_EQ(request->result(), Result::DataProcessingError);
            EXPECT_EQ(request->error(), "The response body is larger than the limit of 999 bytes");
        }
    }
}

TEST_F(WebRequests, ReadsFilesByAddress) {
    const auto folder = scratchFolder() / "streaming assets";
    std::filesystem::create_directories(folder);
    const std::string bytes = kUtf8Body + std::string("\0\x01\xFF", 3);
    std::ofstream(folder / "table #1.csv", std::ios::binary) << bytes;

    const auto request = Fetch(WebAddress::FromFilePath(folder / "table #1.csv"));
    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->text(), bytes);
    EXPECT_EQ(request->responseCode(), 0);

    struct Case {
        std::string url;
        Result result;
        std::string error;
    };
    const std::vector<Case> failures = {
        {WebAddress::FromFilePath(folder / "missing.mp3"), Result::ConnectionError,
         "File not found: " + (folder / "missing.mp3").string()},
        {WebAddress::FromFilePath(folder), Result::ConnectionError, "Not a regular file: " + folder.string()},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.url);
        const auto failed = Fetch(c.url);
        EXPECT_EQ(failed->result(), c.result);
        EXPECT_EQ(failed->error(), c.error);
    }

    auto limited = WebRequest::Get(WebAddress::FromFilePath(folder / "table #1.csv"));
    limited->SetMaxBodyBytes(10);
    limited->Send();
    ASSERT_TRUE(Finish(limited));
    EXPECT_EQ(limited->result(), Result::DataProcessingError);
    EXPECT_NE(limited->error().find("larger than the limit of 10 bytes"), std::string::npos)
        << limited->error();
}

TEST_F(WebRequests, CompletionArrivesOnlyDuringAFrame) {
    auto request = WebRequest::Get(Url("/hello"));
    int calls = 0;
    bool insideFrame = false;
    int frame = -1;
    request->completed.Add([&](WebRequest& done) {
        ++calls;
        insideFrame = Application::inFrame();
        frame = Time::frameCount();
        EXPECT_EQ(done.text(), kUtf8Body);
    });
    request->Send();
    ASSERT_TRUE(WebRequest::WaitForWorkers(10));
    // The worker is done, but nothing reaches the caller between frames.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(calls, 0);

    Frames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(insideFrame);
    EXPECT_EQ(frame, Time::frameCount());
    EXPECT_EQ(WebRequest::inFlightCount(), 0);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequests, RoutineResumesInTheFrameTheRequestFinishes) {
    auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    auto* poller = GameObject::Create("Poller")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(Url("/hello")));
    poller->StartCoroutine(poller->FetchWithPolling(Url("/redirect/1")));
    const auto until = Clock::now() + std::chrono::seconds(10);
    while ((fetcher->resumedFrame < 0 || poller->resumedFrame < 0) && Clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher->body, kUtf8Body);
    EXPECT_GT(fetcher->completedFrame, 0);
    EXPECT_EQ(fetcher->resumedFrame, fetcher->completedFrame);
    EXPECT_EQ(poller->body, "arrived");
}

TEST_F(WebRequests, DestroyedOwnersAreNeverCalledBack) {
    int listenerCalls = 0;
    int plainCalls = 0;
    auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
    listener->calls = &listenerCalls;
    auto request = WebRequest::Get(Url("/hello"));
    request->completed.Add(listener, &Listener::OnDone);
    request->completed.Add([&](WebRequest&) { ++plainCalls; });
    request->Send();
    Object::DestroyImmediate(listener->gameObject());

    // A routine whose object goes away while it awaits: its request still ends cleanly.
    auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(Url("/redirect/2")));
    Object::DestroyImmediate(fetcher->gameObject());

    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(DrainWorkers());
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(listenerCalls, 0);
}

TEST_F(WebRequests, AbortEndsAtOnceWithoutCallingBack) {
    auto request = WebRequest::Get(Url("/slow"));
    int calls = 0;
    request->completed.Add([&](WebRequest&) { ++calls; });
    request->Send();
    ASSERT_TRUE(WaitForSlowRequests(1));
    Frames(2);
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    // The server never answers; the worker still gives up, because its connection was shut.
    EXPECT_TRUE(DrainWorkers());
    EXPECT_EQ(calls, 0);

    auto unsent = WebRequest::Get(Url("/hello"));
    unsent->Abort();
    EXPECT_EQ(unsent->error(), "Request aborted");
    LogCapture log;
    unsent->Send();
    EXPECT_TRUE(log.Contains("The web request for '" + Url("/hello") + "' was already sent."));
    EXPECT_EQ(WebRequest::inFlightCount(), 0);
}

TEST_F(WebRequests, SendingTwiceIsRefused) {
    auto request = WebRequest::Get(Url("/hello"));
    int calls = 0;
    request->completed.Add([&](WebRequest&) { ++calls; });
    request->Send();
    LogCapture log;
    request->Send();
    EXPECT_EQ(log.Count("The web request for '" + Url("/hello") + "' was already sent."), 1);
    EXPECT_EQ(WebRequest::inFlightCount(), 1);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequests, ResetAbortsInFlightRequestsAndJoinsTheirWorkers) {
    int calls = 0;
    auto slow = WebRequest::Get(Url("/slow"));
    slow->completed.Add([&](WebRequest&) { ++calls; });
    slow->Send();
    ASSERT_TRUE(WaitForSlowRequests(1));
    Frames(2);

    Engine::ResetProcessState();
    // No worker outlives the reset: all were joined before it returned.
    EXPECT_EQ(WebRequest::inFlightCount(), 0);
    EXPECT_TRUE(WebRequest::WaitForWorkers(0.0));
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->result(), Result::ConnectionError);
    EXPECT_EQ(slow->error(), "Request aborted");
    Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequests, FinishedButUndeliveredRequestsAreDroppedByAReset) {
    int calls = 0;
    auto request = WebRequest::Get(Url("/hello"));
    request->completed.Add([&](WebRequest&) { ++calls; });
    request->Send();
    ASSERT_TRUE(WebRequest::WaitForWorkers(10));
    Engine::ResetProcessState();
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequests, InvalidAddressesFailInTheNextFrame) {
    struct Case {
        std::string url, error;
    };
    const std::vector<Case> cases = {
        {"ftp://127.0.0.1/table.csv",
         "Invalid address: the scheme 'ftp' is not supported (only http, https and file)"},
        {Url("/table name.csv"),
         "Invalid address: the address has a blank or control character at position " +
             std::to_string(Url("/table name.csv").find(' '))},
        {Url("/x\r\nHost: elsewhere"),
         "Invalid address: the address has a blank or control character at position " +
             std::to_string(Url("/x").size())},
        {"docs.example.com/export?format=csv",
         "Invalid address: 'docs.example.com/export?format=csv' is not an address (it needs a scheme such as "
         "https://)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        int calls = 0;
        request->completed.Add([&](WebRequest&) { ++calls; });
        request->Send();
        EXPECT_FALSE(request->isDone());
        Frames(1);
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(request->result(), Result::ConnectionError);
        EXPECT_EQ(request->error(), c.error);
    }
}

// A self-signed certificate for 127.0.0.1, written as PEM for the client to trust.
struct TestCertificate {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    TestCertificate() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        AddExtension(NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(NID_basic_constraints, "critical,CA:TRUE");
        X509_sign(certificate, key, EVP_sha256());
    }
    ~TestCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    void AddExtension(int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    void WritePem(const std::filesystem::path& path) const {
        FILE* file = std::fopen(path.c_str(), "w");
        PEM_write_X509(file, certificate);
        std::fclose(file);
    }
};

class SecureWebRequests : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        certificateFile = (scratchFolder() / "trusted.pem").string();
        tls.WritePem(certificateFile);
        server = std::make_unique<httplib::SSLServer>(tls.certificate, tls.key);
        ASSERT_TRUE(server->is_valid());
        server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kUtf8Body, "text/csv");
        });
        serverThread = std::make_unique<ServerThread>(*server);
        port = serverThread->Start();
    }
    void TearDown() override {
        EngineTest::TearDown();
        serverThread.reset();
    }

    std::shared_ptr<WebRequest> Fetch(bool trusted) {
        auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/hello");
        if (trusted) request->SetCertificateAuthorityFile(certificateFile);
        request->Send();
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!request->isDone() && Clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request;
    }

    TestCertificate tls;
    std::string certificateFile;
    std::unique_ptr<httplib::SSLServer> server;
    std::unique_ptr<ServerThread> serverThread;
    int port = 0;
};

TEST_F(SecureWebRequests, TrustedServerGivesTheBody) {
    const auto request = Fetch(true);
    EXPECT_EQ(request->result(), Result::Success) << request->error();
    EXPECT_EQ(request->text(), kUtf8Body);
}

TEST_F(SecureWebRequests, UntrustedCertificateIsAConnectionError) {
    const auto request = Fetch(false);
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(request->error(),
              "The certificate of 127.0.0.1:" + std::to_string(port) + " could not be verified");
}

}  // namespace
}  // namespace engine
