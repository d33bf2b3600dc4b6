// wardmedic in a web page: the browser calls main once the assets and the progress are loaded.
#include "platform/WebHost.h"

int main() { return platform::runWeb(); }
