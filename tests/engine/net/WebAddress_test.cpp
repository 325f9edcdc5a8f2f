#include "engine/net/WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(WebAddress, ParsesWebAddresses) {
    struct Case {
        std::string url, scheme, host;
        int port;
        std::string target, canonical;
    };
    const std::vector<Case> cases = {
        {"https://docs.example.com/spreadsheets/d/1AbC/export?format=csv&gid=42", "https", "docs.example.com",
         443, "/spreadsheets/d/1AbC/export?format=csv&gid=42",
         "https://docs.example.com/spreadsheets/d/1AbC/export?format=csv&gid=42"},
        {"HTTP://Example.COM:8080", "http", "example.com", 8080, "/", "http://example.com:8080/"},
        {"http://host?x=1", "http", "host", 80, "/?x=1", "http://host/?x=1"},
        {"http://host/page#section", "http", "host", 80, "/page", "http://host/page"},
        {"http://host:/p", "http", "host", 80, "/p", "http://host/p"},
        {"https://host:443/p", "https", "host", 443, "/p", "https://host/p"},
        {"http://[::1]:9000/p", "http", "::1", 9000, "/p", "http://[::1]:9000/p"},
        // Query punctuation reaches the server untouched; letters beyond ASCII are encoded.
        {"http://host/a+b,c;d?q=x+y", "http", "host", 80, "/a+b,c;d?q=x+y", "http://host/a+b,c;d?q=x+y"},
        {"http://host/\xD0\xBF\xD1\x83\xD1\x82\xD1\x8C?q=\xC5\x9F", "http", "host", 80,
         "/%D0%BF%D1%83%D1%82%D1%8C?q=%C5%9F", "http://host/%D0%BF%D1%83%D1%82%D1%8C?q=%C5%9F"},
        {"http://host/a|b", "http", "host", 80, "/a%7Cb", "http://host/a%7Cb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        const auto address = WebAddress::Parse(c.url, error);
        ASSERT_TRUE(address) << error;
        EXPECT_EQ(address->scheme, c.scheme);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->target, c.target);
        EXPECT_EQ(address->ToString(), c.canonical);
        EXPECT_EQ(address->isSecure(), c.scheme == "https");
        EXPECT_FALSE(address->isFile());
    }
}

TEST(WebAddress, RejectsMalformedAddressesWithAReason) {
    struct Case {
        std::string url, reason;
    };
    const std::vector<Case> cases = {
        {"http://exa mple.com/", "blank or control character at position 10"},
        {"http://host/a\tb", "blank or control character at position 13"},
        {"http://host/\r\nHost: other", "blank or control character at position 12"},
        {std::string("http://host/a\0b", 15), "control character at position 13"},
        {"http://host/\x7F", "control character at position 12"},
        {"ftp://host/file.csv", "scheme 'ftp' is not supported"},
        {"example.com/table.csv", "needs a scheme"},
        {"", "needs a scheme"},
        {"1http://host/", "needs a scheme"},
        {"http:///path", "host is missing"},
        {"http://:8080/path", "host is missing"},
        {"http://host:99999/", "'99999' is not a port number"},
        {"http://host:0/", "'0' is not a port number"},
        {"http://host:80x/", "'80x' is not a port number"},
        {"http://user:secret@host/", "passwords in addresses are not supported"},
        {"http://[::1/", "unclosed '['"},
        {"http://[::1]x/", "unexpected text after the host"},
        {"http://[zz]/", "is not an IPv6 address"},
        {"http://ho$t/", "'ho$t' is not a host name"},
        {"file://server/share/table.csv", "other machines ('server')"},
        {"file://", "file path is missing"},
        {"file:///bad%zzpath", "two hex digits"},
        {"file:///bad%4", "two hex digits"},
        {"file:///a%00b", "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        EXPECT_FALSE(WebAddress::Parse(c.url, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(WebAddress, FileAddressesDecodeToPaths) {
    std::string error;
    auto address = WebAddress::Parse("file:///tmp/a%20b/Ses%C4%9F.csv", error);
    ASSERT_TRUE(address) << error;
    EXPECT_TRUE(address->isFile());
    EXPECT_EQ(address->filePath, std::filesystem::path("/tmp/a b/Ses\xC4\x9F.csv"));
    EXPECT_EQ(address->port, 0);

    address = WebAddress::Parse("FILE://LocalHost/data/x.mp3", error);
    ASSERT_TRUE(address) << error;
    EXPECT_EQ(address->filePath, std::filesystem::path("/data/x.mp3"));
}

TEST(WebAddress, FilePathsSurviveTheRoundTrip) {
    const std::vector<std::filesystem::path> paths = {
        "/tmp/plain/file.csv",
        "/tmp/with space/and #hash?query 100%.mp3",
        "/tmp/\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0/m\xC3\xBCzik \xC4\xB0\xC5\x9F.mp3",
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        const std::string url = WebAddress::FromFilePath(path);
        std::string error;
        const auto address = WebAddress::Parse(url, error);
        ASSERT_TRUE(address) << url << ": " << error;
        EXPECT_EQ(address->filePath, path);
    }
    // A relative path becomes absolute, from the working folder.
    const std::string relative = WebAddress::FromFilePath("some/table.csv");
    std::string error;
    const auto address = WebAddress::Parse(relative, error);
    ASSERT_TRUE(address) << error;
    EXPECT_EQ(address->filePath, (std::filesystem::current_path() / "some/table.csv").lexically_normal());
}

TEST(WebAddress, ResolvesRedirectLocations) {
    std::string error;
    const auto base =
        WebAddress::Parse("https://docs.example.com/spreadsheets/d/1AbC/export?format=csv", error);
    ASSERT_TRUE(base) << error;
    struct Case {
        std::string location, expected;
    };
    const std::vector<Case> cases = {
        {"https://cdn.example.net/x?y=1", "https://cdn.example.net/x?y=1"},
        {"http://plain.example.com:8080/", "http://plain.example.com:8080/"},
        {"//other.example.org/z", "https://other.example.org/z"},
        {"/export/final?id=1#top", "https://docs.example.com/export/final?id=1"},
        {"final.csv", "https://docs.example.com/spreadsheets/d/1AbC/final.csv"},
        {"?gid=2", "https://docs.example.com/spreadsheets/d/1AbC/export?gid=2"},
        {"/\xC3\xBC", "https://docs.example.com/%C3%BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const auto resolved = base->Resolve(c.location, error);
        ASSERT_TRUE(resolved) << error;
        EXPECT_EQ(resolved->ToString(), c.expected);
    }
    EXPECT_FALSE(base->Resolve("/a b", error));
    EXPECT_NE(error.find("blank or control"), std::string::npos) << error;
    EXPECT_FALSE(base->Resolve("gopher://host/", error));
    EXPECT_NE(error.find("'gopher' is not supported"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
