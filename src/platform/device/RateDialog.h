#pragma once
// RateDialog: the native-style rate dialog — a title, a message and three buttons (rate, later, no thanks)
// over the scene. It is a modal dialog of the UI toolkit, never a blocking system box: frames, music and
// animations go on while it is open. Rate opens the store page; the result reaches `onClosed`.

#include <functional>
#include <string>

namespace Platform {

class SceneObject;

// The result states of the rate dialog, numbered as its callers expect.
enum class RateDialogResult { OK = 0, YES = 1, NO = 2, RATED = 3, REMIND = 4, DECLINED = 5, CLOSED = 6 };

struct RateDialogText {
    std::string title = "Enjoying Crayon Garden?";
    std::string message = "How about a rating on the Google Play, then?";
    std::string rate = "Rate app";
    std::string later = "Later";
    std::string decline = "No, thanks";
    std::string storeUrl; // opened by "Rate app" (nothing when empty)
};

class RateDialog {
public:
    using Closed = std::function<void(RateDialogResult)>;

    // Builds the dialog on a canvas above everything; the back key closes it with CLOSED.
    static SceneObject* Show(const RateDialogText& text, Closed onClosed);
    static bool IsOpen();
};

} // namespace Platform
