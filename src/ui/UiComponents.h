#pragma once

namespace tessel {

// Registers the interface framework's template types: "ScreenManager", "PopupManager",
// "TweenAlpha", "TweenAnchoredPosition", "TweenPosition" and "TweenScale".
void RegisterUiComponents();

}  // namespace tessel
