#pragma once
// The review prompt. Once the player has played a little (the pack-1 level reached and the
// arcade ships sent, together more than `par24`), a review flow is prepared; the play scene
// shows it after a ship exchange. It never shows again once it has run, or once the player
// chose to rate ("Rate2" stored; the full reset deletes it). In a window the flow is the
// game's own small screen (screens/RatePanel); without one, a recording flow that shows
// nothing. The game's page opens in the browser through the desktop's URL opener.
#include <memory>
#include <string>

namespace ek {
class IReviewFlow;
class IUrlOpener;
}  // namespace ek

namespace keel {

class ReviewHelper {
  public:
    // Stored setting: 1 once the flow has run or the player chose to rate.
    static constexpr const char* kRatedKey = "Rate2";
    // The remote value naming the game's page; absent or not an http(s) address: the
    // game's site (the build's EVENKEEL_HOMEPAGE).
    static constexpr const char* kStorePageKey = "store_page";

    // True when the prompt is due; starts preparing it unless it is being prepared or ready.
    static bool ReviewPrepare();
    // The prompt is prepared.
    static bool IsReviewFlowReady();
    // Shows the prepared prompt; once it ends, whatever the player chose, it is never due
    // again.
    static void StartReviewProcessWithoutCheck();

    // The player chose to rate.
    static void MarkRated();
    // The game's page: the remote value, else the game's site.
    static std::string StorePage();
    // Opens StorePage() through the URL opener; false when it was refused or not handed on.
    static bool OpenStorePage();

    // The review service the next preparation takes (nullptr: none; nothing is prepared).
    static void UseFlow(std::shared_ptr<ek::IReviewFlow> flow);
    // The page opener (nullptr: the desktop's).
    static void UseUrlOpener(std::shared_ptr<ek::IUrlOpener> opener);
};

}  // namespace keel
