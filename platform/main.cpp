// wardmedic: the desktop program.
#include <cstdio>

#include "platform/CommandLine.h"
#include "platform/DesktopHost.h"

// A command line that fails to parse exits with 2 before the host starts. Help wins over version
// when both are set; otherwise runDesktop's result is the exit status.
int main(int argc, char** argv) {
  platform::Options options;
  std::string error;
  if (!platform::parseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "wardmedic: %s\nTry 'wardmedic --help'.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", platform::usageText().c_str());
    return 0;
  }
  if (options.version) {
    std::printf("wardmedic %s\n", WARDMEDIC_VERSION);
    return 0;
  }
  return platform::runDesktop(options);
}
