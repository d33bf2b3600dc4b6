#pragma once
// The browser host: the game in a web page, built with Emscripten. The browser's frames
// drive the game; the 640 x 960 design area is letterboxed into the window and follows
// its size; the mouse and the touch screen are fingers; Escape and the browser's back
// gesture are Back; a hidden page is the background. Progress lives in the browser's
// persistent storage, loaded before the game starts and saved after every flush, merged
// with what the game's other tabs stored.

namespace platform {

// Starts the game in the page's canvas and hands the frame loop to the browser; returns
// at once with 0, or 1 when there is no canvas to draw on.
int runWeb();

}  // namespace platform
