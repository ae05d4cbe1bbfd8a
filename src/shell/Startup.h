#pragma once

// The start-up steps, in the order the framework runs them: EarlyStartup before the
// framework's initialisation, LateStartup after it, then the event loop.

void EarlyStartup();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();

void LateStartup();
void MakeDefaultView();

// The whole run: start-up, the event loop until the application quits; the exit status, which
// is kStartupFailed when an exception ended start-up before the event loop.
inline constexpr int kStartupFailed = 1;
int runOstrel(int argc, char** argv);
