#pragma once

// Whether the application is quitting: Quit() was asked during the application's run and the
// run has not ended yet. From then on nothing starts new work: the camera client sends no more
// requests and ends its waits at once, and work that goes on in steps, such as a listing,
// stops. Outside a run (a test that drives the toolkit's event loop itself) nothing quits.
bool isQuitting();

// Kept by the application's run and by Quit(). A test of a part that obeys the quit marks a run
// and its quit the same way.
namespace quit_state {
void runStarted();
void quitAsked();
void runEnded();
} // namespace quit_state
