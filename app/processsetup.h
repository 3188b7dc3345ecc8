#pragma once

// Process-wide set-up that must happen before the application object exists.
namespace processsetup {

// A write past the file-size limit fails with an error, as on a full disk, instead of ending
// the process and the plan on screen with it.
void keepWritesPastTheSizeLimitFromKilling();

// The browser engine refuses to run as root inside its sandbox: root alone gets it without.
void allowBrowserAsRoot();
// What the browser plugin needs of the process before the application object exists.
void prepareForBrowserPlugin();

} // namespace processsetup
