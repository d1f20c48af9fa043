/*
 * Passes the arguments to RunApp and returns its exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) {
  return rockhaul::RunApp(argc, argv);
}
