#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/String.h"

namespace pf {

// A screen's area in desktop pixels.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Queries of the system.
class System {
public:
    // The height of the main screen without the desktop's panels, in pixels; 0 without a screen.
    static int screenAvailableHeight();
    // Every screen's area without the desktop's panels, the main screen first; empty without one.
    static std::vector<ScreenArea> availableScreens();
    // Test hook: answers availableScreens in place of the system; an empty function restores it.
    using ScreensHook = std::function<std::vector<ScreenArea>()>;
    static void setScreensHook(ScreensHook hook);

    // The colour of a window's background as the desktop paints it.
    static Color FillColor();

    // The text on the system clipboard; empty without one (no GUI application).
    static String clipboardText();
    // Puts the text on the system clipboard at once; nothing happens without one.
    static void setClipboardText(const String& text);

    // Whether an address may be handed to the desktop: http, https or mailto, with something after
    // the scheme, and no blank or control character.
    static bool isOpenableURL(const String& url);
    // Hands an openable address to the desktop (web pages to the browser, mailto to the mail
    // program) and answers true; refuses any other (false, nothing opened).
    static bool openURL(const String& url);
    // Test hook: receives the addresses openURL accepts, in place of the desktop; an empty
    // function restores it.
    using URLOpenerHook = std::function<void(const String& url)>;
    static void setURLOpenerHook(URLOpenerHook hook);

    // The operating system's answer to a four-letter query: true with `result` set when it knows
    // the selector. "sysv" (the system version) answers 0x1000.
    static bool gestalt(const String& selector, int32_t& result);
    // Test hook: answers gestalt in place of the system; an empty function restores it.
    using GestaltHook = std::function<bool(const String& selector, int32_t& result)>;
    static void setGestaltHook(GestaltHook hook);
};

}  // namespace pf
