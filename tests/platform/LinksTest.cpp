#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "platform/Links.h"
#include "support/TempDir.h"

namespace rockhaul {
namespace {

TEST(Links, OnlyWellFormedWebLinksAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  std::vector<Case> cases = {
      {"https://rockhaul.example.org/store", true},
      {"http://example.org", true},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"HTTPS-like://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"https://-n.example.org", false},
      {"", false},
  };
  rh::Log::SetEcho(false);
  std::vector<std::string> opened, logs;
  links::SetOpener([&](const std::string& u) { opened.push_back(u); });
  int sink = rh::Log::AddSink([&](std::string_view l) { logs.emplace_back(l); });
  for (auto& c : cases) {
    opened.clear();
    logs.clear();
    EXPECT_EQ(links::Open(c.url), c.opened) << c.url;
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(logs.size(), c.opened ? 0u : 1u) << c.url;  // a refusal says so once
  }
  // Sink and opener capture this test's local vectors by reference, so both must be gone before it
  // returns.
  rh::Log::RemoveSink(sink);
  links::SetOpener(nullptr);
}

// The real opener starts xdg-open directly: shell syntax in a link stays literal text.
TEST(Links, XdgOpenGetsTheLinkAsOneArgumentWithoutAShell) {
  test_support::TempDir temp("rockhaul-links");
  const std::filesystem::path& dir = temp.path();
  std::filesystem::path out = dir / "argv.txt";
  std::filesystem::path canary = dir / "pwned";
  {
    // The inner block closes the stream before the script runs: Linux refuses to execute a file
    // still open for writing.
    std::ofstream script(dir / "xdg-open");
    // Written aside and renamed, so the file is whole once it exists.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part' && mv '"
           << out.string() << ".part' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  // ${IFS} takes the place of a space, which Open refuses; a shell expanding this would create the
  // canary file.
  std::string url = "https://example.org/$(touch${IFS}" + canary.string() + ");`id`&x=1|y";
  ASSERT_TRUE(links::Open(url));
  // The script runs in its own process, so poll for its output, for about 10 seconds at most (1000
  // waits of 10 ms).
  for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(out);
  std::string argc, argv1;
  std::getline(in, argc);
  std::getline(in, argv1);
  EXPECT_EQ(argc, "1");
  EXPECT_EQ(argv1, url);
  EXPECT_FALSE(std::filesystem::exists(canary));
}

}  // namespace
}  // namespace rockhaul
