// The program's entry routine, called once by the backend at start.
#pragma once

namespace noctaris {

// Refuses a second copy, reads the command line and opens at most one window.
// It never waits for that window: the program lives on in its handlers.
void Main();

}  // namespace noctaris
