#pragma once

// Process-wide set-up that must happen before the application object exists.
namespace processsetup {

// The browser engine refuses to run as root inside its sandbox: root alone gets it without.
void allowBrowserAsRoot();
// The browser plugin arrives after the application exists; its shared contexts must not.
void prepareForBrowserPlugin();

} // namespace processsetup
