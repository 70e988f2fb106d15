#pragma once

namespace Vantorel {

// Connect the advertising layer to the framework: fill FrameworkHooks with the
// interstitial request and the configured package id. Call once at start;
// calling again installs the same hooks.
void InstallAdvertising();

} // namespace Vantorel
