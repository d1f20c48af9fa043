#pragma once

namespace rockhaul {

// The command line of the game: `[--headless] --script FILE [--data-dir DIR] [--scenes DIR...]`
// runs a scenario (in the window without --headless), `--headless --frames N` boots and runs N
// frames. Returns the exit status:
// 0 done, 1 an expectation failed or the game did not start, 2 bad arguments or a bad file.
int RunApp(int argc, char** argv);

}  // namespace rockhaul
