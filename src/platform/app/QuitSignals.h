#pragma once
// A closed terminal, a logout or a shutdown (SIGHUP, SIGTERM, SIGINT) asks the game to quit the
// way closing its window does: the handler only notes the signal, and the next frame on the
// game thread saves and ends the main loop.
namespace ek {

class QuitSignals {
  public:
    // Installs the handlers (again, over any a library put in their place).
    static void Install();
    // The signal that asked to quit, or 0 while none has.
    static int Raised();
    // Forgets a signal that was raised (a test starting over).
    static void Clear();
};

}  // namespace ek
