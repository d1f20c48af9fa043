#pragma once
#include <filesystem>
#include <string>

namespace rockhaul {

struct WebOptions {
  std::string program;  // names the default data directory (on the page's saved file system)
  std::filesystem::path dataDir;  // empty: the default data directory
};

// The game on the page, its frames driven by the browser. Returns once they are handed to the
// browser (0), or the exit status when the game could not start (1 the start-up scene did not
// load, 3 no WebGL2 context).
int RunWeb(const WebOptions& options);

}  // namespace rockhaul
