// The title's layout: background, title text, play button and the two store buttons,
// each waiting off the screen for its entrance, and the quit dialog hidden by scale 0.
#include "scenes/MainScene.h"
#include "shared/Layout.h"

using frame::frac;
using frame::pt;
using S = MainScene;

const frame::Layout<MainScene> MainScene::layout{"MainScene", {
    {&S::background, "mainscene/5.png", frac(0.5, 0.5)},
    {&S::titleText, "mainscene/text.png", pt(313.16666f, 1766.5625f), {.scale = 0.9f}},
    {&S::playButton, "mainscene/play.png", pt(-1215.8333f, 312.25021f)},
    {&S::developerButton, "mainscene/3.png", pt(295.50006f, -1146.0626f)},
    {&S::storeButton, "mainscene/2.png", pt(161.33353f, -1146.0626f)},
    {&S::quitDialog, "mainscene/are-you-sure-you-to-quit.png", frac(0.5, 0.5), {.z = 100, .scale = 0}},
    {&S::noButton, "mainscene/no.png", pt(410, 88.00009f), {.parent = &S::quitDialog}},
    {&S::yesButton, "mainscene/yes.png", pt(169, 88.00009f), {.parent = &S::quitDialog}},
}};
