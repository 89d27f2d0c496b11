/*
 * Gathers fixed texts and numbers used by several features, together with links that are filled in
 * at run time. The constexpr members cannot change, while the inline strings are one shared object
 * each for the whole program, so a value stored once is seen by every file that includes this
 * header. A second class of the same name, in another namespace, holds two preference keys.
 */
#pragma once
// Constants shared by several features. Web links, the support address and store pages are settings:
// empty until AppSettings loads them from the settings file.

#include <string>

namespace Coloring1::Common {

// Only static members, so no object is needed. The text constants are plain character pointers:
// compare them by content, for instance through std::string or std::string_view, because ==
// between two of them compares addresses.
class Constants {
public:
    static constexpr const char* TextAnimatorBoolParameter = "ScaleNow";
    static constexpr const char* session = "Session";
    static constexpr const char* moreApp = "MoreAppState";
    // The spelling of these texts follows no single pattern: some have blanks, some hyphens, some
    // lower case. Whatever matches on them needs the exact text, so do not tidy them up.
    static constexpr const char* mailShow = "Mail Popup Show";
    static constexpr const char* rateYes = "Rate-Yes-clicked";
    static constexpr const char* rateNo = "Rate-No-clicked";
    static constexpr const char* reviewYes = "Review-Yes-clicked";
    static constexpr const char* lastLanguageName = "Last Language Name";
    static constexpr const char* lastLanguageID = "Last Language ID";
    static constexpr const char* noneLanguage = "ENGLISH";
    static constexpr const char* rateUs = "Rate-Us";
    static constexpr const char* open = "Open";
    static constexpr const char* close = "Close";
    static constexpr const char* yesButton = "Yes";
    static constexpr const char* laterButton = "Later";
    static constexpr const char* native = "Native";
    static constexpr const char* point = ".";
    static constexpr int countOfMatrixWaterColoring = 20;
    // Both sizes are float, so dividing a pixel count by them keeps the fraction: 1280 /
    // normalWidth is about 0.67, where whole numbers would give 0. Together they describe a 16:9
    // area.
    static constexpr float normalWidth = 1920;
    static constexpr float normalHeight = 1080;
    static constexpr const char* mainMenu = "MainMenu";
    static constexpr const char* moreApps = "MoreApps";
    static constexpr const char* installNow = "Install-now";
    static constexpr const char* alphabetSkill = "Alphabet skill";
    static constexpr const char* drawingSkill = "Drawing skill";
    static constexpr const char* writingSkill = "Writing skill";
    static constexpr const char* numbersSkill = "Numbers skill";
    static constexpr const char* patterningSkill = "Patterning skill";
    static constexpr const char* parentalZone = "Parental-Zone";
    static constexpr const char* readOurBlogLog = "Read-Our-Blog";
    static constexpr const char* faqLog = "FAQ";
    static constexpr const char* contactUsLog = "mail";
    static constexpr const char* privacyAndPolicyLog = "PP";
    static constexpr const char* termsAndConditionLog = "TOC";
    static constexpr const char* youtubeLog = "YouTube";
    static constexpr const char* facebookLog = "Facebook";
    static constexpr const char* instagramLog = "Instagram";
    static constexpr const char* statisticPlayerPrefs = "statistics";

    // Settings (see docs/settings.md).
    static inline std::string readOnlyBlogs;
    // Not to be confused with faqLog above, which is a fixed text; this one is a setting and may
    // be empty, so check it before use.
    static inline std::string FAQ;
    static inline std::string privacyAndPolicy;
    static inline std::string termsAndCondition;
    static inline std::string youtubeLink;
    static inline std::string facebookLink;
    static inline std::string instagramLink;
    static inline std::string contactUsMail;
    // Android and iOS have separate settings, and so does the second pair below; nothing here
    // falls back from one to another when a link is empty.
    static inline std::string appLinkAndroid;
    static inline std::string appLinkiOS;
    static inline std::string appLinkAndroidCorvelle;
    static inline std::string appLinkiOSCorvelle;
};

} // namespace Coloring1::Common

namespace Corvelle::Utils {

// The maker's shared constants; the application reads these two preference keys only.
class Constants {
public:
    // The field names differ from the stored keys, as with notifPrefs and "NotificationStatus".
    // Changing a key's text would leave values saved under the old one unread.
    static constexpr const char* childDataSendStatus = "ChildDataSendStatus";
    static constexpr const char* notifPrefs = "NotificationStatus";
};

} // namespace Corvelle::Utils
